#pragma once

// A picture in memory: width × height pixels of 8-bit RGBA (straight, not
// premultiplied alpha), row 0 at the top, rows packed without padding. Every
// texture the game shows is painted into one of these at start-up.
//
// Painting coordinates are in pixels: x to the right, y downwards, (0, 0) the
// top-left corner of the top-left pixel, so pixel (i, j) covers the square
// [i, i+1) × [j, j+1) and is sampled at its centre (i + 0.5, j + 0.5). Shapes are
// drawn through their signed distance (negative inside, in pixels): a pixel's
// coverage is clamp(0.5 − distance, 0, 1), one pixel of smoothing across every
// edge, and the colour is alpha-blended over what is there ("over" operator).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace swish {

class Image {
public:
    // Signed distance in pixels from the point (x, y) to a shape's edge, negative inside.
    using DistanceFunction = std::function<float(float x, float y)>;
    // The colour a shape has at the point (x, y): gradients, patterns.
    using PaintFunction = std::function<Color(float x, float y)>;

    Image() = default;
    // A width × height picture filled with one colour (transparent by default).
    // Negative sizes count as 0.
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // The RGBA bytes, 4 per pixel, row 0 first: what a GL upload or a PNG writer takes.
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // One pixel as a colour in [0, 1]; transparent black outside the picture.
    Color GetPixel(int x, int y) const;
    // Replaces one pixel (no blending); ignored outside the picture.
    void SetPixel(int x, int y, Color color);
    // Blends `color` over one pixel with the given coverage in [0, 1]; ignored outside.
    void BlendPixel(int x, int y, Color color, float coverage = 1.0f);
    // Replaces every pixel.
    void Fill(Color color);

    // --- Shapes, alpha-blended, anti-aliased -------------------------------------

    // Axis-aligned rectangle with its top-left corner at (x, y); fractional edges
    // give partial coverage.
    void FillRect(float x, float y, float w, float h, Color color);
    void FillRect(float x, float y, float w, float h, const PaintFunction& paint);
    // Rectangle whose corners are quarter circles of `radius` pixels.
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color color);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const PaintFunction& paint);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, const PaintFunction& paint);
    // The band between two circles: innerRadius < |p − centre| < outerRadius.
    void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color);
    // Ellipse with half-axes radii.x (horizontal) and radii.y (vertical).
    void FillEllipse(Vector2 centre, Vector2 radii, Color color);
    void FillEllipse(Vector2 centre, Vector2 radii, const PaintFunction& paint);
    // Any simple polygon, convex or not, either winding (even-odd inside test).
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    void FillPolygon(const std::vector<Vector2>& points, const PaintFunction& paint);
    // A thick segment with round ends (a capsule of radius thickness / 2).
    void DrawLine(Vector2 a, Vector2 b, float thickness, Color color);
    // An arc of a circle's outline from angle `from` to `to` (radians, measured
    // from +x towards +y, i.e. clockwise on screen), with round ends.
    void DrawArc(Vector2 centre, float radius, float from, float to, float thickness, Color color);
    // The general form behind every shape above: `distance` is evaluated at the
    // centres of the pixels in the box [minX, maxX] × [minY, maxY] (clipped to the picture).
    void FillShape(float minX, float minY, float maxX, float maxY,
                   const DistanceFunction& distance, const PaintFunction& paint);

    // --- Pictures on pictures ----------------------------------------------------

    // Draws `source` with its top-left corner at `topLeft`, scaled by `scale`,
    // multiplied by `tint`, blended over this picture. Enlarging interpolates
    // bilinearly; shrinking averages the covered source area.
    void BlendImage(const Image& source, Vector2 topLeft, float scale = 1.0f,
                    Color tint = Color::white());
    // A copy resized to newWidth × newHeight (area average when shrinking,
    // bilinear when enlarging; colours weighted by alpha so edges don't darken).
    Image Resized(int newWidth, int newHeight) const;
    // The part of the picture from (x, y), w × h pixels, clipped to the picture.
    Image Cropped(int x, int y, int w, int h) const;
    // Cropped to the smallest rectangle holding every pixel with any alpha, plus
    // `margin` clear pixels around it; an all-clear picture gives an empty one.
    Image Trimmed(int margin = 0) const;
    // Each pixel's colour replaced by `color`, alpha multiplied by color.a: a
    // silhouette, e.g. to tint white text.
    Image Tinted(Color color) const;

    // --- Text decoration ---------------------------------------------------------

    // A copy grown by ceil(thickness) + 1 pixels on every side, with a band of
    // `color` about `thickness` pixels wide around the opaque parts, drawn under
    // them. Corners come out round, which suits the game's lettering.
    Image Outlined(float thickness, Color color) const;
    // A copy grown to make room for a shadow: the silhouette in `color` moved by
    // `offset` pixels (y down) and blurred by about `softness` pixels, under the picture.
    Image WithShadow(Vector2 offset, Color color, float softness = 0.0f) const;

private:
    // Blends a straight-alpha colour over pixel index i with the given coverage.
    void BlendAt(std::size_t i, Color color, float coverage);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Writes the picture as a PNG file; false when the file cannot be written. Used
// by screenshots and by the art debugging tools.
bool WritePng(const Image& image, const std::string& path);

}  // namespace swish
