#pragma once
// src/platform/services/publisher_services.h: what the game asks of the
// publisher's services: notices of level starts and ends, A/B test samples,
// interstitial adverts between levels and a settings screen.
//
//     PublisherServices::current().ShowInterstitial([this] { loadLevel = true; }, -1, false);
//
// The app installs one implementation with Use() before the first frame; it is
// started by the services' host object (KestoManager) when the boot scene
// activates it. Until then current() answers with silent services, as
// Haptics::current() does: notices go nowhere, nobody is in a test's sample,
// no advert is shown (the completion runs at once) and there is no settings
// screen. So the services never hold up the game, and a caller needs no guard.
// The installed services belong to the engine context of the thread that
// installed them: the game's thread; completion callbacks run there too.

#include <functional>
#include <stdexcept>
#include <string>

namespace swish {

// Thrown by an implementation called directly before it has been started.
class ServicesNotStarted : public std::runtime_error {
public:
    ServicesNotStarted() : std::runtime_error("the publisher services have not been started") {}
};

class PublisherServices {
public:
    virtual ~PublisherServices() = default;

    // A level scene with this build index has begun play.
    virtual void GameStarted(int buildIndex) = 0;
    // A level has ended; levelComplete is true when the player won it.
    virtual void LevelFinished(int buildIndex, bool levelComplete, int score) = 0;
    // Whether this player is in the sample of the A/B test `testName`.
    virtual bool IsInSample(const std::string& testName) = 0;
    // Asks for an interstitial advert. `onComplete` runs exactly once: after
    // the advert has closed, or at once when none is shown. `delay` is seconds
    // before the advert opens (−1: none); `force` skips the frequency cap.
    // Returns whether an advert is (or will be) shown.
    virtual bool ShowInterstitial(std::function<void()> onComplete, float delay, bool force) = 0;
    // Opens the settings screen.
    virtual void ShowSettings() = 0;

    // ----- The running services -----

    // The started services; the silent ones when none are running.
    static PublisherServices& current();
    // True once the installed services have been started (and not stopped since).
    static bool running();
    // Installs `services` (not yet started); nullptr removes them. Set by the
    // app (or a test); the caller keeps ownership.
    static void Use(PublisherServices* services);
    static PublisherServices* installed();
    // Starts the installed services if they are not running yet; does nothing
    // when none are installed. Called by the host.
    static void StartInstalled();
    // Stops them (the host is gone); current() is silent again.
    static void StopInstalled();

protected:
    // Once per start: the implementation readies itself (store, screens).
    virtual void OnStart() {}
    // The host has gone: drop anything that lived in the scenes.
    virtual void OnStop() {}
};

}  // namespace swish
