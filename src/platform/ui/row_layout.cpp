#include "platform/ui/row_layout.h"

#include <algorithm>

#include "platform/context/engine_context.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace swish {

namespace {

// Layout units a text box keeps beyond the drawn letters, so that rounding the
// box to whole pixels never breaks the text onto a second line.
constexpr float kSlack = 1.0f;

int ShrunkSize(int fullSize, float factor) { return std::max(1, Mathf::FloorToInt(float(fullSize) * factor)); }

// A gap closed up by `closing` (0: as set, 1: at its least; a least below 0 keeps it as set).
float Gap(float set, float least, float closing) { return least < 0.0f ? set : set + (least - set) * closing; }

}  // namespace

void RowLayout::Add(const Item& item) {
    // After the boxes already on its end, each at the width it was built with.
    float at = item.gapBefore;
    for (const Item& before : items)
        if (before.side == item.side) at += before.gapBefore + (before.box ? before.box->sizeDelta().x : 0.0f);
    items.push_back(item);
    if (item.box) PlaceBox(*item.box, item.side, at, item.box->sizeDelta().x);
}

void RowLayout::LateUpdate() {
    if (EngineContext::Current().drawsNothing) {
        RestFrom(kLateUpdate);  // nothing of it is ever seen: the pass can leave it out
        return;
    }
    const Canvas* canvas = Canvas::RootCanvasOf(transform());
    const float scale = canvas ? canvas->scaleFactor() : 0.0f;
    if (scale <= 0.0f) return;
    bool same = scale == laidOutScale_ && laidOut_.size() == items.size();
    for (size_t i = 0; same && i < items.size(); ++i)
        same = (items[i].text ? items[i].text->text : std::string()) == laidOut_[i];
    if (!same) Fit(scale);
}

float RowLayout::Fit(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f || !dynamic_cast<RectTransform*>(transform())) return 1.0f;
    if (fullSizes_.size() != items.size()) {
        fullSizes_.clear();
        for (const Item& item : items) fullSizes_.push_back(item.text ? item.text->fontSize : 0);
    }
    laidOutScale_ = pixelsPerUnit;
    laidOut_.clear();
    for (const Item& item : items) laidOut_.push_back(item.text ? item.text->text : std::string());

    const float room = Room();
    std::vector<float> content = Contents(pixelsPerUnit, 1.0f);
    // 1. Everything at full size and full width, the gaps open.
    if (const std::vector<float> widths = Widths(content, 0.0f); Used(widths, 0.0f) <= room) {
        Place(widths, 0.0f);
        return 1.0f;
    }
    // 2. The gaps close up and the boxes give up their spare width, only as far
    // as needed (what they take shrinks steadily as they close; found by halving).
    if (Used(Widths(content, 1.0f), 1.0f) <= room) {
        float open = 0.0f, shut = 1.0f;
        for (int step = 0; step < 20; ++step) {
            const float closing = (open + shut) * 0.5f;
            if (Used(Widths(content, closing), closing) <= room)
                shut = closing;
            else
                open = closing;
        }
        Place(Widths(content, shut), shut);
        return 1.0f;
    }
    // 3. Closed up, and the largest size of the biggest lettering that fits,
    // found by halving (the widths grow with the size); the smallest size when
    // none does.
    int biggest = 1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].shrinks) biggest = std::max(biggest, fullSizes_[i]);
    int fits = 1, tooBig = biggest;
    while (tooBig - fits > 1) {
        const int size = (fits + tooBig) / 2;
        if (Used(Widths(Contents(pixelsPerUnit, float(size) / float(biggest)), 1.0f), 1.0f) <= room)
            fits = size;
        else
            tooBig = size;
    }
    const float factor = float(fits) / float(biggest);
    Place(Widths(Contents(pixelsPerUnit, factor), 1.0f), 1.0f);
    return factor;
}

std::vector<float> RowLayout::Contents(float pixelsPerUnit, float factor) {
    std::vector<float> content;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (!item.box || !item.text) {
            content.push_back(item.box ? item.box->sizeDelta().x : 0.0f);
            continue;
        }
        Text& text = *item.text;
        text.fontSize = item.shrinks ? ShrunkSize(fullSizes_[i], factor) : fullSizes_[i];
        const float letters =
            text.text.empty() ? 0.0f : text.PreferredSize(pixelsPerUnit).x + 2.0f * text.outlineWidth + kSlack;
        content.push_back(item.padding + letters);
    }
    return content;
}

std::vector<float> RowLayout::Widths(const std::vector<float>& content, float closing) const {
    std::vector<float> widths;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const float least = item.keepsMinWidth ? item.minWidth : item.minWidth * (1.0f - closing);
        widths.push_back(item.text ? std::max(least, content[i]) : content[i]);
    }
    return widths;
}

float RowLayout::Used(const std::vector<float>& widths, float closing) const {
    float used = 0.0f;
    bool present[2] = {false, false};
    for (size_t i = 0; i < items.size(); ++i) {
        used += Gap(items[i].gapBefore, items[i].leastGapBefore, closing) + widths[i];
        present[items[i].side == Side::Left ? 0 : 1] = true;
    }
    return used + (present[0] && present[1] ? Gap(middleGap, leastMiddleGap, closing) : 0.0f);
}

float RowLayout::Room() const { return static_cast<RectTransform*>(transform())->rect().width; }

void RowLayout::Place(const std::vector<float>& widths, float closing) {
    float cursor[2] = {0.0f, 0.0f};
    for (size_t i = 0; i < items.size(); ++i) {
        float& at = cursor[items[i].side == Side::Left ? 0 : 1];
        at += Gap(items[i].gapBefore, items[i].leastGapBefore, closing);
        if (items[i].box) PlaceBox(*items[i].box, items[i].side, at, widths[i]);
        at += widths[i];
    }
}

// Each setter lays the box out again: only what changes is set.
void RowLayout::PlaceBox(RectTransform& box, Side side, float at, float width) {
    const float edge = side == Side::Left ? 0.0f : 1.0f;
    if (box.anchorMin().x != edge || box.anchorMax().x != edge)
        box.SetAnchors({edge, box.anchorMin().y}, {edge, box.anchorMax().y});
    if (box.pivot().x != edge) box.SetPivot({edge, box.pivot().y});
    if (box.sizeDelta().x != width) box.SetSizeDelta({width, box.sizeDelta().y});
    const Vector3 p = box.anchoredPosition();
    const float x = side == Side::Left ? at : -at;
    if (p.x != x) box.SetAnchoredPosition({x, p.y, p.z});
}

}  // namespace swish
