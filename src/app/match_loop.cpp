#include "app/match_loop.h"

#include "app/bench/frame_bench.h"
#include "app/runtime.h"
#include "app/stop_signals.h"
#include "bot/throw_bot.h"
#include "judging/ball_automation.h"
#include "judging/ball_automation_bot.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"
#include "vocabulary/stored_keys.h"

namespace swish {

namespace {

// A match that has not ended after ten minutes of play is stuck.
constexpr long long kMatchFrameLimit = 60LL * 600;
// After the end, the results screen and an advert get this long to move on.
constexpr long long kMoveOnFrameLimit = 60LL * 120;
// A thrown ball that has not scored within this many frames (four seconds at
// 60 frames per second; the slowest basket seen takes 3.7 s, rolling round the
// rim) has missed.
constexpr long long kOutcomeFrames = 240;


// The bot's thrower of a level with a bot, else nullptr.
ThrowBot* BotThrower(const Throw& player) {
    GameObject* bot = player.OpponentController.get();
    return bot && bot->activeSelf() ? bot->GetComponent<ThrowBot>() : nullptr;
}

}  // namespace

Throw* MatchLoop::PlayerThrower(Scene& scene) {
    GameObject* controller = named_.Find(scene, vocabulary::BallController);
    return controller ? controller->GetComponent<Throw>() : nullptr;
}

MatchLoop::MatchLoop(Runtime& runtime, Source source, int level)
    : runtime_(runtime), source_(std::move(source)), level_(level) {
    haveNext_ = source_(next_);
}

bool MatchLoop::Step() {
    if (StopSignals::Requested()) stopped_ = true;
    if (!haveNext_ || stopped_) return false;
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
        if (!Step()) return NoFrame();
    }
    return Outcome::Stuck;
}

void MatchLoop::Side::Watch(bool throwing, GameObject* ball, long long frame) {
    if (throwing && !wasThrowing) shots.push_back({Ref<GameObject>(ball), frame, false});
    wasThrowing = throwing;
}

// Open: not scored, still in the game (a removed ball scores no more) and
// younger than the longest flight.
bool MatchLoop::Shot::Open(long long frame) const { return !scored && ball && frame - thrownAt < kOutcomeFrames; }

bool MatchLoop::Side::Open(long long frame) const {
    for (const Shot& s : shots)
        if (s.Open(frame)) return true;
    return false;
}

void MatchLoop::Side::Count(long long frame, int& throws, int& hits) const {
    throws = hits = 0;
    for (const Shot& s : shots) {
        if (s.Open(frame)) continue;
        ++throws;
        if (s.scored) ++hits;
    }
}

void MatchLoop::WatchThrows(long long frame, bool newThrows) {
    Throw* th = PlayerThrower(runtime_.scene());
    if (!th) return;
    // The player throws when the throw lock closes; the bot when it starts
    // waiting for its next ball. Either way the current ball is the one thrown.
    if (newThrows) player_.Watch(th->throwLock, th->CopyBall.get(), frame);
    for (Shot& s : player_.shots)
        if (!s.scored && s.ball)
            if (auto* judge = s.ball->GetComponent<BallAutomation>()) s.scored = judge->isAddedScore;
    if (ThrowBot* bot = BotThrower(*th)) {
        if (newThrows) bot_.Watch(bot->WaitToBuild, bot->CopyBall.get(), frame);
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
        if (!Step()) return NoFrame();
        ++frames;
        if (framesPlayed) *framesPlayed = frames;
        WatchThrows(frames, true);
        th = PlayerThrower(engine.activeScene());
        if (th && th->FinishGame) break;
        if (limits_ && frames > kMatchFrameLimit) return Outcome::Stuck;
    }
    r = MatchReport{};
    r.level = level;
    r.winner = th->isWin ? "player" : "bot";
    r.playerScore = th->score;
    if (ThrowBot* bot = BotThrower(*th)) r.botScore = bot->score;
    r.coins = Prefs::GetInt(keys::Money) - Prefs::GetInt(keys::OldMoney);
    r.combos = th->comboCount;
    r.frames = frames;
    r.seconds = fixedClock_ ? double(frames) / 60.0 : matchSeconds_;
    player_.Count(frames, r.playerThrows, r.playerHits);
    bot_.Count(frames, r.botThrows, r.botHits);
    matchFrames_ = frames;
    return Outcome::Done;
}

MatchLoop::Outcome MatchLoop::SettleThrows(MatchReport& r) {
    long long frame = matchFrames_;
    while (bot_.Open(frame)) {
        if (!Step()) return NoFrame();
        WatchThrows(++frame, false);
    }
    bot_.Count(frame, r.botThrows, r.botHits);
    return Outcome::Done;
}

MatchLoop::Outcome MatchLoop::MoveOn() {
    Engine& engine = runtime_.engine();
    const Scene* finished = &engine.activeScene();
    long long waited = 0;
    while (&engine.activeScene() == finished) {
        if (!Step()) return NoFrame();
        if (limits_ && ++waited > kMoveOnFrameLimit) return Outcome::Stuck;
    }
    return Outcome::Done;
}

}  // namespace swish
