#include "platform/scene/behaviour.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace swish {

void Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return;
    routine.Resume();
    if (routine.done()) return;
    routines_.push_back(std::move(routine));
    NoteWaiting();
}

void Behaviour::StopAllCoroutines() { routines_.clear(); }

void Behaviour::Invoke(std::function<void()> call, float delay) {
    delayed_.push_back({Time::time() + double(delay) - 1e-6, std::move(call)});
    NoteWaiting();
}

void Behaviour::TakePart(Hook hook) {
    if (!(restingHooks_ & hook)) return;
    restingHooks_ &= ~hook;
    if (gameObject() && gameObject()->scene()) gameObject()->scene()->Relist(this);
}

void Behaviour::NoteWaiting() {
    // Not yet in a scene (or on a template): the scene lists it when it joins.
    if (listedAsWaiting_ || !gameObject()) return;
    if (Scene* s = gameObject()->scene()) s->ListWaiting(this);
}

void Behaviour::RunRoutines(long long frame, double time) {
    if (routines_.empty() && delayed_.empty()) return;  // most behaviours, most frames
    // Routines started while we run are appended and wait for the next frame's step.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].Ready(frame, time)) routines_[i].Resume();
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Routine& r) { return r.done(); }),
                    routines_.end());

    if (delayed_.empty()) return;
    std::vector<DelayedCall> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->dueAt <= time) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) d.call();
}

}  // namespace swish
