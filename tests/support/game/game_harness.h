#pragma once
// A whole game for tests, headless: the real save store on a temporary file,
// the real build list and levels, real physics, a headless sound clock and a
// scripted pointer, frames of exactly 1/60 s.
//
//     GameHarness game;
//     game.OpenLevel(3);
//     game.Tap(game.ScreenPointOf(aimPoint));
//     game.Run(120);

#include <memory>
#include <string>

#include "support/engine/scripted_pointer.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace swish {

class Engine;
class Scene;
class SaveDatabase;
class Store;
class HeadlessAudioDevice;
struct GameBuild;

namespace testing {

class GameHarness {
public:
    explicit GameHarness(unsigned long long seed = 1, int screenWidth = 540, int screenHeight = 960);
    ~GameHarness();

    Engine& engine();
    Scene& scene();
    Store& store();
    ScriptedPointer& pointer() { return pointer_; }
    const std::string& savePath() const { return savePath_; }

    // Opens a scene of the build list now (0 is the boot scene, 1.. the levels).
    void OpenLevel(int buildIndex);
    // Runs frames of 1/60 s.
    void Run(int frames);
    // Runs frames until `done` holds or `maxFrames` have passed; true if it held.
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }

    // Where the main camera draws a world point, in screen pixels.
    Vector2 ScreenPointOf(const Vector3& world);
    void Tap(Vector2 at) { pointer_.Tap(at); }

private:
    std::string dir_, savePath_;
    std::unique_ptr<SaveDatabase> save_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<HeadlessAudioDevice> audio_;
    std::unique_ptr<Engine> engine_;
    ScriptedPointer pointer_;
};

}  // namespace testing
}  // namespace swish
