#pragma once
// src/throwing/test_panel.h: the developer's tuning panel for the player's aiming.
//
// Three sliders change the thrower's capture-zone length, its pull towards the
// aim point (and the floor that pull climbs back from after a miss) and the
// pop-up's size, while the game runs; a label beside each shows the value
// with two decimals. The scene binds Length, Focus and Feed to the sliders'
// value changes and ButtonEvent to the panel's toggle button.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Slider;
class Text;
class Throw;

class TestPanel : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<GameObject> panel;     // shown and hidden by ButtonEvent
    Ref<Slider> length;        // HorizontalHelperLength
    Ref<Slider> focus;         // TargetHorizontalFocus (and horizontalfocusOld)
    Ref<Slider> feed;          // feedbackSize
    Ref<Text> tLength;
    Ref<Text> tFocus;
    Ref<Text> tFeed;

    // ----- Found at start -----
    Ref<Throw> th;

    void Length();
    void Focus();
    void Feed();
    void ButtonEvent();

    void VisitRefs(RefVisitor& v) override { v(panel, length, focus, feed, tLength, tFocus, tFeed, th); }

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace swish
