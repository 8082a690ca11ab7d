#pragma once
// Plays matches on a headless runtime frame by frame, whoever moves the pointer
// (the player model, a recording), and turns each finished match into a report.
// Autoplay, replays and the balance report share it, so they count the same.
//
//     MatchLoop loop(runtime, source, options.level);
//     runtime.Boot();
//     loop.EnterLevel();
//     MatchReport report;
//     if (loop.PlayMatch(report) == MatchLoop::Outcome::Done) ...
//     loop.MoveOn();

#include <functional>
#include <vector>

#include "app/autoplay/named_objects.h"
#include "app/match_report.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace swish {

class FrameBench;
class Runtime;
class Scene;
class Throw;

// One frame's input: the pointer and the frame time in seconds.
struct FrameInput {
    PointerSample pointer;
    float frameSeconds = 1.0f / 60.0f;
};

class MatchLoop {
public:
    // Gives the input of the next frame; called right after each frame (and
    // once before the first), so it sees the scene the frame left behind.
    // False when there is no more input.
    using Source = std::function<bool(FrameInput& next)>;

    enum class Outcome {
        Done,        // the match ended (or the next scene came in)
        OutOfInput,  // the source ran dry first
        Stuck,       // the frame limit passed (only with limits on)
        Stopped,     // SIGINT or SIGTERM arrived: leave at once
    };

    // `level` ≥ 1 plays every match on that scene index (autoplay's --level);
    // -1 plays the levels as the game opens them.
    MatchLoop(Runtime& runtime, Source source, int level);

    // Stuck-match limits: ten minutes of play per match, two minutes for the
    // boot and the results to move on. On by default; a replay turns them off.
    void SetFrameLimits(bool on) { limits_ = on; }
    // Times every frame for --bench (nullptr: none).
    void SetBench(FrameBench* bench) { bench_ = bench; }

    // Waits for a level scene; with a level given, opens that one instead of
    // whichever the game opened.
    Outcome EnterLevel();
    // Plays until the player's thrower says the match is over and fills the
    // report. `framesPlayed` tells a half-played match from one never begun.
    Outcome PlayMatch(MatchReport& report, long long* framesPlayed = nullptr);
    // After PlayMatch: runs on (at most four seconds) until every bot ball
    // still in the air has scored or missed, and counts them into the report's
    // bot throws and hits. The bot's judge keeps judging after the end; the
    // player's does not, so the player's open throws stay left out.
    Outcome SettleThrows(MatchReport& report);
    // Lets play go on (Next after a win, restart after a loss) until another
    // scene is in, so that progress is saved as in play.
    Outcome MoveOn();

private:
    // A ball in flight: counted as a throw once its outcome is known.
    struct Shot {
        Ref<GameObject> ball;
        long long thrownAt = 0;  // frame of the match
        bool scored = false;
        bool Open(long long frame) const;  // its outcome is not known yet
    };
    struct Side {
        std::vector<Shot> shots;
        bool wasThrowing = false;
        void Watch(bool throwing, GameObject* ball, long long frame);
        bool Open(long long frame) const;  // any throw whose outcome is unknown
        void Count(long long frame, int& throws, int& hits) const;
    };

    // One frame; false when the source has run dry or a stop signal came.
    bool Step();
    // Why the last Step() played no frame.
    Outcome NoFrame() const { return stopped_ ? Outcome::Stopped : Outcome::OutOfInput; }
    // Notes new throws (while the match runs) and baskets of both sides after a frame.
    void WatchThrows(long long frame, bool newThrows);
    // The player's thrower on the ball controller, or nullptr.
    Throw* PlayerThrower(Scene& scene);

    Runtime& runtime_;
    Source source_;
    int level_;
    bool limits_ = true;
    FrameBench* bench_ = nullptr;
    FrameInput next_;
    bool haveNext_ = true;
    bool stopped_ = false;
    bool fixedClock_ = true;      // every frame so far was 1/60 s
    double matchSeconds_ = 0;
    Side player_, bot_;
    long long matchFrames_ = 0;
    NamedObjects named_;  // the ball controller, looked up twice a frame
};

}  // namespace swish
