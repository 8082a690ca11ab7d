#pragma once
// The objects the player model looks for by name (the buttons, the ball
// controller), found once and kept.
//
// A person does not search the whole screen every moment for the Next button;
// the model should not walk every object of the scene every frame either. The
// objects that carry a name are gathered the first time it is asked for, active
// or not; after that only the objects made since are looked at (objects get
// their names when they are made), those destroyed are let go, and a new
// scene starts afresh. The answer is the one the scene's own Find gives: the
// first of them, in creation order, that is active now.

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
    std::uint64_t sceneId_ = 0;     // the scene the lists are of
    std::uint64_t objectsSeen_ = 0;  // how many of its objects had been made when they were last brought up to date
    // A handful of names, looked through in turn (cheaper than hashing each ask).
    struct Named {
        const char* asked;  // the text it was first asked for by
        std::string name;
        std::vector<Ref<GameObject>> objects;  // creation order, active or not
    };
    std::vector<Named> byName_;
};

}  // namespace swish
