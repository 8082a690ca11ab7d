#include "platform/services/publisher_services.h"

#include "platform/context/engine_context.h"
#include "platform/services/kesto_manager.h"

namespace swish {

namespace {

// What the game meets while no services run: it plays on as if the publisher
// had nothing to say.
class SilentServices final : public PublisherServices {
public:
    void GameStarted(int) override {}
    void LevelFinished(int, bool, int) override {}
    bool IsInSample(const std::string&) override { return false; }
    bool ShowInterstitial(std::function<void()> onComplete, float, bool) override {
        if (onComplete) onComplete();
        return false;
    }
    void ShowSettings() override {}
};

ServiceState& State() { return EngineContext::Current().services; }
}  // namespace

PublisherServices& PublisherServices::current() {
    // The engine wakes an object it finds newly active in the next frame's
    // start step; the boot asks its A/B question in the very step in which it
    // activates the host. A host that is already active counts as started.
    if (!State().started) KestoManager::WakeActivatedHost();
    static SilentServices silent;   // holds nothing: one for every thread
    const ServiceState& s = State();
    return s.started && s.installed ? *s.installed : silent;
}

bool PublisherServices::running() { return State().started && State().installed; }

PublisherServices* PublisherServices::installed() { return State().installed; }

void PublisherServices::Use(PublisherServices* services) {
    ServiceState& s = State();
    if (s.installed && s.started) s.installed->OnStop();
    s.installed = services;
    s.started = false;
}

void PublisherServices::StartInstalled() {
    ServiceState& s = State();
    if (!s.installed || s.started) return;
    s.started = true;
    s.installed->OnStart();
}

void PublisherServices::StopInstalled() {
    ServiceState& s = State();
    if (!s.installed || !s.started) return;
    s.started = false;
    s.installed->OnStop();
}

}  // namespace swish
