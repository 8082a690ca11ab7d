/*
 * Builds interface objects on a canvas in two steps: Element makes a placed, empty rectangle, then
 * Picture, Panel or Label adds one component to it and returns that component for further changes.
 * MakeButton chains these steps into a whole button with its caption as a child. Nothing is kept
 * here between calls.
 */
#include "scenes/ui_kit.h"

#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/art/art_library.h"
#include "scenes/art/palette.h"
#include "vocabulary/object_names.h"

namespace swish::UiKit {

RectTransform* Element(const std::string& name, Transform* parent, Anchor anchor, Vector2 pivot, Vector3 position,
                    Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    // The cast holds only because Create was asked for a RectTransform as the object's transform.
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(anchor.min, anchor.max);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

UiImage* Picture(GameObject& go, std::shared_ptr<Texture> texture, Color color) {
    auto* image = go.AddComponent<UiImage>();
    // With a null texture no sprite is assigned, and the image just takes the colour.
    if (texture) image->sprite = Sprite::FromTexture(std::move(texture));
    image->color = color;
    return image;
}

UiImage* Panel(GameObject& go, Color color) {
    auto sprite = Sprite::FromTexture(ArtLibrary::Get().roundedPanel);
    const float b = 24.0f;  // the panel picture's corner radius, in its pixels
    // Slicing at the corner radius keeps the corners round while the rest stretches to the panel's
    // size.
    sprite->border = {b, b, b, b};
    auto* image = go.AddComponent<UiImage>();
    image->sprite = sprite;
    image->type = UiImage::Type::Sliced;
    image->color = color;
    return image;
}

Text* Label(GameObject& go, const std::string& text, int fontSize, Color color, TextAnchor alignment, float outline) {
    auto* label = go.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Text lets touches through, so a caption doesn't block the button under it.
    label->raycastTarget = false;
    if (outline > 0) {
        label->outlineWidth = outline;
        label->outlineColor = palette::kInk;
    }
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Anchor anchor, Vector3 position, Vector2 size,
                   const std::string& text, Color color) {
    RectTransform* rect = Element(name, parent, anchor, position, size);
    Panel(*rect->gameObject(), color);
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Stretched anchors with a zero size delta make the caption fill the button.
    RectTransform* caption = Element(vocabulary::ButtonCaption, rect, kStretch, {0, 0, 0}, {0, 0});
    // The font size follows the height, cut to a whole number: 150 high gives 67.
    Label(*caption->gameObject(), text, int(size.y * 0.45f), Color::white(), TextAnchor::MiddleCenter, 4.0f);
    return button;
}

}  // namespace swish::UiKit
