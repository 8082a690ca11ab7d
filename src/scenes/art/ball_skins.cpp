#include "scenes/art/ball_skins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "scenes/art/picture_kit.h"

namespace swish {
namespace Pictures {

namespace {

float SmoothStep(float edge0, float edge1, float x) {
    return Mathf::SmoothStep(0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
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

}  // namespace

int BallSkinCount() { return static_cast<int>(kSkins.size()); }

std::string BallSkinName(int index) {
    if (index < 0 || index >= BallSkinCount()) return "";
    return kSkins[index].name;
}

Image BallSkin(int index) {
    if (index < 0 || index >= BallSkinCount()) index = 0;
    return PaintSphere(kSkins[index].pattern, kSkins[index].samples);
}

}  // namespace Pictures
}  // namespace swish
