/*
 * Presents a match's outcome to the player and the publisher in one step, and in another sets the
 * flags that mark the throwers as finished.
 */
#include "judging/match_end.h"

#include "bot/throw_bot.h"
#include "hoop/hoop_audio.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/publisher_services.h"
#include "throwing/throw.h"

namespace swish::MatchEnd {

void Announce(Throw* player, HoopAudio* audio, bool playerWon) {
    if (audio) {
        if (playerWon)
            audio->PlayWin();
        else
            audio->PlayLose();
    }
    if (player) {
        GameObject* screen = playerWon ? player->Next_UI.get() : player->Restart_UI.get();
        if (screen) screen->SetActive(true);
    }
    // Sent even when both player and audio are null.
    PublisherServices::current().LevelFinished(Scenes::activeSceneIndex(), playerWon, 0);
}

void Finish(Throw* player, ThrowBot* bot, bool playerWon) {
    if (player) {
        player->FinishGame = true;
        // Set only on a win: a later call with false leaves it true.
        if (playerWon) player->isWin = true;
    }
    if (bot) bot->FinishGame = true;
}

}  // namespace swish::MatchEnd
