#pragma once
// The common part of everything the renderer draws from the scene: mesh,
// skinned mesh, sprite, line and particle renderers.
//
// A drawable joins its scene's RenderRegistry while it lives in the scene
// (templates never do), and is drawn while it is enabled and its object is
// active in the hierarchy. Each frame the renderer asks it to Collect what it
// shows into the frame's RenderList.

#include "platform/scene/behaviour.h"

namespace swish {

class RenderList;

class Drawable : public Behaviour {
public:
    // Among see-through things at about the same distance, a higher order is drawn later (on top).
    int sortingOrder = 0;

    bool visible() const { return isActiveAndEnabled(); }
    // Appends this frame's draw items (and any camera-facing geometry) to `list`.
    virtual void Collect(RenderList& list) = 0;

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace swish
