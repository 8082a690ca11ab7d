#pragma once
// A PNG read back into an Image, as a screenshot test looks at what the game
// wrote: rows from the top, RGBA. An empty Image when the file cannot be read.

#include <string>

#include "platform/render/image.h"

namespace swish::testing {

Image ReadPng(const std::string& path);

}  // namespace swish::testing
