/*
 * Plays whole matches without a person and reports each one. RunAutoplay boots the game, then
 * repeats one cycle: wait for a level scene, step frames until the player's Throw says the match
 * is finished, build the MatchReport, and keep stepping until another scene is active. The game
 * and the player model alternate through one shared pointer sample: a frame runs on it, then the
 * model looks at the resulting scene and picks the next. Each wait has a frame limit, so a stuck
 * game ends in exit code 1.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/autoplay_player.h"
#include "app/runtime.h"
#include "bot/throw_bot.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "throwing/throw.h"

namespace swish {

namespace {

// A match that has not ended after ten minutes of play is stuck.
constexpr long long kMatchFrameLimit = 60LL * 600;
// After the end, the results screen and an advert get this long to move on.
constexpr long long kMoveOnFrameLimit = 60LL * 120;

// Null when the scene has no such controller or it carries no Throw; the match loop takes that as
// not finished yet.
Throw* PlayerThrower(Scene& scene) {
    GameObject* controller = scene.Find("BallControllerForPlayer");
    return controller ? controller->GetComponent<Throw>() : nullptr;
}

}  // namespace

// The winner goes in without escaping, which holds because RunAutoplay sets only "player" or
// "bot". Seconds have three decimals: 5400 frames give 90.000.
std::string ToJsonLine(const MatchReport& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", r.seconds);
    std::ostringstream s;
    s << "{\"level\":" << r.level << ",\"winner\":\"" << r.winner << "\",\"playerScore\":" << r.playerScore
      << ",\"botScore\":" << r.botScore << ",\"coins\":" << r.coins << ",\"combos\":" << r.combos
      << ",\"frames\":" << r.frames << ",\"seconds\":" << seconds << "}";
    return s.str();
}

std::string Summary(int number, const MatchReport& r) {
    char line[200];
    std::snprintf(line, sizeof line, "match %d: level %d, %s wins %d-%d, %d coins, %d combos, %lld frames (%.1f s)",
                  number, r.level, r.winner.c_str(), r.playerScore, r.botScore, r.coins, r.combos, r.frames, r.seconds);
    return line;
}

int RunAutoplay(Runtime& runtime, const Options& o, std::vector<MatchReport>* reports) {
    // A negative level means none was asked for. Zero is refused too, since levels start at build
    // index 1.
    if (o.level >= 0 && (o.level < 1 || o.level > runtime.levelCount())) {
        std::cerr << "swishline: --level " << o.level << ": no such level (there are " << runtime.levelCount()
                  << ")\n";
        return 2;
    }
    std::ofstream reportFile;
    if (!o.report.empty()) {
        reportFile.open(o.report, std::ios::trunc);
        if (!reportFile) {
            std::cerr << "swishline: " << o.report << ": cannot be written\n";
            return 1;
        }
    }
    const unsigned long long seed = o.seed.value_or(1);
    // Unsigned arithmetic wraps, so a large seed is harmless; the default seed 1 gives
    // 7806831264735756412.
    AutoplayPlayer player(o.skill, seed * 6364136223846793005ull + 1442695040888963407ull);
    Engine& engine = runtime.engine();
    runtime.Boot();

    PointerSample pointer;
    // The very first frame runs with the pointer at rest, as the model has seen nothing yet.
    auto step = [&] {
        runtime.Step(pointer);
        pointer = player.NextSample(runtime.scene());
    };
    // Waits for a level scene (the boot opens the saved one); with --level, that level.
    auto enterLevel = [&]() -> bool {
        for (long long i = 0; i < kMoveOnFrameLimit; ++i) {
            const int index = engine.activeScene().buildIndex();
            if (index >= 1) {
                // With --level, this brings every match back to the same level after the game has
                // moved on to another.
                if (o.level >= 1 && index != o.level) engine.scenes().OpenNow(o.level);
                return true;
            }
            step();
        }
        return false;
    };

    for (int match = 1; match <= o.matches; ++match) {
        if (!enterLevel()) {
            std::cerr << "swishline: autoplay: no level opened\n";
            return 1;
        }
        Scene* scene = &engine.activeScene();
        const int level = scene->buildIndex();
        long long frames = 0;
        Throw* th = nullptr;
        while (true) {
            step();
            ++frames;
            // Looked up again after each frame, so no pointer is kept from a scene that the step
            // may have replaced.
            th = PlayerThrower(engine.activeScene());
            if (th && th->FinishGame) break;
            if (frames > kMatchFrameLimit) {
                std::cerr << "swishline: autoplay: match " << match << " on level " << level << " did not end\n";
                return 1;
            }
        }
        // Filled before any further step, because th points into the scene that moving on will
        // leave.
        MatchReport r;
        r.level = level;
        r.winner = th->isWin ? "player" : "bot";
        r.playerScore = th->score;
        GameObject* botObject = th->OpponentController.get();
        // Without an active opponent carrying a ThrowBot, botScore stays 0.
        if (botObject && botObject->activeSelf())
            if (ThrowBot* bot = botObject->GetComponent<ThrowBot>()) r.botScore = bot->score;
        r.coins = Prefs::GetInt("Money") - Prefs::GetInt("OldMoney");
        r.combos = th->comboCount;
        r.frames = frames;
        r.seconds = double(frames) / 60.0;
        r.playerThrows = player.throws();
        std::cout << Summary(match, r) << "\n";
        if (reportFile) reportFile << ToJsonLine(r) << "\n" << std::flush;
        if (reports) reports->push_back(r);

        // Let the model press on (Next after a win, restart after a loss) until
        // the next scene is in, so that progress is saved as in play.
        long long waited = 0;
        // Kept only to compare addresses; it is not read through once the scene may have gone.
        const Scene* finished = &engine.activeScene();
        while (&engine.activeScene() == finished) {
            step();
            if (++waited > kMoveOnFrameLimit) {
                std::cerr << "swishline: autoplay: the results of match " << match << " never moved on\n";
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace swish
