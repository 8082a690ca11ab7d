#pragma once
// Small procedural animations a prefab registers in code: a hoop's bend when a
// ball hits its rim, a net's swing after a basket, a coin's spin.
//
// A clip is a function of time (seconds from its start) that writes transforms or
// a mesh deformation under the animator's object, which it receives as `root` (so
// clips survive cloning: they never hold pointers into the prefab). A trigger
// clip plays once from its start each time its trigger is set; a bool clip loops
// while its bool is on and, once it is switched off, finishes the round it is in.
// Clips advance in LateUpdate, after the game's Update has set triggers and bools;
// an animator with nothing playing rests from that pass until a trigger or a
// bool starts something.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace swish {

class GameObject;

class Animator : public Behaviour {
public:
    using Clip = std::function<void(float t, GameObject& root)>;

    float speed = 1.0f;  // multiplies time for every clip

    // Plays `clip` once over `duration` seconds each time trigger `name` is set
    // (setting it again while it plays starts it over).
    void AddTriggerClip(const std::string& name, float duration, Clip clip);
    // Loops `clip` over rounds of `duration` seconds while bool `name` is on.
    void AddBoolClip(const std::string& name, float duration, Clip clip);

    // Raises a trigger; the clips listening start at their next step. A trigger
    // nobody listens to is dropped at that step.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Whether a clip registered under `name` is running.
    bool IsPlaying(const std::string& name) const;

    // Runs every clip `seconds` further (the frame loop calls it with Time::deltaTime).
    // A clip started in this step is shown at t = 0; a finished one last at t = duration.
    void Advance(float seconds);

protected:
    void LateUpdate() override;

private:
    struct ClipState {
        std::string name;
        float duration = 1.0f;
        Clip clip;
        bool isBool = false;
        bool playing = false;
        float time = 0.0f;
    };
    std::vector<ClipState> clips_;
    std::vector<std::string> triggers_;
    std::map<std::string, bool> bools_;
};

}  // namespace swish
