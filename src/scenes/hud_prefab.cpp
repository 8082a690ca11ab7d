#include "scenes/hud_prefab.h"

#include "bot/throw_bot.h"
#include "results/win_event.h"
#include "scenes/art/art_library.h"
#include "throwing/throw.h"

namespace swish {

void BuildLevelHud(const LevelData& level, Throw& thrower, ThrowBot& bot, bool developer) {
    (void)level;
    (void)bot;
    (void)developer;
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* next = GameObject::Create("Next_UI");
    next->AddComponent<WinEvent>()->BallSprites = art.ballSkinSprites;
    next->SetActive(false);
    thrower.Next_UI = next;
    GameObject* restart = GameObject::Create("Restart_UI");
    restart->SetActive(false);
    thrower.Restart_UI = restart;
    for (auto* hint : {&thrower.Gestures_UI, &thrower.Gestures_UI_Tap, &thrower.Gestures_UI_TapFirst}) {
        GameObject* go = GameObject::Create("Gesture Hint");
        go->SetActive(false);
        *hint = go;
    }
}

}  // namespace swish
