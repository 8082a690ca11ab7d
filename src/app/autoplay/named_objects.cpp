#include "app/autoplay/named_objects.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace swish {

GameObject* NamedObjects::Find(Scene& scene, const char* name) {
    if (scene.stamp() != sceneStamp_) {
        byName_.clear();
        sceneStamp_ = scene.stamp();
    }
    // The names asked for are the game's own constants: the same pointer, mostly.
    auto entry =
        std::find_if(byName_.begin(), byName_.end(), [&](const Named& n) { return n.asked == name || n.name == name; });
    if (entry == byName_.end()) entry = byName_.insert(byName_.end(), Named{name, name, {}, false});
    const std::string& wanted = entry->name;
    // Gathered once, and again when one of them has gone.
    const auto gone = [](const Ref<GameObject>& ref) { return ref == nullptr; };
    if (!entry->gathered || std::any_of(entry->objects.begin(), entry->objects.end(), gone)) {
        entry->objects.clear();
        for (GameObject* go : scene.Objects())
            if (go->name == wanted) entry->objects.emplace_back(go);
        entry->gathered = true;
    }
    for (const Ref<GameObject>& ref : entry->objects) {
        GameObject* go = ref.get();
        if (go->activeInHierarchy() && go->name == wanted) return go;
    }
    return nullptr;
}

}  // namespace swish
