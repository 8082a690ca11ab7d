/*
 * Decodes with a private copy of stb_image and copies the pixels into an Image.
 */
#include "support/engine/png_file.h"

#include <algorithm>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace swish::testing {

Image ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the copy at w * h * 4 bytes, whatever n says.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) return Image();
    Image image(w, h);
    std::copy(pixels, pixels + size_t(w) * size_t(h) * 4, image.data());
    stbi_image_free(pixels);
    return image;
}

}  // namespace swish::testing
