#pragma once
// A row of interface boxes whose widths follow their lettering: a counter pill
// that grows with its number, a label as long as its words.
//
// Each item is a box (a child of the row's own rect) packed from one end of the
// row: items from the left end sit left to right, items from the right end right
// to left, each `gapBefore` layout units after the previous one of its end (the
// first after the row's edge). The row sets a box's horizontal anchor and pivot
// to its end, so a box grows away from that end and whatever the box holds at
// that end (a pill's icon) keeps its place. A box with a text is
//     width = max(minWidth, padding + the text's drawn width)
// (the drawn width counts the outline), one without keeps the width it was built
// with. The two ends keep `middleGap` apart. When the boxes need more room than
// the row has, first the gaps close up, down to `leastGapBefore` and
// `leastMiddleGap`, and the boxes give up the width their minimum keeps beyond
// their text (unless they keep it, as a column does), all by one fraction, only
// as far as needed; only when that is not
// enough is the lettering of every item that `shrinks` made smaller, all by one
// factor: the last resort, so the lettering never shrinks while there is room.
//
// The row lays itself out after the frame's updates (LateUpdate) whenever a text
// or the canvas scale changed, measuring with the real typeface at the canvas
// scale, as the text is drawn. The full font sizes are taken when the row is
// first laid out: set them before. A game that draws nothing (headless) never
// lays it out.
//
//     auto* row = header->gameObject()->AddComponent<RowLayout>();
//     row->Add({.box = coinsPill, .text = coinsValue, .padding = 132, .minWidth = 250});
//     row->Add({.box = gear, .side = RowLayout::Side::Right, .gapBefore = 50});

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace swish {

class RectTransform;
class Text;

class RowLayout : public Behaviour {
public:
    enum class Side { Left, Right };

    struct Item {
        Ref<RectTransform> box{};      // placed and sized by the row
        Ref<Text> text{};              // what the width follows; empty: the box keeps its width
        Side side = Side::Left;
        float gapBefore = 0.0f;        // layout units from the previous box of this end, or from the edge
        float padding = 0.0f;          // the box's width beyond its text's
        float minWidth = 0.0f;         // never narrower than this while there is room
        bool shrinks = true;           // its lettering may be made smaller when the row is full
        float leastGapBefore = -1.0f;  // what gapBefore may close up to when the row is full (< 0: gapBefore)
        bool keepsMinWidth = false;    // a table's column: minWidth holds even when the row is full
    };

    float middleGap = 30.0f;        // room between the two ends' boxes, layout units
    float leastMiddleGap = -1.0f;   // what it may close up to when the row is full (< 0: middleGap)
    std::vector<Item> items;

    // Adds an item and puts its box in its place at once, at the width it was
    // built with: the row reads right before its first layout, and in a game
    // that draws nothing.
    void Add(const Item& item);
    // Lays the row out now, at `pixelsPerUnit` screen pixels per layout unit
    // (the canvas scale); returns the factor the lettering was made smaller by
    // (1: full size).
    float Fit(float pixelsPerUnit);

    void VisitRefs(RefVisitor& v) override {
        for (Item& item : items) v(item.box, item.text);
    }

protected:
    void LateUpdate() override;

private:
    // What each item's box needs for its lettering at `factor` of full size
    // (padding and letters; a box without text: its width as built).
    std::vector<float> Contents(float pixelsPerUnit, float factor);
    // The boxes' widths with their spare width given up by `closing` (0: none,
    // 1: all of it, down to what they need).
    std::vector<float> Widths(const std::vector<float>& content, float closing) const;
    // What the boxes and the gaps take across the row, the gaps closed up by
    // `closing` (0: as set, 1: at their least).
    float Used(const std::vector<float>& widths, float closing) const;
    float Room() const;
    void Place(const std::vector<float>& widths, float closing);
    // Puts one box `at` layout units from its end of the row, `width` wide.
    static void PlaceBox(RectTransform& box, Side side, float at, float width);

    std::vector<int> fullSizes_;        // each item's font size as built (0: no text)
    std::vector<std::string> laidOut_;  // the texts of the last layout
    float laidOutScale_ = 0.0f;         // and the canvas scale
};

}  // namespace swish
