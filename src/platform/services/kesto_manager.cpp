#include "platform/services/kesto_manager.h"

#include "platform/scene/game_object.h"
#include "platform/services/publisher_services.h"

namespace swish {

void KestoManager::WakeActivatedHost() {
    KestoManager* host = host_.get();
    if (host && host->isActiveAndEnabled()) host->StartServices();
}

void KestoManager::OnAttached() { host_ = this; }

void KestoManager::Awake() { StartServices(); }

void KestoManager::StartServices() {
    DontDestroyOnLoad(gameObject());
    PublisherServices::StartInstalled();
}

void KestoManager::OnDestroy() {
    if (host_.get() == this) PublisherServices::StopInstalled();
}

}  // namespace swish
