#pragma once
// src/platform/services/services_canvas.h: builds what the services show: the
// canvas of their own (above every canvas of the game, kept across scene
// changes), the advert card and the settings panel. All art is drawn here.

#include <functional>
#include <memory>
#include <string>

namespace swish {

class GameObject;
class InterstitialCard;
class SettingsPanel;
class Sprite;

class ServicesCanvas {
public:
    // Drawn above the game's canvases.
    static constexpr int kSortingOrder = 1000;

    // A screen-covering canvas in the scene in play that survives scene changes.
    static GameObject* Make(const std::string& name);

    // The advert card on `canvas`; it opens after `delay` seconds (0: at once)
    // and calls `onComplete` when it closes. `art` is the card's picture (made
    // on first use and kept by the caller).
    static InterstitialCard* MakeInterstitial(GameObject* canvas, std::shared_ptr<Sprite>& art,
                                              std::function<void()> onComplete, float delay);

    // The settings panel on `canvas`, showing the given states.
    static SettingsPanel* MakeSettings(GameObject* canvas, bool soundOn, bool hapticsOn,
                                       std::function<void(bool)> onSound,
                                       std::function<void(bool)> onHaptics);

    // The card's picture: a bright court scene inviting to play on.
    static std::shared_ptr<Sprite> PaintCardArt();
};

}  // namespace swish
