/*
 * Keeps the chosen option, mirrors it in the caption and builds the open list on demand. Show()
 * creates a blocker and a list under the root canvas, and their buttons' listeners call back into
 * SetValue() and Hide(). The Refs in open_ are the record of being open, so Hide() clears them as
 * it destroys the objects. Detaching also hides, because the list hangs under the canvas and not
 * under the dropdown.
 */
#include "platform/ui/dropdown.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace swish {

int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return Mathf::Clamp(index, 0, int(options.size()) - 1);
}

// Clamped again on reading, because options is public and may have shrunk since the index was
// stored: a stored 4 with three options left reads as 2.
int Dropdown::value() const { return Clamped(value_); }

void Dropdown::SetValue(int index) {
    const int before = value();
    SetValueWithoutNotify(index);
    // Both sides are clamped values, so SetValue(9) among three options notifies nobody when 2 is
    // already chosen. The caption is up to date before the listeners run.
    if (value() != before) onValueChanged.Invoke(value());
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
    if (captionText && !options.empty()) captionText->text = options[size_t(value())];
}

bool Dropdown::isExpanded() const { return open_->list && open_->list->activeSelf(); }

RectTransform* Dropdown::ItemRect(int index) const {
    if (!isExpanded() || index < 0 || index >= int(open_->items.size())) return nullptr;
    return open_->items[size_t(index)].get();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    Canvas* canvas = Canvas::RootCanvasOf(transform());
    RectTransform* self = rectTransform();
    if (!canvas || !self) return;
    Transform* root = canvas->transform();

    // The dropdown's box in the canvas's layout units.
    Vector3 corners[4];
    self->GetWorldCorners(corners);
    // The corners are taken as screen pixels; the inverse matrix brings them into the canvas's
    // layout units, measured from its pivot.
    const Matrix4x4 toCanvas = canvas->localToScreenMatrix().Inverse();
    const Vector3 bottomLeft = toCanvas.MultiplyPoint3x4(corners[0]);
    const Vector3 topRight = toCanvas.MultiplyPoint3x4(corners[2]);
    const float width = topRight.x - bottomLeft.x;
    const float rowHeight = topRight.y - bottomLeft.y;
    const float listHeight = rowHeight * float(options.size());
    const Rect area = canvas->rect();
    // Opens downwards when the list fits there, or when it fits neither way. In an area from -960
    // to 960, a box from -900 to -800 with three options would reach -1200 below but only -500
    // above, so it opens upwards.
    const bool below = bottomLeft.y - listHeight >= area.yMin() || topRight.y + listHeight > area.yMax();

    // The listeners capture this Ref and test it before use, so a click does nothing once it reads
    // as null.
    Ref<Dropdown> owner(this);
    // Created before the list, so that the list, a later sibling, is drawn and hit above it and
    // its rows stay clickable.
    GameObject* blocker = GameObject::Create<RectTransform>("Blocker", root);
    auto* blockerRect = static_cast<RectTransform*>(blocker->transform());
    blockerRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    blockerRect->SetSizeDelta({0.0f, 0.0f});
    // Invisible, yet still a graphic that catches the pointer.
    blocker->AddComponent<UiImage>()->color = Color::clear();
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->colorTint = false;
    blockerButton->onClick.AddListener([owner] {
        if (owner) owner->Hide();
    });

    GameObject* list = GameObject::Create<RectTransform>("Dropdown List", root);
    auto* listRect = static_cast<RectTransform*>(list->transform());
    listRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    listRect->SetPivot({0.0f, below ? 1.0f : 0.0f});
    listRect->SetSizeDelta({width, listHeight});
    // The anchor is the canvas's bottom-left corner while the box is measured from the pivot, so
    // the area's origin is subtracted: with area.x at -540, a box at -200 lands at 340.
    listRect->SetAnchoredPosition({bottomLeft.x - area.x, (below ? bottomLeft.y : topRight.y) - area.y, 0.0f});
    list->AddComponent<UiImage>()->color = listColor;

    // Without an item size or a caption, half the row height is used, at least 1: a row of 90
    // gives 45.
    const int fontSize = itemFontSize > 0 ? itemFontSize
                         : captionText    ? captionText->fontSize
                                          : Mathf::Max(1, Mathf::RoundToInt(rowHeight * 0.5f));
    open_->items.clear();
    for (int i = 0; i < int(options.size()); ++i) {
        const std::string& option = options[size_t(i)];
        GameObject* item = GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + option, listRect);
        auto* itemRect = static_cast<RectTransform*>(item->transform());
        itemRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemRect->SetPivot({0.5f, 1.0f});
        itemRect->SetSizeDelta({0.0f, rowHeight});
        // Rows are placed down from the list's top edge: at a row height of 100, row 2 sits at
        // -200.
        itemRect->SetAnchoredPosition({0.0f, -rowHeight * float(i), 0.0f});
        item->AddComponent<UiImage>()->color = i == value() ? selectedItemColor : itemColor;
        item->AddComponent<Button>()->onClick.AddListener([owner, i] {
            if (!owner) return;
            owner->SetValue(i);
            owner->Hide();
        });

        GameObject* label = GameObject::Create<RectTransform>("Item Label", itemRect);
        auto* labelRect = static_cast<RectTransform*>(label->transform());
        labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // Under stretched anchors a negative delta narrows the label, by 40 units at the default
        // padding of 20.
        labelRect->SetSizeDelta({-2.0f * itemPadding, 0.0f});
        auto* text = label->AddComponent<Text>();
        text->text = option;
        text->fontSize = fontSize;
        text->bold = captionText ? captionText->bold : true;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // Leaves the press to the row's own image beneath the label.
        text->raycastTarget = false;
        open_->items.push_back(itemRect);
    }
    open_->blocker = blocker;
    open_->list = list;
}

void Dropdown::Hide() {
    // When the list is closed both Refs are null and nothing is destroyed, so repeated calls do no
    // harm.
    for (Ref<GameObject>* part : {&open_->list, &open_->blocker}) {
        if (GameObject* o = part->get()) {
            o->SetActive(false);  // gone for the pointer and the drawing at once
            Destroy(o);
        }
        *part = nullptr;
    }
    open_->items.clear();
}

void Dropdown::Refresh() {
    Selectable::Refresh();
    // Picks up options or a caption assigned directly, without SetValue(); comparing first avoids
    // rewriting an unchanged text.
    if (captionText && !options.empty() && captionText->text != options[size_t(value())])
        captionText->text = options[size_t(value())];
}

void Dropdown::OnDetached() {
    Hide();
    Selectable::OnDetached();
}

}  // namespace swish
