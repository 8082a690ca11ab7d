#include "platform/services/publisher_services.h"

#include "platform/context/engine_context.h"
#include "platform/services/kesto_manager.h"

namespace swish {

namespace {
ServiceState& State() { return EngineContext::Current().services; }
}  // namespace

PublisherServices& PublisherServices::current() {
    // The engine wakes an object it finds newly active in the next frame's
    // start step; the boot asks its A/B question in the very step in which it
    // activates the host. A host that is already active counts as started.
    if (!State().started) KestoManager::WakeActivatedHost();
    const ServiceState& s = State();
    if (!s.started || !s.installed) throw ServicesNotStarted();
    return *s.installed;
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
