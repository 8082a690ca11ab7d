#include "platform/services/publisher_services.h"

#include "platform/services/kesto_manager.h"

namespace swish {

PublisherServices& PublisherServices::current() {
    // The engine wakes an object it finds newly active in the next frame's
    // start step; the boot asks its A/B question in the very step in which it
    // activates the host. A host that is already active counts as started.
    if (!started_) KestoManager::WakeActivatedHost();
    if (!started_ || !installed_) throw ServicesNotStarted();
    return *installed_;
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
