/*
 * Answers the publisher calls from the local save: settings, A/B samples and the launch count go
 * to the store, notices to the event log. OnStart() opens the gate that the game's calls check
 * through RequireStarted(), and OnStop() closes it; switches and overrides work on either side of
 * it. The card and the panel share one canvas and are looked up again at each access, since either
 * may have closed.
 */
#include "platform/services/local_services.h"

#include <cctype>
#include <climits>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/services/interstitial_card.h"
#include "platform/services/services_canvas.h"
#include "platform/services/settings_panel.h"

namespace swish {

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a signed char gives for
    // bytes above 127; hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

LocalServices::LocalServices(SaveDatabase& save, std::uint64_t drawSeed)
    : store_(save), events_(save), draws_(drawSeed) {}

LocalServices::~LocalServices() {
    // Leave nothing behind that could call back into us.
    if (installed() == this) Use(nullptr);
    if (InterstitialCard* card = card_.get()) card->onComplete = nullptr;
    // The panel's switch callbacks capture this object, so they must not outlive it.
    if (SettingsPanel* panel = settings_.get()) panel->Unbind();
}

void LocalServices::RequireStarted() const {
    if (!started_) throw ServicesNotStarted();
}

int LocalServices::SceneIndex() { return Engine::exists() ? Engine::current().activeScene().buildIndex() : -1; }

std::string LocalServices::SampleKey(const std::string& testName) { return kSampleKeyPrefix + testName; }

// ----- Start and stop ---------------------------------------------------------

void LocalServices::OnStart() {
    started_ = true;
    const int stored = store_.GetInt(kLaunchesKey);
    const int launch = stored < INT_MAX ? stored + 1 : stored;  // counts up to the 32-bit limit, never past
    store_.SetInt(kLaunchesKey, launch);
    events_.Append("services_started", SceneIndex(), "launch=" + std::to_string(launch));
    // The hooks hear the stored values here, so they must be set before the start.
    if (onSound) onSound(soundOn());
    if (onHaptics) onHaptics(hapticsOn());
}

void LocalServices::OnStop() {
    started_ = false;
    // The host goes when the game shuts down: the card and the panel go with
    // the scene, and a card's pending completion must not run into a game
    // that is being torn down.
    if (InterstitialCard* card = card_.get()) card->onComplete = nullptr;
    // Only the references are dropped here; after another start, Canvas() builds a new canvas on
    // demand.
    card_ = nullptr;
    settings_ = nullptr;
    canvas_ = nullptr;
}

// ----- Notices ------------------------------------------------------------------

void LocalServices::GameStarted(int buildIndex) {
    RequireStarted();
    events_.Append("game_started", buildIndex, "");
}

void LocalServices::LevelFinished(int buildIndex, bool levelComplete, int score) {
    RequireStarted();
    events_.Append("level_finished", buildIndex,
                   std::string(levelComplete ? "complete" : "failed") + ",score=" + std::to_string(score));
}

// ----- A/B tests --------------------------------------------------------------

void LocalServices::SetOverride(const std::string& testName, std::optional<bool> inSample) {
    if (inSample)
        overrides_[Lower(testName)] = *inSample;
    else
        overrides_.erase(Lower(testName));
}

bool LocalServices::IsInSample(const std::string& testName) {
    RequireStarted();
    // A forced answer returns before the store is touched, so it neither draws nor saves a sample.
    if (auto forced = overrides_.find(Lower(testName)); forced != overrides_.end()) return forced->second;
    const std::string key = SampleKey(testName);
    // The draw is saved before it is read back, so later calls and later runs get the same answer.
    if (!store_.HasKey(key)) store_.SetInt(key, draws_.Range(0, 2));  // one player in two
    return store_.GetInt(key) == 1;
}

// ----- Interstitial -------------------------------------------------------------

bool LocalServices::ShowInterstitial(std::function<void()> onComplete, float delay, bool force) {
    RequireStarted();
    const double now = Time::time();
    const char* outcome = nullptr;
    // `force` lifts only the time cap, not the no-adverts or busy cases. With a card granted at
    // 100 s, a request at 130 s is capped, while one at 160 s passes because the gap is no longer
    // below 60.
    if (noAds_)
        outcome = "no_ads";
    else if (interstitial())
        outcome = "busy";  // one card at a time; this request does not wait for it
    else if (!force && cardShown_ && now - lastCardAt_ < kInterstitialInterval)
        outcome = "capped";
    if (outcome) {
        events_.Append("interstitial", SceneIndex(), outcome);
        // A refused request completes inside this call, before false is returned, and leaves
        // lastCardAt_ alone, so refusals never extend the cap.
        if (onComplete) onComplete();
        return false;
    }

    cardShown_ = true;
    // The interval counts from the request, not from the end of `delay`: a card asked for at 100 s
    // with a 5 s delay still frees the next at 160 s.
    lastCardAt_ = now;
    events_.Append("interstitial", SceneIndex(), "shown");
    card_ = ServicesCanvas::MakeInterstitial(Canvas(), cardArt_, std::move(onComplete), delay > 0 ? delay : 0.0f);
    return true;
}

InterstitialCard* LocalServices::interstitial() const {
    InterstitialCard* card = card_.get();
    // A card marks itself closed before it runs its completion, so a new request made from there
    // is not turned away as busy.
    return card && !card->closed() ? card : nullptr;
}

// ----- Settings -----------------------------------------------------------------

bool LocalServices::soundOn() const { return store_.GetInt(kSoundKey, 1) != 0; }
bool LocalServices::hapticsOn() const { return store_.GetInt(kHapticsKey, 1) != 0; }

void LocalServices::SetSound(bool on) {
    // Stored first, so a hook that reads soundOn() sees the new value.
    store_.SetInt(kSoundKey, on ? 1 : 0);
    if (onSound) onSound(on);
}

void LocalServices::SetHaptics(bool on) {
    store_.SetInt(kHapticsKey, on ? 1 : 0);
    if (onHaptics) onHaptics(on);
}

void LocalServices::ShowSettings() {
    RequireStarted();
    if (SettingsPanel* open = settings()) {
        open->Refresh(soundOn(), hapticsOn());
        return;
    }
    settings_ = ServicesCanvas::MakeSettings(Canvas(), soundOn(), hapticsOn(),
                                             [this](bool on) { SetSound(on); },
                                             [this](bool on) { SetHaptics(on); });
    // Reached only for a newly built panel, not for a refresh; without a sheet child the
    // decoration is skipped.
    if (decorateSettings)
        if (Transform* sheet = settings_->transform()->Find(SettingsPanel::kSheetName))
            decorateSettings(*sheet->gameObject());
}

SettingsPanel* LocalServices::settings() const {
    SettingsPanel* panel = settings_.get();
    return panel && panel->isOpen() ? panel : nullptr;
}

GameObject* LocalServices::Canvas() {
    if (!canvas_) canvas_ = ServicesCanvas::Make(kCanvasName);
    return canvas_.get();
}

}  // namespace swish
