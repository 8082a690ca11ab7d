#pragma once
// Settings for a whole subtree of the interface (its own object included):
// alpha multiplies the opacity of every graphic in it (a panel fading in),
// interactable false makes its elements non-interactable, blocksRaycasts false
// lets the pointer pass through its graphics. Nested groups multiply / combine.

#include "platform/scene/behaviour.h"

namespace swish {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace swish
