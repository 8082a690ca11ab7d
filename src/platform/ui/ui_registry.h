#pragma once
// Per scene: the canvases that live in it (in the order they joined), the
// interface parts of every object (so the passes need not search components),
// and the pointer's state as the interface sees it. Components register
// themselves while they live in the scene; the interface passes read.

#include <unordered_map>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/scene.h"

namespace swish {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Selectable;
class Transform;

class UiRegistry : public SceneSystem {
public:
    // The interface components of one object, each list in component order.
    struct Parts {
        Canvas* canvas = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<Selectable*> selectables;
        RectMask2D* mask = nullptr;
        CanvasGroup* group = nullptr;
    };

    explicit UiRegistry(Scene&) {}

    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(Graphic* g);
    void Remove(Graphic* g);
    void Add(Selectable* s);
    void Remove(Selectable* s);
    void Add(RectMask2D* m);
    void Remove(RectMask2D* m);
    void Add(CanvasGroup* g);
    void Remove(CanvasGroup* g);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // The parts of `object`, or nullptr when it has none.
    const Parts* PartsOf(const GameObject* object) const {
        auto it = parts_.find(object);
        return it == parts_.end() ? nullptr : &it->second;
    }
    // The registry of the scene `object` lives in, if the scene has one.
    static UiRegistry* Of(const GameObject* object);

    // The element the pointer went down on and still holds (empty when none).
    Ref<Selectable> pressed;
    // The object of the graphic the press landed on (a slider's handle, say).
    Ref<Transform> pressedTarget;
    Vector2 pressPosition;  // screen pixels

private:
    Parts& PartsFor(const GameObject* object) { return parts_[object]; }
    void Prune(const GameObject* object);

    std::vector<Canvas*> canvases_;
    std::unordered_map<const GameObject*, Parts> parts_;
};

}  // namespace swish
