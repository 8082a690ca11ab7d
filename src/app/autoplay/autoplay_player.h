#pragma once
// The player model of autoplay: it looks at the screen as a person would and
// moves the one pointer.
//
// When the ball is ready it aims at the current target hoop as drawn, the
// middle of its ring and net, by the level's control method (a tap; or a
// slide from the ball ending on the hoop; either for Both), with pixel noise and hesitation drawn from its own seeded
// stream: skill 1 is perfect and quick, skill 0 wild and slow. On the results
// screen it presses Next once the button is shown and interactable, on the
// restart panel it restarts, and it closes an advert card.

#include <cstdint>
#include <deque>

#include "app/autoplay/named_objects.h"
#include "platform/input/input.h"
#include "platform/math/random_stream.h"
#include "platform/scene/game_object.h"

namespace swish {

class Scene;
class Throw;

class AutoplayPlayer {
public:
    AutoplayPlayer(float skill, std::uint64_t seed);

    // The pointer for this frame (call once per frame, before the frame runs).
    PointerSample NextSample(Scene& scene);

    int throws() const { return throws_; }

private:
    void Plan(Scene& scene);
    bool PressButtonNamed(Scene& scene, const char* name);
    void PlanThrow(Throw& thrower);
    void QueueTap(Vector2 at);
    void QueueSlide(Vector2 from, Vector2 to);
    Vector2 Noisy(Vector2 p);
    // `to` turned about `from` by the slide's direction error.
    Vector2 Turned(Vector2 from, Vector2 to);
    void Hesitate(int minFrames, int maxFrames);

    float skill_;
    RandomStream random_;
    std::deque<PointerSample> queue_;
    PointerSample last_;
    int throws_ = 0;
    bool impatient_ = false;    // drawn per throw: this one does not wait for the ball or the hoop
    Ref<GameObject> lastBall_;  // the ball of the last throw
    NamedObjects named_;        // what it looks for on the screen
};

}  // namespace swish
