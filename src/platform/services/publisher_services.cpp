#include "platform/services/publisher_services.h"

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

}  // namespace

PublisherServices& PublisherServices::current() {
    // The engine wakes an object it finds newly active in the next frame's
    // start step; the boot asks its A/B question in the very step in which it
    // activates the host. A host that is already active counts as started.
    if (!started_) KestoManager::WakeActivatedHost();
    static SilentServices silent;
    return started_ && installed_ ? *installed_ : silent;
}

bool PublisherServices::running() { return started_ && installed_; }

void PublisherServices::Use(PublisherServices* services) {
    if (installed_ && started_) installed_->OnStop();
    installed_ = services;
    started_ = false;
}

void PublisherServices::StartInstalled() {
    if (!installed_ || started_) return;
    started_ = true;
    installed_->OnStart();
}

void PublisherServices::StopInstalled() {
    if (!installed_ || !started_) return;
    started_ = false;
    installed_->OnStop();
}

}  // namespace swish
