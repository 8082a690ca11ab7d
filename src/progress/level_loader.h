#pragma once
// src/progress/level_loader.h: a stand-alone loader that opens its own saved
// scene index, "level", three seconds after it starts. It never reads the
// boot's "Level".

#include "platform/scene/behaviour.h"

namespace swish {

class LevelLoader : public Behaviour {
public:
    static constexpr float kLoadDelay = 3.0f;  // seconds from start to the load

    int currentLevel = 1;  // the build index to open (run-time state)

    // Opens scene currentLevel, replacing this one.
    void Load_Scene();

protected:
    void Start() override;
};

}  // namespace swish
