#include "app/autoplay/named_objects.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace swish {

GameObject* NamedObjects::Find(Scene& scene, const char* name) {
    if (scene.id() != sceneId_) {
        byName_.clear();
        sceneId_ = scene.id();
        objectsSeen_ = scene.objectsMade();
    }
    // What was made since the last look joins the lists it belongs to.
    if (scene.objectsMade() != objectsSeen_) {
        scene.ForEachObjectMadeAfter(objectsSeen_, [&](GameObject* go) {
            for (Named& n : byName_)
                if (go->name == n.name) n.objects.emplace_back(go);
        });
        objectsSeen_ = scene.objectsMade();
    }
    // The names asked for are the game's own constants: the same pointer, mostly.
    auto entry =
        std::find_if(byName_.begin(), byName_.end(), [&](const Named& n) { return n.asked == name || n.name == name; });
    if (entry == byName_.end()) {
        entry = byName_.insert(byName_.end(), Named{name, name, {}});
        for (GameObject* go : scene.Objects())
            if (go->name == entry->name) entry->objects.emplace_back(go);
    }
    const std::string& wanted = entry->name;
    std::erase_if(entry->objects, [](const Ref<GameObject>& ref) { return ref == nullptr; });
    for (const Ref<GameObject>& ref : entry->objects) {
        GameObject* go = ref.get();
        if (go->activeInHierarchy() && go->name == wanted) return go;
    }
    return nullptr;
}

}  // namespace swish
