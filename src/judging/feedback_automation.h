#pragma once
// src/judging/feedback_automation.h: the pop-up that floats in front of the camera after a basket.
//
// The player's judge clones the pop-up template for each basket and calls
// Set_Feedback on the clone (and Set_Combo from the third basket in a row). The
// pop-up is a world-space sprite: it is placed once in front of the camera,
// stays where it was put, and removes itself after two seconds.

#include <memory>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Sprite;
class SpriteRenderer;

class FeedbackAutomation : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<GameObject> combo;                               // the combo badge, inactive in the template
    Ref<SpriteRenderer> numberRenderer;                  // the number inside the badge
    std::vector<std::shared_ptr<Sprite>> feedbackSprites;  // praise pictures, one drawn per basket
    std::vector<std::shared_ptr<Sprite>> numberSprites;    // number pictures by the number shown

    // Places the pop-up `Size` world units in front of the main camera and 0.2
    // below its line of sight, facing the way the camera looks; draws a praise
    // picture; removes the pop-up 2 seconds later.
    void Set_Feedback(float Size);
    // Shows the combo badge with numberSprites[number]; numbers of 15 and more show no badge.
    void Set_Combo(int number);

    void VisitRefs(RefVisitor& v) override { v(combo, numberRenderer); }
};

}  // namespace swish
