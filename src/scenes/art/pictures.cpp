#include "scenes/art/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/font.h"

namespace swish {
namespace Pictures {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// The one dark ink every outline and seam in the game is drawn with.
using palette::kInk;

Color Hex(std::uint32_t rgb) { return Color::FromHex(rgb); }

Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

float SmoothStep(float edge0, float edge1, float x) {
    return Mathf::SmoothStep(0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
}

// A star polygon: `points` tips at outerRadius, notches at innerRadius, the first
// tip at `rotation` radians (0 = right, clockwise on screen as y grows down).
std::vector<Vector2> StarPoints(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation + kPi * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        v.push_back(Vector2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return v;
}

// A five-pointed star with its top tip straight up.
std::vector<Vector2> FivePointStar(Vector2 centre, float radius) {
    return StarPoints(centre, radius, radius * 0.42f, 5, -kPi * 0.5f);
}

// --- Noise for the skins' textures (deterministic, no global state) -----------

float Hash(int x, int y, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in [0, 1] over 3D space, about one feature per unit.
float ValueNoise(Vector3 p) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    auto fade = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
    float result = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
        const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
        result += w * Hash(ix + dx, iy + dy, iz + dz);
    }
    return result;
}

// A few octaves of noise, in [0, 1].
float Fbm(Vector3 p, int octaves) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(p);
        total += amplitude;
        p = p * 2.03f + Vector3{5.2f, 1.3f, 7.7f};
        amplitude *= 0.5f;
    }
    return sum / total;
}

// --- Ball skins ----------------------------------------------------------------

using SpherePattern = std::function<Color(Vector3)>;

// Paints an equirectangular skin from a pattern over the unit sphere. The
// mapping matches MeshGen::UvSphere: u = φ / 2π, v = θ / π, direction
// (sin θ cos φ, cos θ, sin θ sin φ). Each pixel first takes 2 × 2 samples; only
// where they disagree (an edge runs through it) does it take samples × samples
// of them for a smooth seam, which keeps flat areas cheap.
Image PaintSphere(const SpherePattern& pattern, int samples) {
    auto at = [&pattern](int x, int y, float fx, float fy) {
        const float phi = kTwoPi * (x + fx) / kBallSkinWidth, theta = kPi * (y + fy) / kBallSkinHeight;
        return pattern(Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
    };
    Image img(kBallSkinWidth, kBallSkinHeight);
    for (int y = 0; y < kBallSkinHeight; ++y) {
        for (int x = 0; x < kBallSkinWidth; ++x) {
            const Color quick[4] = {at(x, y, 0.25f, 0.25f), at(x, y, 0.75f, 0.25f), at(x, y, 0.25f, 0.75f),
                                    at(x, y, 0.75f, 0.75f)};
            float spread = 0.0f;
            for (const Color& q : quick)
                spread = std::max({spread, std::fabs(q.r - quick[0].r), std::fabs(q.g - quick[0].g),
                                   std::fabs(q.b - quick[0].b)});
            Color c = (quick[0] + quick[1] + quick[2] + quick[3]) / 4.0f;
            if (spread > 0.08f && samples > 2) {
                Color sum{0.0f, 0.0f, 0.0f, 0.0f};
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                        sum = sum + at(x, y, (sx + 0.5f) / samples, (sy + 0.5f) / samples);
                c = sum / static_cast<float>(samples * samples);
            }
            c.a = 1.0f;
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

// Angle in radians between unit direction d and the great circle with unit normal n.
float GreatCircleAngle(Vector3 d, Vector3 n) { return std::asin(std::min(1.0f, std::fabs(Vector3::Dot(d, n)))); }

// Angle between d and the small circle of angular radius `radius` around unit axis a.
float SmallCircleAngle(Vector3 d, Vector3 a, float radius) {
    return std::fabs(std::acos(std::clamp(Vector3::Dot(d, a), -1.0f, 1.0f)) - radius);
}

Color ClassicSkin(Vector3 d) {
    // Two great circles at right angles and, on either side, a curved seam round
    // the x axis: the eight panels of a real ball.
    constexpr float kSeam = 0.045f;  // half width, radians
    const float seam = std::min({GreatCircleAngle(d, Vector3::right()), GreatCircleAngle(d, Vector3::up()),
                                 SmallCircleAngle(d, Vector3::right(), 0.78f),
                                 SmallCircleAngle(d, Vector3::left(), 0.78f)});
    if (seam < kSeam) return Hex(0x2A1A14);
    // Pebbled leather: a faint grain so the ball's spin is visible.
    const float grain = ValueNoise(d * 40.0f);
    return Mix(Hex(0xF47B20), Hex(0xE2661A), grain * 0.35f);
}

Color BeachSkin(Vector3 d) {
    if (std::fabs(d.y) > 0.93f) return Hex(0xFFFFFF);          // the caps at the poles
    if (std::fabs(d.y) > 0.90f) return Hex(0xE9ECF5);          // a thin rim round each cap
    static const std::array<Color, 6> kPanels = {Hex(0xF23A3A), Hex(0xFFFFFF), Hex(0x2F7BFF),
                                                 Hex(0xFFFFFF), Hex(0xFFD21F), Hex(0xFFFFFF)};
    float phi = std::atan2(d.z, d.x);
    if (phi < 0.0f) phi += kTwoPi;
    const int panel = std::min(5, static_cast<int>(phi / (kTwoPi / 6.0f)));
    return kPanels[panel];
}

Color TennisSkin(Vector3 d) {
    // The seam winds round the ball as latitude = A·sin 2φ; the distance to it is
    // the implicit value over its gradient, in radians.
    constexpr float kAmplitude = 0.72f;
    constexpr float kSeam = 0.05f;
    const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float phi = std::atan2(d.z, d.x);
    const float cosLat = std::max(0.05f, std::cos(lat));
    const float f = lat - kAmplitude * std::sin(2.0f * phi);
    const float grad = std::sqrt(1.0f + std::pow(2.0f * kAmplitude * std::cos(2.0f * phi) / cosLat, 2.0f));
    // First-order distance is only good near the curve; far from it (near the
    // poles, where the gradient blows up) it would draw specks.
    if (std::fabs(f) < 0.3f && std::fabs(f) / grad < kSeam) return Hex(0xFBFBF2);
    const float fuzz = ValueNoise(d * 55.0f);
    return Mix(Hex(0xD6EE3C), Hex(0xC2DC2A), fuzz * 0.5f);
}

Color GalaxySkin(Vector3 d) {
    // Deep violet space, nebula clouds in pink and cyan, and stars: points kept
    // where a fine noise cell happens to be bright.
    const float cloud = Fbm(d * 2.2f, 4);
    Color c = Mix(Hex(0x1B0B4A), Hex(0x4B1E9E), SmoothStep(0.3f, 0.7f, cloud));
    const float pink = SmoothStep(0.58f, 0.78f, Fbm(d * 3.1f + Vector3{9.0f, 2.0f, 4.0f}, 4));
    const float cyan = SmoothStep(0.62f, 0.82f, Fbm(d * 2.7f + Vector3{1.0f, 7.0f, 3.0f}, 4));
    c = Mix(c, Hex(0xFF4FC8), pink * 0.9f);
    c = Mix(c, Hex(0x3EE0FF), cyan * 0.8f);
    // Stars: the nearest lattice point of a fine grid, drawn as a small dot when
    // that cell's hash says so.
    const Vector3 p = d * 18.0f;
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float h = Hash(ix, iy, iz);
    if (h > 0.88f) {
        const Vector3 centre{fx + Hash(ix, iz, iy), fy + Hash(iy, ix, iz), fz + Hash(iz, iy, ix)};
        const Vector3 onSphere = centre.normalized() * 18.0f;
        const float dist = (p - onSphere).magnitude();
        const float size = 0.2f + 0.3f * Hash(iz, ix, iy);
        if (dist < size) return Hex(0xFFFFFF);
        if (dist < size * 2.2f) c = Mix(c, Hex(0xFFF6C8), 0.45f);
    }
    return c;
}

Color FireSkin(Vector3 d) {
    // Flames licking up from the bottom pole: their height wavers with longitude
    // and noise; yellow at the roots, orange tongues, a red sky above.
    const float phi = std::atan2(d.z, d.x);
    const float depth = (1.0f - d.y) * 0.5f;  // 0 at the top pole, 1 at the bottom
    const float wobble = 0.5f + 0.5f * std::sin(7.0f * phi + 2.0f * std::sin(3.0f * phi));
    const float n = Fbm(d * 3.0f, 3);
    const float heat = depth + 0.28f * wobble + 0.35f * (n - 0.5f);
    if (heat > 0.98f) return Hex(0xFFF07A);
    if (heat > 0.80f) return Hex(0xFFC21F);
    if (heat > 0.60f) return Hex(0xFF7A1A);
    // Above the flames the red deepens towards the top, by depth alone so the
    // flames' stripes don't gather into a star at the pole.
    return Mix(Hex(0xE3262B), Hex(0xB3122E), SmoothStep(0.5f, 0.05f, depth + 0.15f * (n - 0.5f)));
}

// The 12 pentagon centres (icosahedron vertices) and 20 hexagon centres
// (icosahedron faces) of a truncated icosahedron, as unit vectors.
const std::vector<Vector3>& SoccerCentres() {
    static const std::vector<Vector3> centres = [] {
        const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;  // the golden ratio
        std::vector<Vector3> v;
        for (float a : {-1.0f, 1.0f})
            for (float b : {-g, g}) {
                v.push_back(Vector3{0.0f, a, b}.normalized());
                v.push_back(Vector3{a, b, 0.0f}.normalized());
                v.push_back(Vector3{b, 0.0f, a}.normalized());
            }
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f})
                for (float c : {-1.0f, 1.0f}) v.push_back(Vector3{a, b, c}.normalized());
        for (float a : {-g, g})
            for (float b : {-1.0f / g, 1.0f / g}) {
                v.push_back(Vector3{0.0f, a, b}.normalized());
                v.push_back(Vector3{a, b, 0.0f}.normalized());
                v.push_back(Vector3{b, 0.0f, a}.normalized());
            }
        return v;
    }();
    return centres;
}

Color SoccerSkin(Vector3 d) {
    // The ball is the truncated icosahedron blown up: a direction belongs to the
    // face whose plane its ray meets first, at distance faceDistance / cos. The
    // pentagons' planes lie farther out than the hexagons' (2.327 against 2.267
    // for unit edges), which is what keeps the pentagons small. A seam runs where
    // the two nearest planes are met almost together. The first 12 are pentagons.
    constexpr float kPentagon = 2.3274f, kHexagon = 2.2673f;
    const std::vector<Vector3>& centres = SoccerCentres();
    float nearest = 1e9f, second = 1e9f;
    int nearestIndex = 0;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        const float c = Vector3::Dot(d, centres[i]);
        if (c <= 0.0f) continue;
        const float t = (i < 12 ? kPentagon : kHexagon) / c;
        if (t < nearest) {
            second = nearest;
            nearest = t;
            nearestIndex = i;
        } else if (t < second) {
            second = t;
        }
    }
    if (second / nearest - 1.0f < 0.018f) return Hex(0x9AA6BF);
    return nearestIndex < 12 ? Hex(0x1F4FD6) : Hex(0xFFFFFF);
}

Color WatermelonSkin(Vector3 d) {
    // Dark wavy stripes from pole to pole on a light green rind.
    const float phi = std::atan2(d.z, d.x);
    const float wave = 0.18f * std::sin(9.0f * d.y + 3.0f * phi) + 0.12f * (Fbm(d * 4.0f, 2) - 0.5f);
    const float stripe = std::sin(10.0f * phi + wave * 6.0f);
    if (std::fabs(d.y) > 0.985f) return Hex(0x8FD14F);
    return stripe > 0.15f ? Hex(0x1E7B34) : Hex(0x7CCB4A);
}

Color RainbowSkin(Vector3 d) {
    // Seven bands of latitude, red at the top.
    static const std::array<Color, 7> kBands = {Hex(0xFF3B3B), Hex(0xFF8A1F), Hex(0xFFD526), Hex(0x38D15A),
                                                Hex(0x1FB7FF), Hex(0x3F5BFF), Hex(0xA147FF)};
    const float t = std::acos(std::clamp(d.y, -1.0f, 1.0f)) / kPi;  // 0 at the top pole
    return kBands[std::min(6, static_cast<int>(t * 7.0f))];
}

struct Skin {
    const char* name;
    Color (*pattern)(Vector3);
    int samples;  // per pixel along each axis
};

constexpr std::array<Skin, 8> kSkins = {{
    {"Classic", ClassicSkin, 4},
    {"Beach", BeachSkin, 4},
    {"Tennis", TennisSkin, 4},
    {"Galaxy", GalaxySkin, 2},
    {"Fire", FireSkin, 3},
    {"Soccer", SoccerSkin, 4},
    {"Watermelon", WatermelonSkin, 3},
    {"Rainbow", RainbowSkin, 4},
}};

// --- Flags ---------------------------------------------------------------------

constexpr float kFlagW = static_cast<float>(kFlagWidth);
constexpr float kFlagH = static_cast<float>(kFlagHeight);
constexpr float kFlagCorner = 10.0f;  // pixels

// Three equal bands, across (vertical stripes) or down (horizontal ones).
Image Tricolour(Color a, Color b, Color c, bool vertical) {
    Image img(kFlagWidth, kFlagHeight, a);
    if (vertical) {
        img.FillRect(kFlagW / 3.0f, 0, kFlagW / 3.0f, kFlagH, b);
        img.FillRect(2.0f * kFlagW / 3.0f, 0, kFlagW / 3.0f, kFlagH, c);
    } else {
        img.FillRect(0, kFlagH / 3.0f, kFlagW, kFlagH / 3.0f, b);
        img.FillRect(0, 2.0f * kFlagH / 3.0f, kFlagW, kFlagH / 3.0f, c);
    }
    return img;
}

Image Brazil() {
    Image img(kFlagWidth, kFlagHeight, Hex(0x009B3A));
    const float mx = kFlagW * 0.085f, my = kFlagH * 0.12f;
    img.FillPolygon({{kFlagW * 0.5f, my}, {kFlagW - mx, kFlagH * 0.5f}, {kFlagW * 0.5f, kFlagH - my}, {mx, kFlagH * 0.5f}},
                    Hex(0xFEDF00));
    const Vector2 c{kFlagW * 0.5f, kFlagH * 0.5f};
    const float r = kFlagH * 0.25f;
    img.FillCircle(c, r, Hex(0x002776));
    // The white band: part of a large circle below and left of the globe, drawn
    // only inside the globe.
    const Vector2 arcCentre{c.x - r * 0.5f, c.y + r * 2.4f};
    const float arcRadius = std::hypot(c.x - arcCentre.x, c.y - arcCentre.y) + r * 0.05f;
    const float band = r * 0.13f;
    img.FillShape(c.x - r, c.y - r, c.x + r, c.y + r,
                  [=](float x, float y) {
                      const float inGlobe = std::hypot(x - c.x, y - c.y) - r;
                      const float inBand = std::fabs(std::hypot(x - arcCentre.x, y - arcCentre.y) - arcRadius) - band;
                      return std::max(inGlobe, inBand);
                  },
                  [](float, float) { return Color::white(); });
    // A sprinkle of stars under the band.
    const Vector2 stars[] = {{-0.45f, 0.35f}, {-0.1f, 0.55f}, {0.25f, 0.42f}, {0.5f, 0.2f},
                             {0.05f, 0.25f},  {-0.3f, 0.65f}, {0.35f, 0.7f}};
    for (const Vector2& s : stars) img.FillCircle(Vector2{c.x + s.x * r, c.y + s.y * r}, r * 0.055f, Color::white());
    return img;
}

Image Japan() {
    Image img(kFlagWidth, kFlagHeight, Hex(0xFFFFFF));
    img.FillCircle(Vector2{kFlagW * 0.5f, kFlagH * 0.5f}, kFlagH * 0.3f, Hex(0xBC002D));
    return img;
}

Image Spain() {
    Image img(kFlagWidth, kFlagHeight, Hex(0xAA151B));
    img.FillRect(0, kFlagH * 0.25f, kFlagW, kFlagH * 0.5f, Hex(0xF1BF00));
    // The arms, reduced to what reads at this size: a crowned, quartered shield
    // between two pillars, towards the hoist.
    const Color red = Hex(0xC60B1E), gold = Hex(0xD9A400), cream = Hex(0xF6EEDC), grey = Hex(0xB9B4A8);
    const float sx = kFlagW * 0.28f, sy = kFlagH * 0.53f, w = kFlagH * 0.17f, h = kFlagH * 0.2f;
    for (float px : {sx - w * 0.95f, sx + w * 0.95f}) {
        img.FillRect(px - w * 0.1f, sy - h * 0.4f, w * 0.2f, h * 0.85f, grey);
        img.FillRect(px - w * 0.16f, sy - h * 0.48f, w * 0.32f, h * 0.1f, gold);
        img.FillRect(px - w * 0.16f, sy + h * 0.42f, w * 0.32f, h * 0.1f, gold);
    }
    // The shield: square top, round bottom, with a thin dark edge.
    auto shield = [&](float grow, Color c) {
        img.FillRect(sx - w * 0.5f - grow, sy - h * 0.5f - grow, w + 2 * grow, h * 0.5f + grow, c);
        img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.5f + grow, h * 0.5f + grow}, c);
    };
    shield(1.2f, Hex(0x7A1010));
    shield(0.0f, cream);
    img.FillRect(sx - w * 0.5f, sy - h * 0.5f, w * 0.5f, h * 0.5f, red);
    img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.5f, h * 0.5f}, [=](float x, float y) {
        if (y < sy) return x < sx ? red : cream;
        if (x < sx) return static_cast<int>((x - (sx - w * 0.5f)) / (w * 0.125f)) % 2 == 0 ? gold : red;
        return red;
    });
    img.FillEllipse(Vector2{sx, sy}, Vector2{w * 0.13f, h * 0.12f}, Hex(0x2A56B8));  // the centre
    // The crown above.
    img.FillRoundedRect(sx - w * 0.45f, sy - h * 0.78f, w * 0.9f, h * 0.22f, h * 0.05f, gold);
    for (float k : {-0.3f, 0.0f, 0.3f}) img.FillCircle(Vector2{sx + w * k, sy - h * 0.82f}, h * 0.07f, gold);
    return img;
}

Image Turkey() {
    const Color red = Hex(0xE30A17);
    Image img(kFlagWidth, kFlagHeight, red);
    const float g = kFlagH;
    const Vector2 outer{g * 0.5f, g * 0.5f}, inner{g * 0.5625f, g * 0.5f};
    img.FillCircle(outer, g * 0.25f, Color::white());
    img.FillCircle(inner, g * 0.2f, red);
    // The star, one tip towards the crescent.
    img.FillPolygon(StarPoints(Vector2{g * 0.86f, g * 0.5f}, g * 0.125f, g * 0.05f, 5, kPi), Color::white());
    return img;
}

Image UnitedKingdom() {
    const Color blue = Hex(0x012169), red = Hex(0xC8102E);
    Image img(kFlagWidth, kFlagHeight, blue);
    const float u = kFlagH / 30.0f;  // the flag's construction unit
    const Vector2 c{kFlagW * 0.5f, kFlagH * 0.5f};
    const Vector2 corners[4] = {{0, 0}, {kFlagW, 0}, {kFlagW, kFlagH}, {0, kFlagH}};
    // White saltire, 6 units wide.
    img.DrawLine(corners[0], corners[2], 6.0f * u, Color::white());
    img.DrawLine(corners[1], corners[3], 6.0f * u, Color::white());
    // Red saltire, 2 units, counterchanged: on the hoist half it lies below each
    // diagonal, on the fly half above, touching the diagonal's centre line.
    for (const Vector2& k : corners) {
        const Vector2 along = (k - c).normalized();
        Vector2 side{-along.y, along.x};
        const bool hoist = k.x < c.x;
        if ((hoist && side.y < 0.0f) || (!hoist && side.y > 0.0f)) side = -side;
        const Vector2 e = along * (3.0f * u);  // run past the corner so nothing is left unpainted
        img.FillPolygon({c, k + e, k + e + side * (2.0f * u), c + side * (2.0f * u)}, red);
    }
    // White cross 10 units wide, red cross 6 units on it.
    img.FillRect(0, c.y - 5.0f * u, kFlagW, 10.0f * u, Color::white());
    img.FillRect(c.x - 5.0f * u, 0, 10.0f * u, kFlagH, Color::white());
    img.FillRect(0, c.y - 3.0f * u, kFlagW, 6.0f * u, red);
    img.FillRect(c.x - 3.0f * u, 0, 6.0f * u, kFlagH, red);
    return img;
}

Image UnitedStates() {
    const Color red = Hex(0xB22234);
    Image img(kFlagWidth, kFlagHeight, Color::white());
    const float stripe = kFlagH / 13.0f;
    for (int i = 0; i < 13; i += 2) img.FillRect(0, i * stripe, kFlagW, stripe, red);
    const float cw = kFlagW * 0.4f, ch = stripe * 7.0f;
    img.FillRect(0, 0, cw, ch, Hex(0x3C3B6E));
    // Fifty stars in nine rows of six and five.
    const float radius = kFlagH * 0.0308f * 1.15f;  // a touch larger than true, to read when small
    for (int row = 0; row < 9; ++row) {
        const int count = row % 2 == 0 ? 6 : 5;
        for (int j = 0; j < count; ++j) {
            const float x = cw * static_cast<float>(row % 2 == 0 ? 2 * j + 1 : 2 * j + 2) / 12.0f;
            const float y = ch * static_cast<float>(row + 1) / 10.0f;
            img.FillPolygon(FivePointStar(Vector2{x, y}, radius), Color::white());
        }
    }
    return img;
}

// Rounds the corners of a full-rectangle flag and darkens its rim a little.
Image FinishFlag(const Image& flat) {
    Image mask(flat.width(), flat.height());
    mask.FillRoundedRect(0, 0, static_cast<float>(flat.width()), static_cast<float>(flat.height()), kFlagCorner,
                         Color::white());
    Image out(flat.width(), flat.height());
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x) {
            Color c = flat.GetPixel(x, y);
            c.a *= mask.GetPixel(x, y).a;
            out.SetPixel(x, y, c);
        }
    // The rim: a thin rounded ring of ink, faint, just inside the edge.
    const float w = static_cast<float>(flat.width()), h = static_cast<float>(flat.height());
    out.FillShape(0, 0, w, h,
                  [=](float x, float y) {
                      const float qx = std::fabs(x - w * 0.5f) - w * 0.5f + kFlagCorner;
                      const float qy = std::fabs(y - h * 0.5f) - h * 0.5f + kFlagCorner;
                      const float box = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                        std::min(std::max(qx, qy), 0.0f) - kFlagCorner;
                      return std::fabs(box + 1.5f) - 1.5f;  // a band 3 px wide inside the edge
                  },
                  [](float, float) { return WithAlpha(kInk, 0.22f); });
    return out;
}

// A flat basketball drawn into a square: orange disc, ink seams. `seam` is the
// seam width in pixels.
void DrawFlatBall(Image& img, Vector2 c, float r, Color body, Color seamColour, float seam) {
    img.FillCircle(c, r, body);
    // Seams clipped to the ball: vertical and horizontal lines, and two side arcs.
    const float half = seam * 0.5f;
    const float arcR = r * 0.95f;
    const float arcOffset = r * 1.38f;
    img.FillShape(c.x - r, c.y - r, c.x + r, c.y + r,
                  [=](float x, float y) {
                      const float inside = std::hypot(x - c.x, y - c.y) - (r - 0.5f);
                      const float lines = std::min(std::fabs(x - c.x), std::fabs(y - c.y));
                      const float left = std::fabs(std::hypot(x - (c.x - arcOffset), y - c.y) - arcR);
                      const float right = std::fabs(std::hypot(x - (c.x + arcOffset), y - c.y) - arcR);
                      return std::max(inside, std::min({lines, left, right}) - half);
                  },
                  [seamColour](float, float) { return seamColour; });
}

// --- Icons ---------------------------------------------------------------------

// Icons are painted on an inner canvas and then outlined in ink; the outline's
// width and the canvas that leaves for a `size` square.
float IconOutline(int size) { return std::max(2.0f, size * 0.045f); }

int IconCanvas(int size) { return size - 2 * (static_cast<int>(std::ceil(IconOutline(size))) + 1); }

Image OutlineIcon(const Image& canvas, int size) {
    Image out = canvas.Outlined(IconOutline(size), kInk);
    if (out.width() != size || out.height() != size) out = out.Resized(size, size);
    return out;
}

// Vertical gradient paint between y0 (colour a) and y1 (colour b).
Image::PaintFunction Gradient(float y0, float y1, Color a, Color b) {
    return [=](float, float y) { return Mix(a, b, (y - y0) / (y1 - y0)); };
}

// --- Words ---------------------------------------------------------------------

struct PraiseStyle {
    const char* text;
    std::uint32_t top, bottom;
};

constexpr std::array<PraiseStyle, 5> kPraise = {{
    {"Nice!", 0xC8FF6A, 0x25C24A},
    {"Great!", 0x8FEBFF, 0x1A7BFF},
    {"Perfect!", 0xFFF56A, 0xFF9A00},
    {"Swish!", 0xFFA8EE, 0xFF2E97},
    {"Awesome!", 0xFFC06A, 0xFF3434},
}};

// Colours of the combo badge steps, from x0 upwards.
constexpr std::array<std::uint32_t, 15> kComboColours = {
    0x8A94B0, 0x4FB3FF, 0x2F8CFF, 0x22C7A9, 0x2FCB55, 0x8BD92F, 0xFFD21F, 0xFFAE1F,
    0xFF7F1F, 0xFF4F3A, 0xFF2E6E, 0xE62EB0, 0xB43CFF, 0x7A4DFF, 0xFFC83D,
};

}  // namespace

// --- Ball skins --------------------------------------------------------------------

int BallSkinCount() { return static_cast<int>(kSkins.size()); }

std::string BallSkinName(int index) {
    if (index < 0 || index >= BallSkinCount()) return "";
    return kSkins[index].name;
}

Image BallSkin(int index) {
    if (index < 0 || index >= BallSkinCount()) index = 0;
    return PaintSphere(kSkins[index].pattern, kSkins[index].samples);
}

// --- Flags -----------------------------------------------------------------------

int FlagCount() { return kFlagCount; }

std::string CountryName(int index) {
    static const std::array<const char*, kFlagCount> kNames = {
        "Belgium", "Brazil", "Germany", "Japan", "France", "Netherlands", "Spain", "Turkey", "United Kingdom",
        "United States"};
    if (index < 0 || index >= kFlagCount) return "";
    return kNames[index];
}

Image Flag(Country country) { return Flag(static_cast<int>(country)); }

Image Flag(int index) {
    if (index < 0 || index >= kFlagCount) return NeutralFlag();
    Image flat;
    switch (static_cast<Country>(index)) {
        case Country::Belgium: flat = Tricolour(Hex(0x1A1A1A), Hex(0xFDDA24), Hex(0xEF3340), true); break;
        case Country::Brazil: flat = Brazil(); break;
        case Country::Germany: flat = Tricolour(Hex(0x1A1A1A), Hex(0xDD0000), Hex(0xFFCE00), false); break;
        case Country::Japan: flat = Japan(); break;
        case Country::France: flat = Tricolour(Hex(0x0055A4), Hex(0xFFFFFF), Hex(0xEF4135), true); break;
        case Country::Netherlands: flat = Tricolour(Hex(0xAE1C28), Hex(0xFFFFFF), Hex(0x21468B), false); break;
        case Country::Spain: flat = Spain(); break;
        case Country::Turkey: flat = Turkey(); break;
        case Country::UnitedKingdom: flat = UnitedKingdom(); break;
        case Country::UnitedStates: flat = UnitedStates(); break;
    }
    return FinishFlag(flat);
}

Image NeutralFlag() {
    Image flat(kFlagWidth, kFlagHeight, Hex(0x8E9BB5));
    flat.FillRect(0, 0, kFlagW, kFlagH * 0.5f, Hex(0x9FABC3));
    DrawFlatBall(flat, Vector2{kFlagW * 0.5f, kFlagH * 0.5f}, kFlagH * 0.3f, Color::white(), Hex(0x8E9BB5),
                 kFlagH * 0.035f);
    return FinishFlag(flat);
}

// --- Icons ---------------------------------------------------------------------------

Image Coin(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Hex(0xF29A12));                                   // rim
    img.FillCircle(c, r * 0.8f, Gradient(c.y - r, c.y + r, Hex(0xFFE36A), Hex(0xFFB923)));  // face
    img.FillRing(c, r * 0.8f, r * 0.74f, Hex(0xE08A0C));                   // the step between rim and face
    img.FillPolygon(FivePointStar(Vector2{c.x, c.y + r * 0.04f}, r * 0.45f), Hex(0xE8920E));
    img.FillPolygon(FivePointStar(Vector2{c.x, c.y - r * 0.01f}, r * 0.42f), Hex(0xFFF0A0));
    // The shine: a bright stroke and a dot on the upper left.
    img.DrawArc(c, r * 0.6f, kPi * 1.08f, kPi * 1.38f, r * 0.12f, WithAlpha(Color::white(), 0.85f));
    img.FillCircle(Vector2{c.x - r * 0.16f, c.y - r * 0.62f}, r * 0.06f, WithAlpha(Color::white(), 0.85f));
    return OutlineIcon(img, size);
}

Image Cup(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color gold = Hex(0xFFC531), deep = Hex(0xE8960F), light = Hex(0xFFE98A);
    const float cx = s * 0.5f;
    // Handles: thick arcs on both sides of the bowl.
    img.DrawArc(Vector2{s * 0.2f, s * 0.3f}, s * 0.13f, kPi * 0.45f, kPi * 1.6f, s * 0.065f, deep);
    img.DrawArc(Vector2{s * 0.8f, s * 0.3f}, s * 0.13f, -kPi * 0.6f, kPi * 0.55f, s * 0.065f, deep);
    // The bowl: the lower half of an ellipse under a flat rim.
    const float top = s * 0.1f, bowlW = s * 0.31f, bowlH = s * 0.48f;
    img.FillShape(cx - bowlW, top, cx + bowlW, top + bowlH,
                  [=](float x, float y) {
                      const float ex = (x - cx) / bowlW, ey = (y - top) / bowlH;
                      const float k0 = std::hypot(ex, ey);
                      const float k1 = std::hypot((x - cx) / (bowlW * bowlW), (y - top) / (bowlH * bowlH));
                      const float ellipse = k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -bowlW;
                      return std::max(ellipse, top - y);
                  },
                  Gradient(top, top + bowlH, light, gold));
    img.FillRoundedRect(cx - bowlW - s * 0.02f, top - s * 0.03f, 2.0f * bowlW + s * 0.04f, s * 0.07f, s * 0.03f, deep);
    // Stem, knob and base.
    img.FillRect(cx - s * 0.05f, top + bowlH - s * 0.04f, s * 0.1f, s * 0.16f, deep);
    img.FillEllipse(Vector2{cx, top + bowlH + s * 0.07f}, Vector2{s * 0.09f, s * 0.04f}, gold);
    img.FillRoundedRect(cx - s * 0.2f, s * 0.72f, s * 0.4f, s * 0.08f, s * 0.03f, gold);
    img.FillRoundedRect(cx - s * 0.27f, s * 0.79f, s * 0.54f, s * 0.15f, s * 0.04f, Hex(0x6B3FD6));
    img.FillRoundedRect(cx - s * 0.12f, s * 0.83f, s * 0.24f, s * 0.06f, s * 0.02f, Hex(0xFFD95A));  // name plate
    // A star on the bowl and the shine.
    img.FillPolygon(FivePointStar(Vector2{cx, top + bowlH * 0.42f}, s * 0.11f), Hex(0xFFF6C2));
    img.FillRoundedRect(cx - bowlW * 0.72f, top + s * 0.08f, s * 0.05f, bowlH * 0.45f, s * 0.025f,
                        WithAlpha(Color::white(), 0.75f));
    return OutlineIcon(img, size);
}

Image PointingHand(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color glove = Hex(0xFFFFFF), shade = Hex(0xDCE3F0), line = WithAlpha(kInk, 0.9f);
    const float lw = std::max(1.5f, s * 0.025f);  // inner line width, pixels
    // Index finger up; the other three curled into the palm, stacked beside it
    // like a fist seen from the back; the thumb folded across on the left.
    const float fx = s * 0.4f;
    img.DrawLine(Vector2{fx, s * 0.13f}, Vector2{fx, s * 0.6f}, s * 0.15f, glove);
    img.FillRoundedRect(s * 0.32f, s * 0.42f, s * 0.4f, s * 0.4f, s * 0.12f, glove);
    const float rows[3] = {0.47f, 0.58f, 0.69f};
    const float ends[3] = {0.71f, 0.73f, 0.7f};
    for (int i = 0; i < 3; ++i)
        img.DrawLine(Vector2{s * 0.5f, s * rows[i]}, Vector2{s * ends[i], s * rows[i]}, s * 0.125f, glove);
    img.DrawLine(Vector2{s * 0.42f, s * 0.7f}, Vector2{s * 0.25f, s * 0.52f}, s * 0.14f, glove);
    // Cuff.
    img.FillRoundedRect(s * 0.33f, s * 0.8f, s * 0.42f, s * 0.15f, s * 0.04f, Hex(0x4FB8FF));
    img.FillRect(s * 0.33f, s * 0.8f, s * 0.42f, s * 0.035f, Hex(0x2F8CE0));
    // Shade along the palm's lower edge, the creases between the curled fingers
    // and along the thumb, and the nail.
    img.FillRoundedRect(s * 0.35f, s * 0.74f, s * 0.36f, s * 0.05f, s * 0.025f, shade);
    for (int i = 0; i < 2; ++i) {
        const float y = s * (rows[i] + rows[i + 1]) * 0.5f;
        img.DrawLine(Vector2{s * 0.53f, y}, Vector2{s * (ends[i + 1] - 0.01f), y}, lw, line);
    }
    img.DrawLine(Vector2{s * 0.47f, s * 0.43f}, Vector2{s * 0.47f, s * 0.5f}, lw, line);
    img.DrawLine(Vector2{s * 0.45f, s * 0.65f}, Vector2{s * 0.33f, s * 0.53f}, lw, line);
    img.FillRoundedRect(fx - s * 0.035f, s * 0.16f, s * 0.05f, s * 0.09f, s * 0.025f, shade);
    return OutlineIcon(img, size);
}

Image QuestionMark(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Hex(0x5A2FD0));
    img.FillCircle(c, r * 0.86f, Gradient(c.y - r, c.y + r, Hex(0xA67BFF), Hex(0x6B3FE6)));
    img.DrawArc(c, r * 0.68f, kPi * 1.1f, kPi * 1.4f, r * 0.1f, WithAlpha(Color::white(), 0.6f));
    const int px = static_cast<int>(s * 0.7f);
    const Image glyph = Font::RenderText("?", px, Color::white(), true).Outlined(s * 0.035f, kInk);
    img.BlendImage(glyph, Vector2{c.x - glyph.width() * 0.5f, c.y - glyph.height() * 0.5f + s * 0.01f});
    return OutlineIcon(img, size);
}

Image BallMarker(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const float r = s * 0.5f - 0.5f;
    DrawFlatBall(img, Vector2{s * 0.5f, s * 0.5f}, r, Hex(0xF47B20), kInk, std::max(1.5f, s * 0.06f));
    img.FillCircle(Vector2{s * 0.34f, s * 0.3f}, r * 0.14f, WithAlpha(Color::white(), 0.7f));
    return OutlineIcon(img, size);
}

Image BotMarker(int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Vector2 c{s * 0.5f, s * 0.56f};
    const float r = s * 0.42f;
    // The antenna first, so the head covers its foot.
    img.DrawLine(Vector2{c.x, c.y - r}, Vector2{c.x, s * 0.06f}, std::max(1.5f, s * 0.07f), kInk);
    img.FillCircle(Vector2{c.x, s * 0.08f}, s * 0.07f, Hex(0xFFD23F));
    img.FillCircle(c, r, Hex(0x1F9A4A));
    // A dark visor with two white eyes.
    img.FillRoundedRect(c.x - r * 0.78f, c.y - r * 0.36f, r * 1.56f, r * 0.7f, r * 0.3f, kInk);
    img.FillCircle(Vector2{c.x - r * 0.38f, c.y - r * 0.01f}, r * 0.2f, Color::white());
    img.FillCircle(Vector2{c.x + r * 0.38f, c.y - r * 0.01f}, r * 0.2f, Color::white());
    return OutlineIcon(img, size);
}

// --- Words and badges --------------------------------------------------------------

int PraiseCount() { return static_cast<int>(kPraise.size()); }

std::string PraiseText(int index) {
    if (index < 0 || index >= PraiseCount()) return "";
    return kPraise[index].text;
}

constexpr int kPraisePixels = 140;  // the praise words' font size

Image Praise(int index) {
    if (index < 0 || index >= PraiseCount()) index = 0;
    const PraiseStyle& p = kPraise[index];
    return WordPicture(p.text, kPraisePixels, Hex(p.top), Hex(p.bottom));
}

Vector2 PraiseSize(int index) {
    if (index < 0 || index >= PraiseCount()) index = 0;
    return WordPictureSize(kPraise[index].text, kPraisePixels);
}

namespace {

// The lettering's outline and drop shadow, in pixels, for a font of pixelSize.
float WordOutline(int pixelSize) { return std::max(2.0f, pixelSize * 0.085f); }
float WordShadowDrop(int pixelSize) { return pixelSize * 0.07f; }
constexpr int kWordMargin = 2;  // clear pixels kept around the lettering

}  // namespace

Vector2 WordPictureSize(const std::string& text, int pixelSize) {
    const Vector2 line = Font::MeasureText(text, pixelSize, true);
    if (line.x <= 0.0f) return Vector2{0.0f, 0.0f};
    // The letters' line grown by the outline on every side and the shadow below
    // (what Image::Outlined and Image::WithShadow add), with the margin around.
    const float pad = std::ceil(WordOutline(pixelSize)) + 1.0f + kWordMargin;
    return Vector2{line.x + 2.0f * pad, line.y + 2.0f * pad + std::round(WordShadowDrop(pixelSize))};
}

Image WordPicture(const std::string& text, int pixelSize, Color top, Color bottom, Color outline) {
    const Image mask = Font::RenderText(text, pixelSize, Color::white(), true);
    if (mask.empty()) return mask;
    // The letters' own height runs from about the top of the capitals to the
    // baseline; the gradient spans that, lighter above.
    const float capTop = static_cast<float>(Font::Ascent(pixelSize)) - pixelSize * 0.73f;
    const float base = static_cast<float>(Font::Ascent(pixelSize));
    Image fill(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        const Color row = Mix(top, bottom, (y + 0.5f - capTop) / (base - capTop));
        for (int x = 0; x < mask.width(); ++x) {
            const float a = mask.GetPixel(x, y).a;
            if (a > 0.0f) fill.SetPixel(x, y, WithAlpha(row, a));
        }
    }
    // A glossy highlight across the upper part of every letter.
    Image gloss = mask.Tinted(WithAlpha(Color::white(), 0.35f));
    for (int y = 0; y < gloss.height(); ++y)
        for (int x = 0; x < gloss.width(); ++x)
            if (y > capTop + (base - capTop) * 0.38f) gloss.SetPixel(x, y, Color::clear());
    fill.BlendImage(gloss, Vector2{0.0f, 0.0f});

    const Image outlined = fill.Outlined(WordOutline(pixelSize), outline);
    // Trimmed and set in the middle of its promised size, so the picture's middle
    // is the word's middle (the font's line leaves room for descenders that most
    // praise words don't have).
    const Image word =
        outlined.WithShadow(Vector2{0.0f, WordShadowDrop(pixelSize)}, Mix(outline, Color::black(), 0.3f)).Trimmed();
    const Vector2 size = WordPictureSize(text, pixelSize);
    Image out(static_cast<int>(size.x), static_cast<int>(size.y));
    if (word.width() > out.width() || word.height() > out.height()) return word;  // never for our font
    const int x0 = (out.width() - word.width()) / 2, y0 = (out.height() - word.height()) / 2;
    const std::size_t rowBytes = static_cast<std::size_t>(word.width()) * 4;
    for (int y = 0; y < word.height(); ++y)
        std::memcpy(out.data() + (static_cast<std::size_t>(y0 + y) * out.width() + x0) * 4,
                    word.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return out;
}

Image ComboBadge(int number, int size) {
    const int n = IconCanvas(size);
    const float s = static_cast<float>(n);
    Image img(n, n);
    const Color base = Hex(kComboColours[static_cast<std::size_t>(std::clamp(number, 0, 14))]);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float r = s * 0.5f - 0.5f;
    img.FillCircle(c, r, Color::white());
    img.FillCircle(c, r * 0.86f, Gradient(c.y - r, c.y + r, Mix(base, Color::white(), 0.35f), Mix(base, Color::black(), 0.15f)));
    img.DrawArc(c, r * 0.7f, kPi * 1.1f, kPi * 1.4f, r * 0.09f, WithAlpha(Color::white(), 0.55f));
    // The text as large as fits in the inner circle.
    std::string text = "x";  // appended, not "x" + …: g++ 12 warns falsely about that form
    text += std::to_string(std::max(number, 0));
    int px = static_cast<int>(s * 0.5f);
    while (px > 8 && Font::MeasureText(text, px).x > s * 0.66f) --px;
    const Image glyph = Font::RenderText(text, px, Color::white(), true).Outlined(std::max(1.5f, s * 0.035f), kInk);
    img.BlendImage(glyph, Vector2{c.x - glyph.width() * 0.5f, c.y - glyph.height() * 0.5f + s * 0.02f});
    return OutlineIcon(img, size);
}

// --- Scene textures ------------------------------------------------------------------

Image Sky(int width, int height) {
    Image img(width, height);
    const Color top = Hex(0x2F7DF6), middle = Hex(0x6CC3FF), bottom = Hex(0xDDF4FF);
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float, float y) {
        const float t = y / static_cast<float>(height);
        return t < 0.55f ? Mix(top, middle, t / 0.55f) : Mix(middle, bottom, (t - 0.55f) / 0.45f);
    });
    return img;
}

Image CourtFloor(int size) {
    const Color light = Hex(0xF4C98A), dark = Hex(0xE6AD68), gap = Hex(0xC98C4C);
    // Opaque from the start: planks meet at fractional rows, where two partial
    // coverages blended one over the other would leave a faint see-through line.
    Image img(size, size, gap);
    const float s = static_cast<float>(size);
    constexpr int kPlanks = 8;
    const float w = s / kPlanks;
    // Each column of planks has its joints at its own height, two per tile so the
    // tile repeats; colours vary a little from plank to plank.
    for (int col = 0; col < kPlanks; ++col) {
        const float joint = Hash(col, 3, 7) * s * 0.5f;
        for (int part = 0; part < 3; ++part) {
            const float y0 = joint + (part - 1) * s * 0.5f;
            const Color tone = Mix(light, dark, Hash(col, part % 2, 11));
            img.FillRect(col * w, y0, w, s * 0.5f, [=](float x, float y) {
                // Faint grain streaks along the plank; y enters through a circle
                // so the grain repeats with the tile.
                const float a = kTwoPi * y / s;
                const float grain =
                    ValueNoise(Vector3{x * 0.35f, 0.9f * std::cos(a), 0.9f * std::sin(a) + 3.0f * static_cast<float>(col)});
                return Mix(tone, dark, grain * 0.25f);
            });
            img.FillRect(col * w, y0 - 0.75f, w, 1.5f, gap);
        }
        img.FillRect(col * w - 0.75f, 0, 1.5f, s, gap);
    }
    img.FillRect(s - 0.75f, 0, 0.75f, s, gap);  // the left edge's line, wrapped round
    return img;
}

namespace {

// A backboard of `face` colour painted with `marks` for its border and target square.
Image BoardWithMarks(int width, int height, Color face, const Image::PaintFunction& marks, float borderShare) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Image img(width, height, face);
    const float border = h * borderShare;
    // The border as four bars, so the corners stay square on the board's box.
    img.FillRect(0, 0, w, border, marks);
    img.FillRect(0, h - border, w, border, marks);
    img.FillRect(0, 0, border, h, marks);
    img.FillRect(w - border, 0, border, h, marks);
    // The target square: centred, sitting just above the board's bottom edge.
    const float tw = w * 0.34f, th = h * 0.4f, line = h * 0.055f * borderShare / 0.07f;
    const float tx = (w - tw) * 0.5f, ty = h - border - h * 0.1f - th;
    img.FillRect(tx, ty, tw, line, marks);
    img.FillRect(tx, ty, line, th, marks);
    img.FillRect(tx + tw - line, ty, line, th, marks);
    img.FillRect(tx, ty + th - line, tw, line, marks);
    return img;
}

}  // namespace

Image Backboard(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color orange = Hex(0xFF5A2E);
    Image img = BoardWithMarks(width, height, Hex(0xF7FBFF), [orange](float, float) { return orange; }, 0.07f);
    const float border = h * 0.07f;
    // A faint glassy sheen across the upper left.
    img.FillPolygon({{border, border}, {w * 0.42f, border}, {w * 0.22f, h - border}, {border, h - border}},
                    WithAlpha(Hex(0xD8ECFF), 0.45f));
    return img;
}

Image BotBackboard(int width, int height) {
    const float h = static_cast<float>(height);
    const float period = h * 0.16f;
    const Color face = Hex(0x124A2A), stripe = Hex(0x0A2A18), white = Hex(0xF7FBFF);
    // A dark face where the player's is white; wider marks than the player's,
    // so the stripes have room to show.
    return BoardWithMarks(width, height, face, [=](float x, float y) {
        return std::fmod(x + y, period) < period * 0.5f ? stripe : white;
    }, 0.1f);
}

Image RimBands(int width, int height) {
    Image img(width, height, Color::white());
    const float band = static_cast<float>(width) / 12.0f;  // six ink bands round the ring
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float x, float) {
        return std::fmod(x, 2.0f * band) < band ? Color::white() : Hex(0x2A2F3A);
    });
    return img;
}

Image LaneStripes(int width, int height, int period) {
    Image img(width, height);
    const float p = static_cast<float>(period);
    img.FillRect(0, 0, static_cast<float>(width), static_cast<float>(height), [=](float x, float y) {
        return std::fmod(x + y, p) < p * 0.45f ? WithAlpha(kInk, 0.5f) : WithAlpha(kInk, 0.0f);
    });
    return img;
}

Image SoftDot(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size), r = s * 0.5f;
    img.FillRect(0, 0, s, s, [=](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        const float a = d >= 1.0f ? 0.0f : std::pow(1.0f - d * d, 2.0f);
        return WithAlpha(Color::white(), a);
    });
    return img;
}

Image Sparkle(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c{s * 0.5f, s * 0.5f};
    img.FillCircle(c, s * 0.32f, [=](float x, float y) {
        const float d = std::hypot(x - c.x, y - c.y) / (s * 0.32f);
        return WithAlpha(Color::white(), 0.35f * std::pow(std::max(0.0f, 1.0f - d), 2.0f));
    });
    img.FillPolygon(StarPoints(c, s * 0.48f, s * 0.1f, 4, -kPi * 0.5f), Color::white());
    return img;
}

Image Disc(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    img.FillCircle(Vector2{s * 0.5f, s * 0.5f}, s * 0.5f, Color::white());
    return img;
}

Image RoundedPanel(int size, int radius) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    img.FillRoundedRect(0, 0, s, s, static_cast<float>(radius), Color::white());
    return img;
}

Image AppIcon(int size) {
    const float s = static_cast<float>(size);
    Image img(size, size);
    // The sky, top to bottom, in a rounded square.
    const Image sky = Sky(1, 64);
    img.FillRoundedRect(0, 0, s, s, s * 0.18f, [&](float, float y) {
        return sky.GetPixel(0, std::clamp(static_cast<int>(y / s * 64.0f), 0, 63));
    });
    // The backboard, seen face on above the rim.
    const Image board = Backboard(320, 192).Resized(static_cast<int>(s * 0.62f), static_cast<int>(s * 0.37f));
    img.BlendImage(board, Vector2{s * 0.19f, s * 0.14f});
    // The net: white cords narrowing from the rim down.
    const Color cord = Hex(0xFFFFFF);
    const float rimY = s * 0.5f, rimLeft = s * 0.3f, rimRight = s * 0.7f, netY = s * 0.78f;
    const float netLeft = s * 0.38f, netRight = s * 0.62f;
    constexpr int kCords = 5;
    for (int i = 0; i <= kCords; ++i) {
        const float t = static_cast<float>(i) / kCords;
        const float top = rimLeft + (rimRight - rimLeft) * t, bottom = netLeft + (netRight - netLeft) * t;
        const float across = netLeft + (netRight - netLeft) * (1.0f - t);
        img.DrawLine(Vector2{top, rimY}, Vector2{bottom, netY}, s * 0.012f, cord);
        img.DrawLine(Vector2{top, rimY}, Vector2{across, netY}, s * 0.008f, WithAlpha(cord, 0.7f));
    }
    // The ball, half through the rim, drawn before the rim's front so it drops in.
    const Vector2 ball{s * 0.5f, s * 0.4f};
    const float r = s * 0.15f;
    img.FillCircle(ball, r, Hex(0xF47B20));
    const Color seam = Hex(0x2A1A14);
    img.DrawLine(Vector2{ball.x - r, ball.y}, Vector2{ball.x + r, ball.y}, s * 0.012f, seam);
    img.DrawLine(Vector2{ball.x, ball.y - r}, Vector2{ball.x, ball.y + r}, s * 0.012f, seam);
    img.DrawArc(Vector2{ball.x - r * 1.25f, ball.y}, r * 0.95f, -0.75f, 0.75f, s * 0.012f, seam);
    img.DrawArc(Vector2{ball.x + r * 1.25f, ball.y}, r * 0.95f, kPi - 0.75f, kPi + 0.75f, s * 0.012f, seam);
    // The rim's front edge over the ball.
    img.FillRoundedRect(rimLeft - s * 0.02f, rimY - s * 0.025f, rimRight - rimLeft + s * 0.04f, s * 0.05f,
                        s * 0.025f, Hex(0xFF5A2E));
    return img;
}

}  // namespace Pictures
}  // namespace swish
