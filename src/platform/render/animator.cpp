/*
 * Plays named clips, functions called with a time and the animator's game object, on each late
 * update. Triggers and bools set from outside decide in Advance which clips start, loop or end;
 * triggers are then used up, while bools keep their value. With no clip playing or held on by its
 * bool, the animator rests until a trigger is set, a bool is turned on or a clip is added.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace swish {

void Animator::AddTriggerClip(const std::string& name, float duration, Clip clip) {
    clips_.push_back(ClipState{name, std::max(duration, 1e-3f), std::move(clip), false});
    TakePart(kLateUpdate);
}

void Animator::AddBoolClip(const std::string& name, float duration, Clip clip) {
    // The floor on the duration lets the wrapping loop in Advance end: subtracting 0 would never
    // bring the time down.
    clips_.push_back(ClipState{name, std::max(duration, 1e-3f), std::move(clip), true});
    TakePart(kLateUpdate);
}

void Animator::SetTrigger(const std::string& name) {
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
    TakePart(kLateUpdate);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    // Turning a bool off needs no wake-up, since a clip still playing keeps the animator from
    // resting.
    if (value) TakePart(kLateUpdate);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::IsPlaying(const std::string& name) const {
    for (const ClipState& c : clips_)
        if (c.name == name && c.playing) return true;
    return false;
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds) {
    const float dt = std::max(seconds, 0.0f) * speed;
    GameObject& root = *gameObject();
    // Copy the clip's function before calling: a clip may register more clips.
    for (size_t i = 0; i < clips_.size(); ++i) {
        ClipState& c = clips_[i];
        bool starts = false;
        if (c.isBool) {
            starts = GetBool(c.name) && !c.playing;
        } else {
            // Unlike a bool, a trigger restarts its clip from 0 even midway.
            starts = std::find(triggers_.begin(), triggers_.end(), c.name) != triggers_.end();
        }
        float t = 0.0f;
        if (starts) {
            c.playing = true;
            c.time = 0.0f;
        } else if (c.playing) {
            c.time += dt;
            // With duration 0.5, time 0.4 and dt 0.25 the sum is 0.65: a bool still on wraps it to
            // 0.15, otherwise the clip is shown at 0.5 and stops. A bool turned off midway thus
            // lets its round finish.
            if (c.isBool && GetBool(c.name)) {
                while (c.time >= c.duration) c.time -= c.duration;  // the next round
            } else if (c.time >= c.duration) {
                c.time = c.duration;
                c.playing = false;  // shown once more at its end, then done
            }
            t = c.time;
        } else {
            continue;
        }
        Clip clip = c.clip;
        if (clip) clip(t, root);
    }
    triggers_.clear();
    // With nothing playing and nothing to start, the next steps would do
    // nothing: it rests until a trigger, a bool or a clip comes.
    const bool anyWaiting = std::any_of(clips_.begin(), clips_.end(), [this](const ClipState& c) {
        return c.playing || (c.isBool && GetBool(c.name));
    });
    if (!anyWaiting) RestFrom(kLateUpdate);
}

}  // namespace swish
