/*
 * Makes and edits pictures held as rows of four bytes a pixel, red, green, blue and alpha, with
 * the colour not multiplied by the alpha. The shape methods each describe their outline as a
 * distance function and hand it to FillShape, which turns distance into edge coverage and mixes
 * the paint in through BlendAt. Scaling and placing pictures goes through premultiplied floats
 * instead, so that clear pixels lend no colour to their neighbours. Resizing, cropping, trimming,
 * tinting, outlining and shadowing leave the source alone and return a new picture. The last two
 * grow the canvas, paint the effect first and then blend the source over it.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cstdlib>

// The browser's pictures are written by stb's writer (with its own deflate:
// zlib is the desktop's); the desktop has a writer of its own (png_writer.cpp).
#if defined(__EMSCRIPTEN__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
#endif

#include "platform/math/mathf.h"

namespace swish {

namespace {

// Values outside 0..1 are clamped, then rounded to the nearest step: 0.5 becomes 127.5 and so 128.
// Rounding, not truncating, lets a byte pass through FromByte and back unchanged.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

float FromByte(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

// Distances of the shapes, p relative to the shape's centre where that applies.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Rounded box of half size (hx, hy) and corner radius r (0 = sharp box).
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // qx and qy measure from the centre of the nearest corner's circle. With hx = hy = 10 and r =
    // 2, the point (10, 0) gives qx = 2, qy = -8 and a distance of 2 + 0 - 2 = 0, on the edge; the
    // centre gives -8 - 2 = -10.
    const float qx = std::fabs(px) - hx + r;
    const float qy = std::fabs(py) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects p onto the line through a and b and holds the result between the ends, so points past
// an end measure to that end. When a equals b, len2 is 0 and h stays 0, which gives the plain
// distance to a.
float SegmentDistance(float px, float py, Vector2 a, Vector2 b) {
    const float pax = px - a.x, pay = py - a.y;
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0.0f ? Mathf::Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

// Signed distance to a polygon: the nearest edge gives the size, the even-odd
// crossing count of a ray towards +x gives the sign.
float PolygonDistance(float px, float py, const std::vector<Vector2>& v) {
    // v must not be empty: v[0] is read at once, and n - 1 would wrap round. FillPolygon turns
    // away lists of fewer than three points.
    const std::size_t n = v.size();
    float best = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float sign = 1.0f;
    // j trails i by one and starts at the last point, so the closing edge is included without
    // repeating the first point in the list.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0.0f ? Mathf::Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        best = std::min(best, bx * bx + by * by);
        // One end of the edge is tested with >= and the other with <, so a ray passing exactly
        // through a corner shared by two edges is not counted twice on its way through.
        const bool c1 = py >= v[i].y;
        const bool c2 = py < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    // best holds a squared distance all through the loop, so one square root at the end is enough.
    return sign * std::sqrt(best);
}

// A premultiplied colour, the form in which pixels are averaged and interpolated.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// p points at four bytes, red first and alpha last. A fully clear red pixel loads as all zeros, so
// averaging it with a white one gives a fainter white, not pink.
Premultiplied LoadPremultiplied(const std::uint8_t* p) {
    const float a = FromByte(p[3]);
    return {FromByte(p[0]) * a, FromByte(p[1]) * a, FromByte(p[2]) * a, a};
}

Color Unpremultiply(const Premultiplied& p) {
    // At zero alpha the colour is unknown and the divisions below would be by zero, so the answer
    // is clear black.
    if (p.a <= 0.0f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    return Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Bilinear sample at source pixel coordinates (u, v) measured between pixel
// centres; callers keep (u, v) inside the picture (texels beyond count as clear).
Premultiplied SampleBilinear(const Image& img, float u, float v) {
    // The fraction past the left or upper texel sets the weights: u = 2.25 takes 0.75 of column 2
    // and 0.25 of column 3.
    const float fu = std::floor(u), fv = std::floor(v);
    const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
    const float tx = u - fu, ty = v - fv;
    Premultiplied out;
    const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
    const int ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int k = 0; k < 4; ++k) {
        // At u = width - 1 the right-hand neighbour lies outside the picture, but its weight is 0,
        // so the border pixel comes through at full strength.
        if (weights[k] <= 0.0f) continue;
        if (xs[k] < 0 || ys[k] < 0 || xs[k] >= img.width() || ys[k] >= img.height()) continue;
        const Premultiplied p = LoadPremultiplied(img.data() + (static_cast<std::size_t>(ys[k]) * img.width() + xs[k]) * 4);
        out.r += p.r * weights[k];
        out.g += p.g * weights[k];
        out.b += p.b * weights[k];
        out.a += p.a * weights[k];
    }
    return out;
}

}  // namespace

// Negative sizes become 0. pixels_ is sized from width_ and height_, so the class must declare
// those two before it, as members are initialised in the order of declaration.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    if (ToByte(fill.r) || ToByte(fill.g) || ToByte(fill.b) || ToByte(fill.a)) Fill(fill);  // the bytes start at 0
}

// Coordinates outside the picture read as clear black, so callers may probe past the edges.
Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color{FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

// Replaces the pixel, alpha included, without mixing; writes outside the picture are ignored.
void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// The bounds-checked way into BlendAt, for callers that haven't clipped their coordinates.
void Image::BlendPixel(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    BlendAt(static_cast<std::size_t>(y) * width_ + x, color, coverage);
}

// Lays the colour over pixel i, where i counts pixels, not bytes, and must already lie inside the
// picture. White at alpha 0.5 over opaque black gives sa = 0.5, keep = 0.5, oa = 1 and a grey of
// 128. Over a clear pixel keep is 0, so the colour is stored undimmed with alpha sa.
void Image::BlendAt(std::size_t i, Color color, float coverage) {
    const float sa = Mathf::Clamp01(color.a) * Mathf::Clamp01(coverage);
    if (sa <= 0.0f) return;
    std::uint8_t* p = &pixels_[i * 4];
    const float da = FromByte(p[3]);
    const float keep = da * (1.0f - sa);
    // oa is at least sa, which is above 0 here, so the divisions below are never by zero.
    const float oa = sa + keep;
    p[0] = ToByte((Mathf::Clamp01(color.r) * sa + FromByte(p[0]) * keep) / oa);
    p[1] = ToByte((Mathf::Clamp01(color.g) * sa + FromByte(p[1]) * keep) / oa);
    p[2] = ToByte((Mathf::Clamp01(color.b) * sa + FromByte(p[2]) * keep) / oa);
    p[3] = ToByte(oa);
}

// Overwrites every pixel, alpha included, with no blending; the colour is converted to bytes once,
// ahead of the loop.
void Image::Fill(Color color) {
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = px[0];
        pixels_[i + 1] = px[1];
        pixels_[i + 2] = px[2];
        pixels_[i + 3] = px[3];
    }
}

// The box only limits which pixels are tried; the shape itself comes from distance, in pixels and
// negative inside. Both functions receive pixel centres in picture coordinates, and paint is asked
// only where some of the shape shows.
void Image::FillShape(float minX, float minY, float maxX, float maxY,
                      const DistanceFunction& distance, const PaintFunction& paint) {
    // One pixel of margin: the smoothing band reaches half a pixel past the edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    // Clipping to the picture here is what keeps the index given to BlendAt in range. A shape
    // wholly outside leaves x1 below x0 or y1 below y0, and nothing is drawn.
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            // The edge is a ramp one pixel wide: distance -0.5 or less covers fully, 0 covers
            // half, 0.5 or more not at all. A rectangle from x = 2 to 5 meets pixel 2 at centre
            // 2.5, distance -0.5, and pixel 1 at distance 0.5, so edges on whole coordinates stay
            // sharp.
            const float coverage = Mathf::Clamp01(0.5f - distance(cx, cy));
            if (coverage <= 0.0f) continue;
            BlendAt(static_cast<std::size_t>(y) * width_ + x, paint(cx, cy), coverage);
        }
    }
}

namespace {
// Wraps a single colour as a paint function, holding its own copy, so that the plain-colour
// overloads share the code of the painted ones.
Image::PaintFunction Solid(Color color) {
    return [color](float, float) { return color; };
}
}  // namespace

void Image::FillRect(float x, float y, float w, float h, Color color) { FillRect(x, y, w, h, Solid(color)); }

void Image::FillRect(float x, float y, float w, float h, const PaintFunction& paint) {
    FillRoundedRect(x, y, w, h, 0.0f, paint);
}

void Image::FillRoundedRect(float x, float y, float w, float h, float radius, Color color) {
    FillRoundedRect(x, y, w, h, radius, Solid(color));
}

void Image::FillRoundedRect(float x, float y, float w, float h, float radius, const PaintFunction& paint) {
    // Besides skipping empty boxes, this keeps the upper limit of the clamp below from going
    // negative, which std::clamp doesn't allow.
    if (w <= 0.0f || h <= 0.0f) return;
    const float hx = w * 0.5f, hy = h * 0.5f;
    const float cx = x + hx, cy = y + hy;
    // The radius can't exceed half the shorter side: a 20 × 10 box asked for radius 50 gets 5 and
    // comes out with half-circle ends.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    FillShape(x, y, x + w, y + h,
              [=](float px, float py) { return RoundedBoxDistance(px - cx, py - cy, hx, hy, r); }, paint);
}

void Image::FillCircle(Vector2 centre, float radius, Color color) { FillCircle(centre, radius, Solid(color)); }

void Image::FillCircle(Vector2 centre, float radius, const PaintFunction& paint) {
    // Without this, a circle of radius 0 would still leave a faint dot, since pixel centres less
    // than half a pixel away get some coverage.
    if (radius <= 0.0f) return;
    const float cx = centre.x, cy = centre.y;
    FillShape(cx - radius, cy - radius, cx + radius, cy + radius,
              [=](float px, float py) { return Length(px - cx, py - cy) - radius; }, paint);
}

void Image::FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color) {
    if (outerRadius <= innerRadius || outerRadius <= 0.0f) return;
    const float cx = centre.x, cy = centre.y;
    FillShape(cx - outerRadius, cy - outerRadius, cx + outerRadius, cy + outerRadius,
              [=](float px, float py) {
                  const float d = Length(px - cx, py - cy);
                  // The larger of the two distances is negative only where both are: inside the
                  // outer circle and outside the inner one. For radii 10 and 6, d = 8 gives
                  // max(-2, -2) = -2, inside, while d = 5 gives max(-5, 1) = 1, in the hole.
                  return std::max(d - outerRadius, innerRadius - d);
              },
              Solid(color));
}

void Image::FillEllipse(Vector2 centre, Vector2 radii, Color color) { FillEllipse(centre, radii, Solid(color)); }

void Image::FillEllipse(Vector2 centre, Vector2 radii, const PaintFunction& paint) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    const float cx = centre.x, cy = centre.y, rx = radii.x, ry = radii.y;
    // First-order distance to an ellipse: the implicit value |p/r| − 1 divided by
    // its gradient's length, exact on the curve, which is where smoothing happens.
    FillShape(cx - rx, cy - ry, cx + rx, cy + ry,
              [=](float px, float py) {
                  const float x = px - cx, y = py - cy;
                  // The gradient's length is k1 / k0, hence the k0 in the result. With radii 10
                  // and 5, the point (12, 0) has k0 = 1.2 and k1 = 0.12, so the distance is 1.2 ×
                  // 0.2 / 0.12 = 2.
                  const float k0 = Length(x / rx, y / ry);
                  const float k1 = Length(x / (rx * rx), y / (ry * ry));
                  // At the exact centre both lengths are 0 and the quotient is undefined; the
                  // shorter radius is the true depth there.
                  if (k1 <= 0.0f) return -std::min(rx, ry);
                  return k0 * (k0 - 1.0f) / k1;
              },
              paint);
}

void Image::FillPolygon(const std::vector<Vector2>& points, Color color) { FillPolygon(points, Solid(color)); }

// The points may run either way round. Where the outline crosses itself, areas enclosed twice come
// out as holes.
void Image::FillPolygon(const std::vector<Vector2>& points, const PaintFunction& paint) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // points is captured by reference, which works because FillShape has finished with the
    // function when it returns.
    FillShape(minX, minY, maxX, maxY, [&points](float px, float py) { return PolygonDistance(px, py, points); },
              paint);
}

// Covers everything within half the thickness of the segment, so both ends are round and reach
// that far past a and b. With a equal to b it draws a dot.
void Image::DrawLine(Vector2 a, Vector2 b, float thickness, Color color) {
    if (thickness <= 0.0f) return;
    const float r = thickness * 0.5f;
    FillShape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
              [=](float px, float py) { return SegmentDistance(px, py, a, b) - r; }, Solid(color));
}

// Angles are in radians, growing from +x towards +y; the ends may come in either order. A sweep of
// more than a full turn is cut to one.
void Image::DrawArc(Vector2 centre, float radius, float from, float to, float thickness, Color color) {
    if (thickness <= 0.0f || radius <= 0.0f) return;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    if (to < from) std::swap(from, to);
    const float sweep = std::min(to - from, kTwoPi);
    const float r = thickness * 0.5f;
    const Vector2 endA{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    const Vector2 endB{centre.x + radius * std::cos(from + sweep), centre.y + radius * std::sin(from + sweep)};
    const float cx = centre.x, cy = centre.y;
    const float reach = radius + r;
    FillShape(cx - reach, cy - reach, cx + reach, cy + reach,
              [=](float px, float py) {
                  float angle = std::atan2(py - cy, px - cx) - from;
                  // fmod keeps the sign of its input, so a turn is added and the remainder taken
                  // again to land in 0 to 2π: -π/2 becomes 3π/2. The comparison with sweep depends
                  // on that range.
                  angle = std::fmod(std::fmod(angle, kTwoPi) + kTwoPi, kTwoPi);
                  if (angle <= sweep) return std::fabs(Length(px - cx, py - cy) - radius) - r;
                  // Past the sweep, the nearer end point decides, which gives the arc round caps.
                  const float da = Length(px - endA.x, py - endA.y);
                  const float db = Length(px - endB.x, py - endB.y);
                  return std::min(da, db) - r;
              },
              Solid(color));
}

void Image::BlendImage(const Image& source, Vector2 topLeft, float scale, Color tint) {
    if (source.empty() || scale <= 0.0f) return;
    // Shrinking: average the source down first so thin strokes don't vanish,
    // then place the result at (nearly) one to one.
    if (scale < 1.0f) {
        // Held at 1 or more, so a strongly shrunk picture still leaves a pixel to place.
        const int w = std::max(1, static_cast<int>(std::lround(source.width() * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(source.height() * scale)));
        const Image small = source.Resized(w, h);
        // Rounding the size leaves a small error: 9 pixels at 0.25 is 2.25, stored as 2, so sx is
        // 1.125 and makes up the rest. 10 pixels give 2.5, stored as 3, and sx of 0.83 is raised
        // to 1. Never passing less than 1 also stops this call from shrinking again.
        const float sx = source.width() * scale / w;  // residual scale, close to 1
        BlendImage(small, topLeft, sx < 1.0f ? 1.0f : sx, tint);
        return;
    }
    // Inside the picture's rectangle, sample with the border pixels held; at the
    // rectangle's edges, blend by the part of each pixel the rectangle covers.
    const float x1 = topLeft.x + source.width() * scale;
    const float y1 = topLeft.y + source.height() * scale;
    const int ix0 = std::max(0, static_cast<int>(std::floor(topLeft.x)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(topLeft.y)));
    // The last column the rectangle touches: a right edge at 7.0 ends with pixel 6, one at 7.25
    // with pixel 7.
    const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) - 1);
    const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) - 1);
    const float maxU = source.width() - 1.0f, maxV = source.height() - 1.0f;
    for (int y = iy0; y <= iy1; ++y) {
        // The height of this row that lies within the rectangle: with the top at 2.25, row 2 gets
        // 3 - 2.25 = 0.75.
        const float coverY = std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), topLeft.y);
        const float v = std::clamp((static_cast<float>(y) + 0.5f - topLeft.y) / scale - 0.5f, 0.0f, maxV);
        for (int x = ix0; x <= ix1; ++x) {
            const float coverX = std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), topLeft.x);
            // Maps the pixel's centre back to the source, where 0 is the centre of the first
            // texel. At scale 2 from x = 0, pixel 0 gives -0.25, held at 0, and pixel 1 gives
            // 0.25. At scale 1 and a whole-number position each pixel meets exactly one texel, so
            // nothing is blurred.
            const float u = std::clamp((static_cast<float>(x) + 0.5f - topLeft.x) / scale - 0.5f, 0.0f, maxU);
            const Premultiplied s = SampleBilinear(source, u, v);
            if (s.a <= 0.0f) continue;
            // BlendAt expects a colour not multiplied by its alpha, so the sample is converted
            // back first.
            BlendAt(static_cast<std::size_t>(y) * width_ + x, Unpremultiply(s) * tint,
                    Mathf::Clamp01(coverX) * Mathf::Clamp01(coverY));
        }
    }
}

Image Image::Resized(int newWidth, int newHeight) const {
    Image out(newWidth, newHeight);
    // Has to come before the divisions below, as a new size of 0 is possible.
    if (out.empty() || empty()) return out;
    const float sx = static_cast<float>(width_) / newWidth;
    const float sy = static_cast<float>(height_) / newHeight;
    // Averaging is used only if neither axis grows; a picture made narrower but taller is
    // interpolated on both. At an unchanged size each pixel averages just itself.
    const bool shrinking = sx >= 1.0f && sy >= 1.0f;
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            Premultiplied acc;
            if (shrinking) {
                // The destination pixel covers [x·sx, (x+1)·sx) × [y·sy, (y+1)·sy) of
                // the source; each source pixel counts by the area it shares.
                const float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
                // Going from 3 columns to 2, sx is 1.5: the first new pixel takes column 0 with
                // weight 1 and column 1 with weight 0.5, then divides by their total. Dividing by
                // what was really summed keeps the brightness right when rounding trims a sliver
                // at the border.
                float total = 0.0f;
                for (int j = static_cast<int>(fy0); j < std::min(height_, static_cast<int>(std::ceil(fy1))); ++j) {
                    const float wy = std::min(fy1, j + 1.0f) - std::max(fy0, static_cast<float>(j));
                    if (wy <= 0.0f) continue;
                    for (int i = static_cast<int>(fx0); i < std::min(width_, static_cast<int>(std::ceil(fx1))); ++i) {
                        const float wx = std::min(fx1, i + 1.0f) - std::max(fx0, static_cast<float>(i));
                        if (wx <= 0.0f) continue;
                        const Premultiplied p = LoadPremultiplied(&pixels_[(static_cast<std::size_t>(j) * width_ + i) * 4]);
                        const float w = wx * wy;
                        acc.r += p.r * w;
                        acc.g += p.g * w;
                        acc.b += p.b * w;
                        acc.a += p.a * w;
                        total += w;
                    }
                }
                if (total > 0.0f) {
                    acc.r /= total;
                    acc.g /= total;
                    acc.b /= total;
                    acc.a /= total;
                }
            } else {
                // Enlarging: interpolate, holding the border pixels at the edges.
                const float u = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, width_ - 1.0f);
                const float v = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, height_ - 1.0f);
                acc = SampleBilinear(*this, u, v);
            }
            out.SetPixel(x, y, Unpremultiply(acc));
        }
    }
    return out;
}

// Whatever lies outside the picture is cut off, not padded. On a picture 10 wide, x = -2 with w =
// 5 keeps columns 0 to 2, so the result is 3 wide and starts at 0, not at -2.
Image Image::Cropped(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + std::max(w, 0), 0, width_), y1 = std::clamp(y + std::max(h, 0), 0, height_);
    Image out(x1 - x0, y1 - y0);
    // Leaves before an element of an empty pixel array is addressed.
    if (out.empty()) return out;
    for (int row = y0; row < y1; ++row)
        std::copy_n(&pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4], static_cast<std::size_t>(x1 - x0) * 4,
                    &out.pixels_[static_cast<std::size_t>(row - y0) * out.width_ * 4]);
    return out;
}

// Finds the smallest box around the pixels whose alpha isn't 0, however faint, and copies it with
// margin extra pixels on each side. Visible columns 3 to 7 with margin 2 give a picture 9 wide
// whose copy starts at column 2.
Image Image::Trimmed(int margin) const {
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // maxX still at -1 means no visible pixel was found, and the result is an empty picture
    // without any margin.
    if (maxX < 0) return Image();
    margin = std::max(margin, 0);
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    Image out(w + 2 * margin, h + 2 * margin);
    for (int row = 0; row < h; ++row)
        std::copy_n(&pixels_[(static_cast<std::size_t>(minY + row) * width_ + minX) * 4], static_cast<std::size_t>(w) * 4,
                    &out.pixels_[(static_cast<std::size_t>(row + margin) * out.width_ + margin) * 4]);
    return out;
}

// Uses the picture as a stencil: every pixel takes the new red, green and blue, and only the old
// alpha, scaled by color.a, survives.
Image Image::Tinted(Color color) const {
    Image out = *this;
    const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
    for (std::size_t i = 0; i < out.pixels_.size(); i += 4) {
        out.pixels_[i] = r;
        out.pixels_[i + 1] = g;
        out.pixels_[i + 2] = b;
        out.pixels_[i + 3] = ToByte(FromByte(out.pixels_[i + 3]) * color.a);
    }
    return out;
}

// The source ends up pad pixels in from the left and top of a larger canvas, so a caller lining
// the two up has to shift by that. A thickness of 0 or less returns a copy of the same size.
Image Image::Outlined(float thickness, Color color) const {
    if (thickness <= 0.0f) return *this;
    // Thickness 2 gives a pad of 3 and a picture 6 pixels wider and taller. The extra pixel makes
    // room for the smoothed outer edge.
    const int pad = static_cast<int>(std::ceil(thickness)) + 1;
    const int w = width_ + 2 * pad, h = height_ + 2 * pad;

    // Distance from each pixel's centre to the shape: a source pixel of alpha a
    // has the shape's edge about (0.5 − a) pixels from its centre, so a pixel p
    // is min over q of |p − q| + 0.5 − a(q) from it. Only the shape's edge pixels
    // can be nearest to a pixel outside, so each of them stamps its distances
    // over the disc it can reach; pixels deep inside just mark themselves.
    std::vector<float> distance(static_cast<std::size_t>(w) * h, 1e9f);
    // A step from a stamping pixel to one it can reach, with its length worked out once for all
    // pixels.
    struct Offset {
        int dx, dy;
        float length;
    };
    std::vector<Offset> offsets;
    // An opaque pixel's distance is the length less 0.5, and coverage ends at thickness + 0.5, so
    // steps longer than thickness + 1 would add nothing.
    const float reach = thickness + 1.0f;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            const float len = Length(static_cast<float>(dx), static_cast<float>(dy));
            if (len <= reach) offsets.push_back({dx, dy, len});
        }
    auto alphaAt = [this](int x, int y) -> std::uint8_t {
        // Outside counts as clear, so opaque pixels on the picture's own border are treated as
        // edge pixels and get an outline.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t a = alphaAt(x, y);
            if (a == 0) continue;
            const std::size_t here = static_cast<std::size_t>(y + pad) * w + (x + pad);
            if (a == 255 && alphaAt(x - 1, y) == 255 && alphaAt(x + 1, y) == 255 && alphaAt(x, y - 1) == 255 &&
                alphaAt(x, y + 1) == 255) {
                // The smallest value any stamp can give, length 0 with bias -0.5, so assigning it
                // loses nothing stamped earlier.
                distance[here] = -0.5f;
                continue;
            }
            const float bias = 0.5f - FromByte(a);
            for (const Offset& o : offsets) {
                // No bounds check is needed: dx and dy stay within pad, and the canvas has pad
                // pixels to spare on every side.
                float& d = distance[static_cast<std::size_t>(y + pad + o.dy) * w + (x + pad + o.dx)];
                d = std::min(d, o.length + bias);
            }
        }
    }
    Image out(w, h);
    for (std::size_t i = 0; i < distance.size(); ++i) {
        // At thickness 2, a pixel 2 away from an opaque one has distance 1.5 and full coverage; 3
        // away it has 2.5 and none. Pixels no stamp reached keep their huge starting distance and
        // stay unpainted.
        const float coverage = Mathf::Clamp01(thickness + 0.5f - distance[i]);
        if (coverage > 0.0f) out.BlendAt(i, color, coverage);
    }
    // Drawn last to lie on top. The outline colour fills the inside as well, so it shows through
    // the source's translucent pixels.
    out.BlendImage(*this, Vector2{static_cast<float>(pad), static_cast<float>(pad)});
    return out;
}

// The offset is rounded to whole pixels, and a softness of 0 or less gives a hard-edged shadow.
// The source sits at (left, top) of the result.
Image Image::WithShadow(Vector2 offset, Color color, float softness) const {
    const int blur = softness > 0.0f ? static_cast<int>(std::ceil(softness)) : 0;
    const int ox = static_cast<int>(std::lround(offset.x));
    const int oy = static_cast<int>(std::lround(offset.y));
    // Each side grows by the blur, and the side the shadow falls on by the offset too: ox = 3 with
    // blur 2 gives left 2 and right 5. With ox = -3 they swap, and x + left + ox below still
    // starts at 2, never under 0.
    const int left = std::max(0, -ox) + blur, right = std::max(0, ox) + blur;
    const int top = std::max(0, -oy) + blur, bottom = std::max(0, oy) + blur;
    const int w = width_ + left + right, h = height_ + top + bottom;

    // The shadow's alpha, shifted, then softened by two box-blur passes per axis
    // (close enough to a Gaussian for a drop shadow).
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            alpha[static_cast<std::size_t>(y + top + oy) * w + (x + left + ox)] =
                FromByte(pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]);
    if (blur > 0) {
        // Two passes spread the shadow by 2r pixels: blur 4 gives r = 2 and a spread of 4, the
        // margin kept above.
        const int r = std::max(1, blur / 2);
        std::vector<float> tmp(alpha.size());
        // Averages alpha along one axis into tmp, then swaps the two. Writing in place would feed
        // already softened values into the next averages.
        auto pass = [&](bool horizontal) {
            const int n = horizontal ? w : h, lines = horizontal ? h : w;
            for (int line = 0; line < lines; ++line) {
                auto at = [&](int i) -> std::size_t {
                    return horizontal ? static_cast<std::size_t>(line) * w + i : static_cast<std::size_t>(i) * w + line;
                };
                for (int i = 0; i < n; ++i) {
                    float sum = 0.0f;
                    for (int k = -r; k <= r; ++k) {
                        const int j = i + k;
                        // Neighbours past the end add nothing, yet the sum is still divided by the
                        // full 2r + 1, so the shadow fades out towards the canvas border.
                        if (j >= 0 && j < n) sum += alpha[at(j)];
                    }
                    tmp[at(i)] = sum / static_cast<float>(2 * r + 1);
                }
            }
            alpha.swap(tmp);
        };
        for (int k = 0; k < 2; ++k) {
            pass(true);
            pass(false);
        }
    }
    Image out(w, h);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] <= 0.0f) continue;
        // BlendAt multiplies this softened alpha by color.a, so a translucent shadow colour
        // lightens the whole shadow.
        out.BlendAt(i, color, alpha[i]);
    }
    out.BlendImage(*this, Vector2{static_cast<float>(left), static_cast<float>(top)});
    return out;
}

#if defined(__EMSCRIPTEN__)
// Returns false for an empty picture or when stb reports failure. The rows are tightly packed, so
// the stride is just width × 4 bytes.
bool WritePng(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    stbi_write_force_png_filter = 2;  // each row against the one above, as on the desktop
    return stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.data(), image.width() * 4) != 0;
}
#endif

}  // namespace swish
