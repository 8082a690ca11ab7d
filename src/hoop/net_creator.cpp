#include "hoop/net_creator.h"
#include "vocabulary/object_names.h"

namespace swish {

void NetCreator::Start() {
    player = GameObject::Find(vocabulary::PlayerHoop);
    bot = GameObject::Find(vocabulary::BotHoop);
    final = GameObject::Find(vocabulary::FinalHoop);
    if (!net) return;
    // A level without an active player's hoop gets no player's net rather than a crash.
    if (player) Hang(*player);
    if (bot) Hang(*bot);
    if (final) Hang(*final);
}

void NetCreator::Hang(GameObject& hoop) {
    Transform* root = hoop.transform();
    GameObject* clone = Instantiate(net.get(), root);
    Transform* t = clone->transform();
    t->SetPosition(root->position());
    // The local position replaces the world one just set.
    t->SetLocalPosition(localPos);
    t->SetLocalEulerAngles(localRot);
    if (Transform* pivot = root->Find(vocabulary::HoopPivot)) t->SetParent(pivot, true);
}

}  // namespace swish
