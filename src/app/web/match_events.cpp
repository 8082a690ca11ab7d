/*
 * Compares the scene with what was last seen and prints the differences, so a change undone
 * between two calls goes unnoticed. Level and coins come first because they need no thrower in the
 * scene.
 */
#include "app/web/match_events.h"

#include "bot/throw_bot.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "progress/keys.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

void MatchEvents::Watch(Scene& scene) {
    if (scene.buildIndex() != level_) {
        level_ = scene.buildIndex();
        throwing_ = over_ = false;
        playerScore_ = botScore_ = 0;
        if (level_ >= 1) out_ << "swishline: level " << level_ << std::endl;
    }
    const int coins = Prefs::GetInt(keys::Money);
    if (coins != coins_) {
        // The starting -1 marks the first reading, which is remembered without a line: 40 then 50
        // prints only coins 50.
        if (coins_ >= 0) out_ << "swishline: coins " << coins << std::endl;
        coins_ = coins;
    }
    GameObject* controller = scene.Find(vocabulary::BallController);
    const Throw* player = controller ? controller->GetComponent<Throw>() : nullptr;
    if (!player) return;
    // Only the step from unlocked to locked counts, so a lock held over many frames prints one
    // line.
    if (player->throwLock && !throwing_) out_ << "swishline: throw" << std::endl;
    throwing_ = player->throwLock;
    if (player->score != playerScore_) {
        playerScore_ = player->score;
        out_ << "swishline: basket player " << playerScore_ << std::endl;
    }
    GameObject* botController = player->OpponentController.get();
    const ThrowBot* bot =
        botController && botController->activeSelf() ? botController->GetComponent<ThrowBot>() : nullptr;
    if (bot && bot->score != botScore_) {
        botScore_ = bot->score;
        out_ << "swishline: basket bot " << botScore_ << std::endl;
    }
    // over_ holds the line to one per match until the level index changes.
    if (player->FinishGame && !over_) {
        over_ = true;
        out_ << "swishline: match over, winner " << (player->isWin ? "player" : "bot") << std::endl;
    }
}

}  // namespace swish
