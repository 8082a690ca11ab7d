/*
 * Ties the installed publisher services to the life of a scene object: attaching records it as
 * host, Awake() or an earlier WakeActivatedHost() starts the services, and destroying it stops
 * them.
 */
#include "platform/services/kesto_manager.h"

#include "platform/context/engine_context.h"
#include "platform/scene/game_object.h"
#include "platform/services/publisher_services.h"

namespace swish {

namespace {
// The latest host of this game (its engine context).
Ref<KestoManager>& Host() { return EngineContext::Current().services.host; }
}  // namespace

void KestoManager::WakeActivatedHost() {
    KestoManager* host = Host().get();
    if (host && host->isActiveAndEnabled()) host->StartServices();
}

void KestoManager::OnAttached() { Host() = this; }

void KestoManager::Awake() { StartServices(); }

void KestoManager::StartServices() {
    DontDestroyOnLoad(gameObject());
    PublisherServices::StartInstalled();
}

void KestoManager::OnDestroy() {
    // A host that a later one has replaced leaves the services running.
    if (Host().get() == this) PublisherServices::StopInstalled();
}

}  // namespace swish
