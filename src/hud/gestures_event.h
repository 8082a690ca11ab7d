#pragma once
// src/hud/gestures_event.h: the level's opening: onboarding overlay, header labels, race bar slide-in.
//
// At the level's start the header shows the committed coins, cups and "Level N"
// (in both variants); outside the ranking variant the overlay is shown and the race bars are lifted 500 units out of sight. From
// 0.2 s on, every physics step looks at the gesture hints (which the player's
// thrower shows and hides): once none is visible play has begun, the overlay
// goes and the bars ease home; when a bar is home the behaviour's object goes.

#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class RectTransform;
class Text;

class GesturesEvent : public Behaviour {
public:
    static constexpr float kBarLift = 500.0f;        // layout units the bars wait above their place
    static constexpr float kWatchDelay = 0.2f;       // seconds before the hints are watched
    static constexpr float kSlideRate = 10.0f;       // lerp factor per second of physics time
    static constexpr float kHomeDistance = 0.1f;     // layout units: close enough to be home

    // ----- Scene settings -----
    Ref<GameObject> onboard;                 // the onboarding overlay
    Ref<RectTransform> singleProgress;       // the player-only race bar (may be removed)
    Ref<RectTransform> doubleProgress;       // the two-sided race bar (may be removed)
    std::vector<Ref<GameObject>> childGestures;  // the gesture hints the player's thrower shows and hides
    Ref<Text> money;
    Ref<Text> cup;
    Ref<Text> level;

    // ----- Run-time state -----
    Vector3 singleOldPos;                    // the single bar's home anchored position
    Vector3 doubleOldPos;                    // the double bar's
    bool isPlay = false;                     // no gesture hint is visible
    bool isStart = false;                    // the watching has begun

    void VisitRefs(RefVisitor& v) override { v(onboard, singleProgress, doubleProgress, childGestures, money, cup, level); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void LateStart() { isStart = true; }
    void CheckPlay();
    void LerpProgress();
    // One bar's step home; removes the behaviour's object once it is there.
    void Slide(RectTransform& bar, const Vector3& home);
};

}  // namespace swish
