#pragma once
// src/judging/match_end.h: the end of a match, the same whichever judge sees
// the last basket.
//
//     if (!player->FinishGame) MatchEnd::Announce(player, audio, /*playerWon=*/true);
//     player->AddPoint();
//     MatchEnd::Finish(player, bot, /*playerWon=*/true);
//
// Announce is what the player sees and hears once: the winner's jingle, the
// results screen after a win or the restart panel after a loss, and the
// publisher's notice. Finish stops both throwers, so that no later ball scores
// for either side; it is safe to repeat.

namespace swish {

class HoopAudio;
class Throw;
class ThrowBot;

namespace MatchEnd {

// The jingle on `audio` (when given), the player's screen for this outcome and
// the publisher's notice of the finished level.
void Announce(Throw* player, HoopAudio* audio, bool playerWon);

// Both throwers (either may be missing) stop; a won match is marked as won.
void Finish(Throw* player, ThrowBot* bot, bool playerWon);

}  // namespace MatchEnd

}  // namespace swish
