// A match played in a real window (under a private Xvfb when there is no
// display), its pointer coming in as window events and its frames on real,
// uneven frame times, is recorded; the headless replay of that recording plays
// the very same match.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "app/app_test_folder.h"
#include "app/autoplay/autoplay_player.h"
#include "app/replay/recording.h"
#include "app/replay/recording_writer.h"
#include "app/replay/replay.h"
#include "app/runtime.h"
#include "app/window_pointer.h"
#include "app/window/windowed_loop.h"
#include "bot/throw_bot.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "support/xvfb.h"
#include "throwing/throw.h"

namespace swish {
namespace {

using testing::PushPointer;

TEST(WindowedRecording, AMatchPlayedInAWindowReplaysHeadlessToTheSameMatch) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound card is not what this is about
    testing::AppTestFolder folder;
    Options o;
    o.assetsDir = testing::SourceAssets();
    o.savePath = folder.Path("save.db");
    o.record = folder.Path("window.rec");
    o.seed = 13;
    o.noAds = true;
    o.windowWidth = 216;  // small, so that the software renderer keeps up
    o.windowHeight = 384;
    {
        // Start on the first level with a bot.
        std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(o.savePath);
        Store(*save).SetInt("Level", 3);
    }

    MatchReport played;
    bool finished = false;
    long long frames = 0;
    {
        Runtime runtime(o);
        std::unique_ptr<RecordingWriter> recording = StartRecording(o, runtime);
        AutoplayPlayer player(1.0f, 77);
        runtime.Boot();
        bool wasHeld = false;
        int afterEnd = 0;
        // Runs once per frame, after the frame's pointer was sampled: the model
        // looks at the scene and moves the system pointer for a later frame.
        auto drive = [&](float dt) {
            runtime.AdvanceClocks(dt);
            ++frames;
            GameObject* controller = runtime.scene().Find("BallControllerForPlayer");
            Throw* th = controller ? controller->GetComponent<Throw>() : nullptr;
            if (th && th->FinishGame) {
                if (!finished) {
                    finished = true;
                    played.winner = th->isWin ? "player" : "bot";
                    played.playerScore = th->score;
                    if (auto* bot = th->OpponentController->GetComponent<ThrowBot>()) played.botScore = bot->score;
                    played.coins = Prefs::GetInt("Money") - Prefs::GetInt("OldMoney");
                    played.combos = th->comboCount;
                }
                if (++afterEnd == 3) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
                return;
            }
            PushPointer(player.NextSample(runtime.scene()), wasHeld);
        };
        Options window = o;
        window.frames = 60 * 90;  // a stuck match ends the test rather than hanging it
        WindowedExtras extras;
        extras.onSample = runtime.onFrame;
        ASSERT_EQ(RunWindowed(runtime.engine(), window, drive, extras), 0);
        ASSERT_TRUE(recording->Finish(error)) << error;
    }
    ASSERT_TRUE(finished) << "the match in the window never ended";

    const Recording recorded = ReadRecording(o.record);
    EXPECT_TRUE(recorded.measuredClock);
    EXPECT_EQ((long long)recorded.frames.size(), frames) << "one sample for every frame the window ran";
    bool uneven = false;
    for (const RecordedFrame& f : recorded.frames) uneven = uneven || f.frameSeconds != recorded.frames[0].frameSeconds;
    EXPECT_TRUE(uneven) << "real frame times, not the headless 1/60 s";

    Options replay;
    replay.assetsDir = o.assetsDir;
    replay.replay = o.record;
    std::vector<MatchReport> reports;
    ::testing::internal::CaptureStdout();
    const int code = RunReplay(replay, &reports);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    ASSERT_EQ(reports.size(), 1u);
    const MatchReport& r = reports[0];
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.winner, played.winner);
    EXPECT_EQ(r.playerScore, played.playerScore);
    EXPECT_EQ(r.botScore, played.botScore);
    EXPECT_EQ(r.coins, played.coins);
    EXPECT_EQ(r.combos, played.combos);
}

}  // namespace
}  // namespace swish
