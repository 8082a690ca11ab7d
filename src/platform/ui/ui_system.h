#pragma once
// The 2D interface's two passes over a scene, run by the frame loop:
//
// ProcessPointer, once per frame right after input is sampled: a press goes to
// the element owning the topmost raycast target under the pointer (canvases
// in reverse sortingOrder, siblings last-first, children before parents); it
// is dragged while held and clicked when released over the same element. The
// raw pointer stays untouched: behaviours still read Input as usual.
//
// BuildDrawList, in the draw step after the 3D world: every active, enabled
// root canvas in sortingOrder, each tree depth-first in sibling order, as
// batches of screen-pixel triangles with the masks' scissors.
//
// Both lay the trees out first and need no window; ProcessPointer skips the
// walk on frames with no press going on, when it could not do anything.
// ScreenRectOf lays out too, so it is right even when no pass has run.

#include "platform/math/vector2.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_list.h"

namespace swish {

class GameObject;
class RectTransform;
class Scene;

namespace Ui {

void ProcessPointer(Scene& scene);
void BuildDrawList(Scene& scene, UiDrawList& out);

// The object of the topmost raycast target under the screen point, or nullptr.
GameObject* ObjectAt(Scene& scene, Vector2 screenPoint);
// The screen-pixel box of an interface rect (see RectTransform::ScreenRect).
Rect ScreenRectOf(const RectTransform* rect);

}  // namespace Ui
}  // namespace swish
