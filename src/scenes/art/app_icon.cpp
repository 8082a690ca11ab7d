#include "scenes/art/app_icon.h"

#include <algorithm>

#include "platform/math/vector2.h"
#include "scenes/art/picture_kit.h"
#include "scenes/art/scene_textures.h"

namespace swish {
namespace Pictures {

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
