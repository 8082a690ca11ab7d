#pragma once
// Everything a running game owns that the engine's static calls reach: the
// clock, the pointer and the screen, the save, the game's random stream, the
// running engine, the sound device, the publisher services and haptics, the
// physics settings and the object counters. Time::deltaTime(), Input::
// GetMouseButton(), Prefs::GetInt() and the rest read and write the context
// that is current on the calling thread, so two games can run side by side,
// one per thread, each in a context of its own, and never see each other.
//
//     EngineContext context;              // a game's own state, fresh
//     CurrentContext current(context);    // current on this thread until `current` ends
//     ... open the save, build the engine, run frames ...
//
// Every thread starts with a fresh context of its own, current until another
// is made current, so a program that runs one game on one thread never needs
// to think about any of this. A Runtime (one run of the game) makes a fresh
// context current for its whole life.
//
// What never changes once made (the art library, painted pictures, made
// sounds, the typeface) is not here: it is shared by every game in the
// process and safe to reach from any thread.
//
// This room sits under every other: it holds the math room's value types and
// one pointer sample, and names everything else by pointer.

#include <array>
#include <cstdint>

#include "platform/input/pointer_sample.h"
#include "platform/math/random_stream.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/object.h"

namespace swish {

class AudioDevice;
class Engine;
class Haptics;
class KestoManager;
class PublisherServices;
class Store;

// Game time (Time), advanced by the engine's frame loop.
struct GameClock {
    float deltaTime = 0;          // seconds since the last frame (0.02 inside FixedUpdate), clamped to 1/3 s
    float unscaledDeltaTime = 0;  // real seconds the last frame took, before clamping
    double time = 0;              // game seconds since the engine started
    long long frameCount = 0;     // frames completed since the engine started
};

// The one pointer as this frame sees it (Input), and the drawing surface (Screen).
struct PointerState {
    bool held = false, down = false, up = false;
    bool takenByInterface = false;  // the press under way went down on an interface element
    bool backDown = false;          // the back key went down this frame
    Vector2 position;
    PointerSample last;
};

struct ScreenSize {
    int width = 540, height = 960;  // pixels
};

// The project's physics settings (Physics): the same for every scene of one game.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Bit b of row a: layers a and b collide. Every pair collides until told otherwise.
    std::array<unsigned, 32> layerCollisions = EveryLayerCollides();

    static constexpr std::array<unsigned, 32> EveryLayerCollides() {
        std::array<unsigned, 32> rows{};
        for (unsigned& row : rows) row = ~0u;
        return rows;
    }
};

// The publisher's services, their host object and the device's haptics.
struct ServiceState {
    PublisherServices* installed = nullptr;
    bool started = false;
    Ref<KestoManager> host;  // the latest services host the boot scene made
    Haptics* haptics = nullptr;
};

class EngineContext {
public:
    GameClock clock;
    PointerState pointer;
    ScreenSize screen;
    RandomStream random;                 // the game's one random stream (Random)
    Store* store = nullptr;              // the save (Prefs), installed by the app or a test
    Engine* engine = nullptr;            // the running engine, while there is one
    AudioDevice* audioDevice = nullptr;  // the newest living sound device
    ServiceState services;
    PhysicsSettings physics;
    std::uint64_t structureVersion = 0;  // moves whenever any object gains or loses a component or a parent
    int nextInstanceId = 1;              // the instance number the next scene object gets
    std::uint64_t scenesMade = 0;        // scenes made so far: Scene::id()
    bool drawsNothing = false;           // a headless game: no frame of it is ever drawn

    EngineContext() = default;
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context current on this thread: the one made current here, else the thread's own.
    static EngineContext& Current() {
        EngineContext* made = madeCurrent_;
        return made ? *made : ThreadOwn();
    }

private:
    friend class CurrentContext;

    static EngineContext& ThreadOwn() {
        static thread_local EngineContext own;
        return own;
    }

    static inline constinit thread_local EngineContext* madeCurrent_ = nullptr;
};

// Makes a context current on this thread for as long as it lives, then puts
// back whichever was current before. Made and ended on the same thread.
class CurrentContext {
public:
    explicit CurrentContext(EngineContext& context) : previous_(EngineContext::madeCurrent_) {
        EngineContext::madeCurrent_ = &context;
    }
    ~CurrentContext() { EngineContext::madeCurrent_ = previous_; }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    EngineContext* previous_;
};

}  // namespace swish
