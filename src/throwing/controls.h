#pragma once
// A level's control method, stored as a 32-bit integer.

#include <cstdint>

namespace swish {

enum class Controls : std::int32_t {
    Tap = 0,    // a press on a hoop throws at the pressed point, in the frame the pointer goes down
    Slide = 1,  // on release, a slide longer than a tenth of the screen width throws along it
    Both = 2,   // on release, a long slide throws as Slide, a shorter press as a tap where it let go
};

}  // namespace swish
