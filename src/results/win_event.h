#pragma once
// src/results/win_event.h: the results screen, on the object "Next_UI".
//
// Only the fields the player's thrower reads so far; the results screen's
// sequence joins this class with the results work.

#include <memory>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"

namespace swish {

class WinEvent : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> BallSprites;  // the ball skins, in unlock order; index = skin number
    int targetScore = 0;                               // unlock progress to save under "Score" (0 to 99)
    int unlockBallIndex = 0;                           // the current skin, saved under "Unlock Ball"
};

}  // namespace swish
