#include "scenes/settings_ornament.h"

#include "hud/rotating_menu_asset.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/art/art_library.h"
#include "scenes/ui_kit.h"

namespace swish {

using namespace UiKit;

void AddSettingsOrnament(GameObject& sheet) {
    const ArtLibrary& art = ArtLibrary::Get();
    for (float side : {0.0f, 1.0f}) {
        // Pinned by its middle, level with the title and clear of its letters,
        // so that the ball turns in place.
        const Anchor corner{{side, 1.0f}, {side, 1.0f}};
        RectTransform* ornament = Element(side == 0.0f ? "Ornament Left" : "Ornament Right", sheet.transform(), corner,
                                          {0.5f, 0.5f}, {side == 0.0f ? 95.0f : -95.0f, -110.0f, 0.0f}, {110, 110});
        Picture(*ornament->gameObject(), art.ballMarker)->raycastTarget = false;
        ornament->gameObject()->AddComponent<RotatingMenuAsset>()->runsWhilePaused = true;
    }
}

}  // namespace swish
