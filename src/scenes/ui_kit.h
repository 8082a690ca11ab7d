#pragma once
// Small helpers to lay out interface objects in code, in canvas units of the
// 1080 × 1920 reference screen.

#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace swish {

class RectTransform;
class Sprite;
class Texture;
class UiImage;
class Button;

namespace UiKit {

// Anchors as (min, max) pairs; the pivot defaults to the anchors' middle.
struct Anchor {
    Vector2 min, max;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor kBottom{{0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor kLeft{{0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchor kStretch{{0.0f, 0.0f}, {1.0f, 1.0f}};
inline constexpr Anchor kTopStretch{{0.0f, 1.0f}, {1.0f, 1.0f}};
inline constexpr Anchor kBottomLeft{{0.0f, 0.0f}, {0.0f, 0.0f}};

RectTransform* Element(const std::string& name, Transform* parent, Anchor anchor, Vector2 pivot, Vector3 position,
                    Vector2 size);
inline RectTransform* Element(const std::string& name, Transform* parent, Anchor anchor, Vector3 position, Vector2 size) {
    return Element(name, parent, anchor, {(anchor.min.x + anchor.max.x) * 0.5f, (anchor.min.y + anchor.max.y) * 0.5f},
                position, size);
}

UiImage* Picture(GameObject& go, std::shared_ptr<Texture> texture, Color color = Color::white());
UiImage* Panel(GameObject& go, Color color);  // a rounded panel
Text* Label(GameObject& go, const std::string& text, int fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, float outline = 0.0f);
// A rounded, coloured button with a label; `name` is the object's name.
Button* MakeButton(const std::string& name, Transform* parent, Anchor anchor, Vector3 position, Vector2 size,
                   const std::string& label, Color color);

}  // namespace UiKit
}  // namespace swish
