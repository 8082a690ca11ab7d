#include "app/match_loop.h"

#include "app/frame_bench.h"
#include "app/runtime.h"
#include "bot/throw_bot.h"
#include "judging/ball_automation.h"
#include "judging/ball_automation_bot.h"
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
// A thrown ball that has not scored within this many frames (two seconds at
// 60 frames per second, longer than any flight into a hoop) has missed.
constexpr long long kOutcomeFrames = 120;

Throw* PlayerThrower(Scene& scene) {
    GameObject* controller = scene.Find("BallControllerForPlayer");
    return controller ? controller->GetComponent<Throw>() : nullptr;
}

// The bot's thrower of a level with a bot, else nullptr.
ThrowBot* BotThrower(const Throw& player) {
    GameObject* bot = player.OpponentController.get();
    return bot && bot->activeSelf() ? bot->GetComponent<ThrowBot>() : nullptr;
}

}  // namespace

MatchLoop::MatchLoop(Runtime& runtime, Source source, int level)
    : runtime_(runtime), source_(std::move(source)), level_(level) {
    haveNext_ = source_(next_);
}

bool MatchLoop::Step() {
    if (!haveNext_) return false;
    if (next_.frameSeconds != Runtime::kHeadlessFrame) fixedClock_ = false;
    matchSeconds_ += double(next_.frameSeconds);
    if (bench_) bench_->BeginFrame();
    runtime_.Step(next_.pointer, next_.frameSeconds);
    if (bench_) bench_->EndFrame(next_.frameSeconds);
    haveNext_ = source_(next_);
    return true;
}

MatchLoop::Outcome MatchLoop::EnterLevel() {
    Engine& engine = runtime_.engine();
    for (long long i = 0; !limits_ || i < kMoveOnFrameLimit; ++i) {
        const int index = engine.activeScene().buildIndex();
        if (index >= 1) {
            if (level_ >= 1 && index != level_) engine.scenes().OpenNow(level_);
            return Outcome::Done;
        }
        if (!Step()) return Outcome::OutOfInput;
    }
    return Outcome::Stuck;
}

void MatchLoop::Side::Watch(bool throwing, GameObject* ball, long long frame) {
    if (throwing && !wasThrowing) shots.push_back({Ref<GameObject>(ball), frame, false});
    wasThrowing = throwing;
}

int MatchLoop::Side::DecidedThrows(long long frame) const {
    int decided = 0;
    for (const Shot& s : shots)
        if (s.scored || frame - s.thrownAt >= kOutcomeFrames) ++decided;
    return decided;
}

void MatchLoop::WatchThrows(long long frame) {
    Throw* th = PlayerThrower(runtime_.scene());
    if (!th) return;
    // The player throws when the throw lock closes; the bot when it starts
    // waiting for its next ball. Either way the current ball is the one thrown.
    player_.Watch(th->throwLock, th->CopyBall.get(), frame);
    for (Shot& s : player_.shots)
        if (!s.scored && s.ball)
            if (auto* judge = s.ball->GetComponent<BallAutomation>()) s.scored = judge->isAddedScore;
    if (ThrowBot* bot = BotThrower(*th)) {
        bot_.Watch(bot->WaitToBuild, bot->CopyBall.get(), frame);
        for (Shot& s : bot_.shots)
            if (!s.scored && s.ball)
                if (auto* judge = s.ball->GetComponent<BallAutomationBot>()) s.scored = judge->isAddedScore;
    }
}

MatchLoop::Outcome MatchLoop::PlayMatch(MatchReport& r, long long* framesPlayed) {
    Engine& engine = runtime_.engine();
    const int level = engine.activeScene().buildIndex();
    long long frames = 0;
    if (framesPlayed) *framesPlayed = 0;
    fixedClock_ = true;
    matchSeconds_ = 0;
    player_ = Side{};
    bot_ = Side{};
    Throw* th = nullptr;
    while (true) {
        if (!Step()) return Outcome::OutOfInput;
        ++frames;
        if (framesPlayed) *framesPlayed = frames;
        WatchThrows(frames);
        th = PlayerThrower(engine.activeScene());
        if (th && th->FinishGame) break;
        if (limits_ && frames > kMatchFrameLimit) return Outcome::Stuck;
    }
    r = MatchReport{};
    r.level = level;
    r.winner = th->isWin ? "player" : "bot";
    r.playerScore = th->score;
    if (ThrowBot* bot = BotThrower(*th)) r.botScore = bot->score;
    r.coins = Prefs::GetInt("Money") - Prefs::GetInt("OldMoney");
    r.combos = th->comboCount;
    r.frames = frames;
    r.seconds = fixedClock_ ? double(frames) / 60.0 : matchSeconds_;
    r.playerThrows = player_.DecidedThrows(frames);
    r.botThrows = bot_.DecidedThrows(frames);
    return Outcome::Done;
}

MatchLoop::Outcome MatchLoop::MoveOn() {
    Engine& engine = runtime_.engine();
    const Scene* finished = &engine.activeScene();
    long long waited = 0;
    while (&engine.activeScene() == finished) {
        if (!Step()) return Outcome::OutOfInput;
        if (limits_ && ++waited > kMoveOnFrameLimit) return Outcome::Stuck;
    }
    return Outcome::Done;
}

}  // namespace swish
