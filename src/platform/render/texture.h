#pragma once

// A picture the GPU draws from, shared by every material and sprite that shows
// it. The renderer uploads `image` the first time it meets the texture and again
// whenever `version` has moved on since its last upload; `gpuHandle` is its cache
// slot and means nothing to anyone else.
//
// Texture coordinates: u runs left to right across the image, v runs from row 0
// (the top row, v = 0) down to the last row (v = 1). Rows are uploaded in order,
// unflipped, so the mesh generators' uv and the sprites' rects agree with it.

#include <memory>
#include <utility>

#include "platform/render/image.h"

namespace swish {

// What sampling does outside [0, 1]: tile (ball skins, floor planks) or hold the edge.
enum class TextureWrap { Repeat, Clamp };
// Smooth (pictures, text) or blocky sampling.
enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    Texture() = default;
    explicit Texture(Image picture, TextureWrap wrapMode = TextureWrap::Clamp,
                     TextureFilter filterMode = TextureFilter::Linear)
        : image(std::move(picture)), wrap(wrapMode), filter(filterMode) {}

    // The one way textures are made: shared, because materials and sprites hold them.
    static std::shared_ptr<Texture> Create(Image picture, TextureWrap wrapMode = TextureWrap::Clamp,
                                           TextureFilter filterMode = TextureFilter::Linear) {
        return std::make_shared<Texture>(std::move(picture), wrapMode, filterMode);
    }

    Image image;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;          // a hint: build a mip chain when filtering linearly
    int version = 0;              // bumped by every change of `image`
    mutable unsigned gpuHandle = 0;

    int width() const { return image.width(); }
    int height() const { return image.height(); }

    // Replaces the picture and tells the renderer to upload it again.
    void SetImage(Image picture) {
        image = std::move(picture);
        MarkChanged();
    }
    // Call after painting into `image` in place.
    void MarkChanged() { ++version; }
};

}  // namespace swish
