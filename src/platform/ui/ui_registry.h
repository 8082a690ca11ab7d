#pragma once
// Per scene: the canvases that live in it (in the order they joined) and the
// pointer's state as the interface sees it. Canvases register themselves; the
// interface passes (Ui::ProcessPointer, Ui::BuildDrawList) read.

#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/scene.h"

namespace swish {

class Canvas;
class Selectable;
class Transform;

class UiRegistry : public SceneSystem {
public:
    explicit UiRegistry(Scene&) {}

    void Add(Canvas* c) { canvases_.push_back(c); }
    void Remove(Canvas* c) { std::erase(canvases_, c); }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The element the pointer went down on and still holds (empty when none).
    Ref<Selectable> pressed;
    // The object of the graphic the press landed on (a slider's handle, say).
    Ref<Transform> pressedTarget;
    Vector2 pressPosition;  // screen pixels

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace swish
