#pragma once
// Per scene: the drawables and lights that live in it, in the order they joined.
// Components register themselves (OnAttached / OnDetached); the renderer reads.

#include <vector>

#include "platform/scene/scene.h"

namespace swish {

class Drawable;
class Light;

class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}

    void Add(Drawable* d) { drawables_.push_back(d); }
    void Remove(Drawable* d);
    void AddLight(Light* l) { lights_.push_back(l); }
    void RemoveLight(Light* l);

    const std::vector<Drawable*>& drawables() const { return drawables_; }
    // The scene's sun: the first enabled light on an active object; nullptr when none.
    Light* light() const;

private:
    std::vector<Drawable*> drawables_;
    std::vector<Light*> lights_;
};

}  // namespace swish
