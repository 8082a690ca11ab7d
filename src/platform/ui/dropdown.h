#pragma once
// A choice among a list of strings. The caption text shows the chosen option;
// a click opens the list under the dropdown (above it when there is no room
// below) on top of its canvas, one row per option, each as tall and as wide
// as the dropdown. A click on a row chooses it and closes the list; a click
// anywhere else closes the list without a change. Choosing a different
// option notifies onValueChanged with its index.
//
// While open, the list is an object "Dropdown List" (rows "Item <i>: <text>")
// placed last under the canvas, above a transparent full-screen "Blocker"
// that takes the click which closes it.

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/fresh_on_copy.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace swish {

class GameObject;
class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;

    // The look of the open list.
    Color listColor = Color::white();
    Color itemColor = Color::white();
    Color selectedItemColor{0.85f, 0.9f, 1.0f, 1.0f};
    Color itemTextColor = Color::black();
    int itemFontSize = 0;     // layout units; 0: the caption's size
    float itemPadding = 20;   // layout units left of a row's text

    // The chosen index, in [0, options.size() - 1] (0 when there are no options).
    int value() const;
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool isExpanded() const;
    void Show();
    void Hide();
    // The row of option `index` while the list is open, else nullptr.
    RectTransform* ItemRect(int index) const;

    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(captionText);
    }

protected:
    void OnPointerClick(const PointerEventData&) override;
    void Refresh() override;
    void OnDetached() override;

private:
    int Clamped(int index) const;

    int value_ = 0;
    struct Open {
        Ref<GameObject> blocker;
        Ref<GameObject> list;
        std::vector<Ref<RectTransform>> items;
    };
    FreshOnCopy<Open> open_;
};

}  // namespace swish
