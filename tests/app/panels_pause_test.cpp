// Panels over a match, in a real window (under a private Xvfb when there is no
// display), pressed as a person presses them: the gear opens the settings
// without starting play or throwing; while the panel is up the match stands
// still (the bot's bar, its ball, the player's ball in the air, game time);
// Escape closes it and play goes on where it stood; Escape opens it again and
// Quit ends the game with exit 0, the progress on disk. The panel's ornament
// turns while the match stands still.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/runtime.h"
#include "app/autoplay/screen_targets.h"
#include "app/window_pointer.h"
#include "app/window/windowed_loop.h"
#include "bot/throw_bot.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/services/settings_panel.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/ui/rect_transform.h"
#include "support/xvfb.h"
#include "throwing/throw.h"

namespace swish {
namespace {

// What must stand still while a panel is up.
struct Stillness {
    double gameTime = 0;
    Vector3 botBar, botBall, playerBall;
    float botTimer = 0;
    int botState = 0;
    bool operator==(const Stillness&) const = default;
};

Throw* ThrowerIn(Scene& scene) {
    GameObject* controller = scene.Find("BallControllerForPlayer");
    return controller ? controller->GetComponent<Throw>() : nullptr;
}

Stillness Look(Scene& scene, Throw& th) {
    Stillness s;
    s.gameTime = Time::time();
    ThrowBot* bot = th.OpponentController->GetComponent<ThrowBot>();
    if (GameObject* bar = scene.Find("greenBall")) s.botBar = static_cast<RectTransform*>(bar->transform())->anchoredPosition();
    if (bot->CopyBall) s.botBall = bot->CopyBall->transform()->position();
    if (th.CopyBall) s.playerBall = th.CopyBall->transform()->position();
    s.botTimer = bot->timerCount;
    s.botState = bot->state;
    return s;
}

TEST(PanelsOverAMatch, TheGearPausesWithoutThrowingEscapeTogglesAndQuitExitsClean) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::AppTestFolder folder;
    Options o;
    o.assetsDir = testing::SourceAssets();
    o.savePath = folder.Path("save.db");
    o.seed = 5;
    o.noAds = true;
    o.windowWidth = 216;  // small, so that the software renderer keeps up
    o.windowHeight = 384;
    {
        std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(o.savePath);
        Store(*save).SetInt("Level", 3);  // the first level with a bot
    }

    Runtime runtime(o);
    runtime.Boot();

    // The person's script: one step at a time, each waiting for its moment.
    std::vector<PointerSample> queue;
    bool wasHeld = false;
    auto tapAt = [&](Vector2 at) {
        for (int i = 0; i < 3; ++i) queue.push_back({true, at});
        for (int i = 0; i < 3; ++i) queue.push_back({false, at});
    };
    auto gear = [&]() -> std::optional<Vector2> { return PressableButtonCentre(runtime.scene(), "Settings"); };
    auto panel = [&] { return runtime.scene().Find(SettingsPanel::kObjectName) != nullptr; };

    auto ornament = [&]() -> Transform* {
        GameObject* go = runtime.scene().Find("Ornament Left");
        return go ? go->transform() : nullptr;
    };
    float ornamentTurn = 0.0f;
    int step = 0, wait = 0;
    Stillness held;
    bool stoodStill = true, quitPressed = false;
    long long frames = 0;
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) failures.push_back("step " + std::to_string(step) + ": " + what);
    };
    auto next = [&](int frames) {
        ++step;
        wait = frames;
    };

    double sinceEscape = 0.0;  // the frames' time since Escape was pressed on the open panel
    auto drive = [&](float dt) {
        runtime.AdvanceClocks(dt);
        ++frames;
        sinceEscape += double(dt);
        if (!queue.empty()) {
            testing::PushPointer(queue.front(), wasHeld);
            queue.erase(queue.begin());
            return;
        }
        if (wait > 0) {
            --wait;
            return;
        }
        Scene& scene = runtime.scene();
        Throw* th = ThrowerIn(scene);
        switch (step) {
        case 0:  // the level is up, its ball ready, nothing pressed yet
            if (th && th->CopyBall && !th->BallAnimate && !th->throwLock && gear()) {
                tapAt(*gear());
                next(4);
            }
            break;
        case 1:  // the gear opened the settings and did nothing else
            check(panel(), "the gear opens the settings");
            check(!th->TapToPlay, "the gear does not start play");
            check(!th->throwLock, "the gear does not throw");
            testing::PushKey(SDLK_ESCAPE);
            next(4);
            break;
        case 2: {  // Escape closed it; now a tap on the hoop starts the match
            check(!panel(), "Escape closes the settings");
            check(!th->TapToPlay, "still waiting for the first tap");
            const Vector3 ring = Camera::main()->WorldToScreenPoint(
                th->Hoop->transform()->TransformPoint(Vector3(0.0f, 4.6f, 2.024f)));  // on the net
            tapAt({ring.x, ring.y});
            // Looked at straight after the tap: on a loaded machine a few long frames are
            // already a rebuild time, and the thrower would be waiting for its next ball.
            next(0);
            break;
        }
        case 3:
            check(th->TapToPlay && th->throwLock, "the tap on the net threw");
            tapAt(*gear());
            next(3);
            break;
        case 4:
            check(panel(), "the gear opens the settings mid-match");
            check(ornament() != nullptr, "the ornament is on the panel");
            if (ornament()) ornamentTurn = ornament()->localEulerAngles().z;
            held = Look(scene, *th);
            next(0);
            wait = 150;  // two and a half seconds with the panel up
            step = 5;
            break;
        case 5:
            stoodStill = Look(scene, *th) == held;
            check(stoodStill, "nothing moves while the panel is up");
            check(ornament() && std::fabs(ornament()->localEulerAngles().z - ornamentTurn) > 10.0f,
                  "but the ornament turns");
            check(runtime.engine().paused(), "the match is paused");
            testing::PushKey(SDLK_ESCAPE);
            sinceEscape = 0.0;
            next(2);
            break;
        case 6: {
            check(!panel(), "Escape closes the settings mid-match");
            check(!runtime.engine().paused(), "and play resumes");
            const double resumedBy = Time::time() - held.gameTime;
            // Game time went on by the frames played since Escape (on a loaded machine a
            // frame can be long), never by the two and a half seconds the panel was up.
            check(resumedBy > 0.0 && resumedBy <= sinceEscape + 1e-3,
                  "no jump in game time: " + std::to_string(resumedBy) + " s after frames of " +
                      std::to_string(sinceEscape) + " s");
            next(40);
            break;
        }
        case 7:
            check(!(Look(scene, *th) == held), "the match goes on after the panel");
            testing::PushKey(SDLK_ESCAPE);  // Escape opens it again
            next(4);
            break;
        case 8: {
            check(panel(), "Escape opens the settings");
            std::optional<Vector2> quit = PressableButtonCentre(scene, SettingsPanel::kQuitName);
            check(quit.has_value(), "the panel has a Quit button");
            if (quit) tapAt(*quit);
            quitPressed = true;
            next(1000);
            break;
        }
        default: break;
        }
    };

    Options window = o;
    window.frames = 60 * 60;  // a stuck script ends the test rather than hanging it
    const int code = RunWindowed(runtime.engine(), window, drive, {});
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(quitPressed) << "the script reached step " << step;
    EXPECT_TRUE(runtime.engine().quitRequested()) << "Quit ended the loop";
    EXPECT_LT(frames, 60 * 60) << "ended by Quit, not by the frame limit";
    EXPECT_TRUE(stoodStill);
    EXPECT_EQ(Prefs::GetInt("Level"), 3) << "the save is the one on disk, readable to the end";
}

}  // namespace
}  // namespace swish
