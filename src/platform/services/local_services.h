#pragma once
// src/platform/services/local_services.h: the publisher services as the game
// ships them on the desktop: everything happens here, nothing goes out.
//
// - Notices (game started, level finished, adverts) are rows of the save's
//   events table.
// - An A/B test's sample is drawn once per install (one in two players) and
//   kept in the store under "kesto.ab.<test>"; the command line can force it.
// - The interstitial is a house card over the whole screen: a bright invitation
//   to keep playing with a countdown; its close button works from the first
//   second and the card closes by itself after three. At most one card opens
//   per minute of play; a request in between completes at once.
// - The settings screen is a panel with two switches, sound and haptics, kept
//   under "kesto.sound" and "kesto.haptics" and handed to the app's hooks.
// - A launch counter, "kesto.launches", goes up by one per start.
//
// Set up by the app before the first frame:
//
//     LocalServices services(*save, seed);
//     services.SetOverride("Ranking", true);        // --ab ranking=on
//     services.SetNoAds(true);                      // --no-ads
//     services.onSound = [&](bool on) { mixer.SetMuted(!on); };
//     services.onHaptics = [](bool on) { Haptics::current().SetEnabled(on); };
//     PublisherServices::Use(&services);
//
// The card and the panel live on a canvas of their own that survives scene
// changes; headless they run the same (autoplay presses the close button or
// waits).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/random_stream.h"
#include "platform/scene/object.h"
#include "platform/services/publisher_services.h"
#include "platform/store/event_log.h"
#include "platform/store/store.h"

namespace swish {

class GameObject;
class InterstitialCard;
class SettingsPanel;
class Sprite;

class LocalServices final : public PublisherServices {
public:
    // Store keys of the services' own (all removed with the rest of the store by a wipe).
    static constexpr char kLaunchesKey[] = "kesto.launches";
    static constexpr char kSampleKeyPrefix[] = "kesto.ab.";
    static constexpr char kSoundKey[] = "kesto.sound";
    static constexpr char kHapticsKey[] = "kesto.haptics";
    // Seconds of play from one card's opening to the next one's.
    static constexpr double kInterstitialInterval = 60.0;
    // Name of the canvas that carries the card and the panel.
    static constexpr char kCanvasName[] = "Kesto_Canvas";

    // `save` holds the store and the events table; `drawSeed` seeds the A/B
    // draws (the same seed draws the same samples, so a seeded run repeats).
    LocalServices(SaveDatabase& save, std::uint64_t drawSeed);
    ~LocalServices() override;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Forces the answer for the test `testName` (letter case does not matter);
    // nullopt goes back to the drawn sample. The draw itself is kept as it is.
    void SetOverride(const std::string& testName, std::optional<bool> inSample);
    // No adverts: every interstitial request completes at once.
    void SetNoAds(bool noAds) { noAds_ = noAds; }

    // The app's switches, called with the stored value when the services start
    // and again whenever the player flips one on the settings screen.
    std::function<void(bool on)> onSound;
    std::function<void(bool on)> onHaptics;
    // The game's own touch on the settings screen (its ornament), called with
    // the panel's sheet each time the panel opens.
    std::function<void(GameObject& sheet)> decorateSettings;

    // ----- PublisherServices -----
    void GameStarted(int buildIndex) override;
    void LevelFinished(int buildIndex, bool levelComplete, int score) override;
    bool IsInSample(const std::string& testName) override;
    bool ShowInterstitial(std::function<void()> onComplete, float delay, bool force) override;
    void ShowSettings() override;

    // ----- What is on screen (autoplay, tests) -----
    // The interstitial card while one is waiting or open, else nullptr.
    InterstitialCard* interstitial() const;
    // The settings panel while it is open, else nullptr.
    SettingsPanel* settings() const;

    // ----- The settings (the panel's switches call these) -----
    bool soundOn() const;
    bool hapticsOn() const;
    void SetSound(bool on);
    void SetHaptics(bool on);

protected:
    void OnStart() override;
    void OnStop() override;

private:
    void RequireStarted() const;
    GameObject* Canvas();
    // Build index of the scene in play, for the notices (−1 without an engine).
    static int SceneIndex();
    static std::string SampleKey(const std::string& testName);

    Store store_;
    EventLog events_;
    RandomStream draws_;
    std::map<std::string, bool> overrides_;  // by lower-case test name
    bool noAds_ = false;
    bool started_ = false;

    // The frequency cap, in game seconds (Time::time()).
    bool cardShown_ = false;
    double lastCardAt_ = 0;

    std::shared_ptr<Sprite> cardArt_;  // painted on the first card
    Ref<GameObject> canvas_;
    Ref<InterstitialCard> card_;
    Ref<SettingsPanel> settings_;
};

}  // namespace swish
