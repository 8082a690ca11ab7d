/*
 * Turns a button's name or object into the screen point to press, giving nothing at the first
 * check that fails, and works out from the throw, the active scene and the prefs whether the first
 * press is gated.
 */
#include "app/autoplay/screen_targets.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "throwing/throw.h"
#include "vocabulary/stored_keys.h"

namespace swish {

std::optional<Vector2> PressableButtonCentre(Scene& scene, const char* name) {
    return PressableButtonCentre(scene, scene.Find(name));
}

std::optional<Vector2> PressableButtonCentre(Scene& scene, GameObject* go) {
    if (!go) return std::nullopt;
    Button* button = go->GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
    auto* rect = dynamic_cast<RectTransform*>(go->transform());
    if (!rect) return std::nullopt;
    const Rect r = Ui::ScreenRectOf(rect);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Only what the finger would actually hit: the button itself, not a panel over it.
    GameObject* top = Ui::ObjectAt(scene, centre);
    // A child of the button, such as a label, may be the topmost hit and still counts as the
    // button; when nothing is reported at the centre, the point is accepted too.
    if (top && top != go && !top->transform()->IsChildOf(go->transform())) return std::nullopt;
    return centre;
}

bool FirstPressGate(const Throw& thrower) {
    // Controls::Both is not gated, even in scene 1 with Loop at 0.
    return thrower.ControlMethod == Controls::Tap && Scenes::activeSceneIndex() == 1 && Prefs::GetInt(keys::Loop) == 0;
}

}  // namespace swish
