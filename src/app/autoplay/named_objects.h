#pragma once
// The objects the player model looks for by name (the buttons, the ball
// controller), found once and kept.
//
// A person does not search the whole screen every moment for the Next button;
// the model should not walk every object of the scene every frame either. The
// objects that carry a name are gathered the first time it is asked for, active
// or not, and that list stands until the scene changes, a new object is made
// in it (objects get their names when they are made) or one of them is
// destroyed. The answer is the one the scene's own Find gives: the first of
// them, in creation order, that is active now.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace swish {

class Scene;

class NamedObjects {
public:
    // The first active object with this name in the scene, or nullptr.
    GameObject* Find(Scene& scene, const char* name);

private:
    std::uint64_t sceneStamp_ = 0;  // the scene's stamp when the lists were gathered
    // A handful of names, looked through in turn (cheaper than hashing each ask).
    struct Named {
        const char* asked;  // the text it was first asked for by
        std::string name;
        std::vector<Ref<GameObject>> objects;  // creation order, active or not
        bool gathered = false;
    };
    std::vector<Named> byName_;
};

}  // namespace swish
