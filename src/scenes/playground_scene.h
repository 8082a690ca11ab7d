#pragma once
// The developer playground: a court with a ball to drag and shoot and the
// trajectory preview. Not in the build list, so it never enters the level
// sequence (`swishline --playground`).

#include "platform/scene/scene.h"

namespace swish {

void BuildPlaygroundScene(Scene& scene);

}  // namespace swish
