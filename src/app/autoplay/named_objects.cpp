#include "app/autoplay/named_objects.h"

#include "platform/scene/scene.h"

namespace swish {

GameObject* NamedObjects::Find(Scene& scene, const char* name) {
    if (&scene != scene_ || scene.objectsMade() != objectsMade_) {
        byName_.clear();
        scene_ = &scene;
        objectsMade_ = scene.objectsMade();
    }
    auto [entry, added] = byName_.try_emplace(name);
    std::vector<Ref<GameObject>>& named = entry->second;
    if (added)
        for (GameObject* go : scene.Objects())
            if (go->name == name) named.emplace_back(go);
    for (const Ref<GameObject>& ref : named) {
        GameObject* go = ref.get();
        if (go && go->name == name && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

}  // namespace swish
