#pragma once
// src/hud/progress_bar.h: the race bar at the top of the screen.
//
// The bar is cut into T equal segments, one per basket a side must score to
// finish: the course hoops, plus one for the final hoop when the level has one.
// Each side's marker (a ball icon) and fill glide to the segment boundary of
// that side's score: orange for the player, green for the bot.
//
// Every level carries two copies, the single bar (player only) and the double
// bar (both sides); each removes itself when it is created in a level where it
// does not belong, so exactly one remains. The bar only reads the throwers.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class RectMask2D;
class RectTransform;
class Throw;
class ThrowBot;

class ProgressBar : public Behaviour {
public:
    // ----- Scene settings -----
    bool isDoubleBar = true;             // true: both sides; false: the player's side only
    Ref<GameObject> PlayerController;    // carries the player's Throw
    Ref<GameObject> BotController;       // carries the bot's ThrowBot; active only in levels with a bot
    Ref<GameObject> Seperator;           // template of one separator tick
    Ref<Transform> SeperatorFolder;      // parent of the separator clones
    Ref<RectTransform> orangeBall;       // the player's marker
    Ref<RectTransform> greenBall;        // the bot's marker (double bar)
    Ref<RectTransform> orangeProgress;   // the player's fill, growing from the left
    Ref<RectTransform> greenProgress;    // the bot's fill (double bar)
    Ref<RectMask2D> mask;

    // ----- Run-time state -----
    Ref<Throw> th;
    Ref<ThrowBot> tb;                    // stays empty on the single bar
    Ref<RectTransform> myRect;
    float width = 0.0f;                  // the bar's width, layout units
    float widthScale = 0.0f;             // the width times the bar's own x scale
    float totalSeperator = 0.0f;         // T, the number of segments
    int scorePlayer = 0;                 // the player's score the marker last settled on
    int scoreBot = 0;                    // the same for the bot

    void VisitRefs(RefVisitor& v) override {
        v(PlayerController, BotController, Seperator, SeperatorFolder, orangeBall, greenBall, orangeProgress,
          greenProgress, mask, th, tb, myRect);
    }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void CheckPlayerScore();
    void CheckBotScore();
    // Moves one side's marker and fill a step towards the boundary of score `s`;
    // `settled` takes `s` once the marker is there.
    void Glide(int s, int& settled, RectTransform* ball, RectTransform* progress) const;

    bool leaving_ = false;               // this copy does not belong to the level
};

}  // namespace swish
