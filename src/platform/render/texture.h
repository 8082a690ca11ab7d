#pragma once

// A picture the GPU draws from, shared by every material and sprite that shows
// it. The renderer uploads the picture the first time it meets the texture and
// again whenever `version` has moved on since its last upload; `gpuHandle` is its
// cache slot and means nothing to anyone else.
//
// Texture coordinates: u runs left to right across the image, v runs from row 0
// (the top row, v = 0) down to the last row (v = 1). Rows are uploaded in order,
// unflipped, so the mesh generators' uv and the sprites' rects agree with it.
//
// A painted texture knows its size and how to paint itself, and paints the first
// time anyone asks for its picture (the renderer uploading it, a painter that
// builds on it). A run that never draws it never paints it: headless play paints
// nothing at all. Painting is safe from any thread and happens once (until the
// renderer, holding the picture on the GPU, releases the pixels); a painter
// must always give the same picture at the size it promised.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

    // Textures are shared, because materials and sprites hold them: made from a
    // picture at hand…
    static std::shared_ptr<Texture> Create(Image picture, TextureWrap wrapMode = TextureWrap::Clamp,
                                           TextureFilter filterMode = TextureFilter::Linear) {
        return std::make_shared<Texture>(std::move(picture), wrapMode, filterMode);
    }
    // …or painted on first use by `painter`, which gives a width × height picture.
    using Painter = std::function<Image()>;
    static std::shared_ptr<Texture> Painted(int width, int height, Painter painter,
                                            TextureWrap wrapMode = TextureWrap::Clamp,
                                            TextureFilter filterMode = TextureFilter::Linear) {
        auto texture = std::make_shared<Texture>(Image(), wrapMode, filterMode);
        texture->painter_ = std::move(painter);
        texture->paintedWidth_ = width;
        texture->paintedHeight_ = height;
        return texture;
    }

    // The picture itself. For a painted texture it stays empty until picture()
    // has painted it; read picture() unless you made the texture yourself.
    Image image;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;          // a hint: build a mip chain when filtering linearly
    int version = 0;              // bumped by every change of `image`
    mutable unsigned gpuHandle = 0;

    // The picture's size, known before a painted texture has been painted.
    int width() const { return held() ? image.width() : paintedWidth_; }
    int height() const { return held() ? image.height() : paintedHeight_; }
    // Something to show: a picture, or a painter that will make one.
    bool hasPicture() const { return painter_ || !image.empty(); }
    // False while a painter has not run yet (true again after ReleasePicture).
    bool painted() const { return !painter_ || state_.load(std::memory_order_acquire) != kWaiting; }

    // The picture, painting it first if its pixels are not at hand.
    const Image& picture() {
        if (!held()) Paint(/*onlyIfNeverPainted=*/false);
        return image;
    }
    // Paints ahead of need: only a picture never painted yet (one the renderer
    // has already taken and released is not painted again).
    void PaintAhead() {
        if (painter_ && state_.load(std::memory_order_acquire) == kWaiting) Paint(/*onlyIfNeverPainted=*/true);
    }
    // Drops a painted texture's pixels once the renderer holds its own copy; its
    // painter makes them again if anyone asks for them later. Does nothing to a
    // texture made from a picture (nothing could make it again).
    void ReleasePicture() {
        if (!painter_) return;
        std::lock_guard<std::mutex> hold(paintLock_);
        image = Image();
        state_.store(kReleased, std::memory_order_release);
    }

    // Replaces the picture and tells the renderer to upload it again.
    void SetImage(Image picture) {
        image = std::move(picture);
        MarkChanged();
    }
    // Call after painting into `image` in place.
    void MarkChanged() { ++version; }

private:
    enum : int { kWaiting, kHeld, kReleased };
    // The pixels are in `image`: always for a texture made from a picture.
    bool held() const { return !painter_ || state_.load(std::memory_order_acquire) == kHeld; }
    void Paint(bool onlyIfNeverPainted) {
        std::lock_guard<std::mutex> hold(paintLock_);
        const int state = state_.load(std::memory_order_relaxed);
        if (state == kHeld || (onlyIfNeverPainted && state != kWaiting)) return;  // another thread was first
        image = painter_();
        state_.store(kHeld, std::memory_order_release);
    }

    Painter painter_;
    int paintedWidth_ = 0, paintedHeight_ = 0;
    std::mutex paintLock_;
    std::atomic<int> state_{kWaiting};
};

}  // namespace swish
