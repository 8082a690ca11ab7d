#pragma once
// What the autoplay player can find on the screen: buttons by name and the
// tutorial's press gate.

#include <optional>

#include "platform/math/vector2.h"
#include "vocabulary/object_names.h"

namespace swish {

class GameObject;
class Scene;
class Throw;

inline constexpr const char* kNextButton = vocabulary::NextButton;
inline constexpr const char* kRestartButton = vocabulary::PlayAgainButton;
inline constexpr const char* kAdvertCloseButton = "Advert Close";

// The centre, in screen pixels, of the active, interactable button on the
// object with this name; nothing when there is none.
std::optional<Vector2> PressableButtonCentre(Scene& scene, const char* name);
// The same for an object already found (nothing for nullptr).
std::optional<Vector2> PressableButtonCentre(Scene& scene, GameObject* go);

// True when the first press of this level must land inside the tutorial's circles.
bool FirstPressGate(const Throw& thrower);

}  // namespace swish
