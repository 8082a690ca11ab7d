#pragma once

// Lettering: the game's one typeface (DejaVu Sans, regular and bold) rendered to
// pictures with SDL2_ttf. Works without a window or video device, so headless
// runs and tests make the same pictures as the game.
//
// Sizes are in pixels: pixelSize is the font's em size, roughly the height of a
// capital plus descender room. Each face is opened once and set to the size of
// each call. Calls are safe from any thread (they take one lock).

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/image.h"

namespace swish {

class Font {
public:
    // Where the typeface files are looked for unless SetFontDirectory says otherwise.
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";

    // The text drawn in `color` on a transparent picture exactly as wide as the
    // text and as tall as the font's line (the same size MeasureText gives); '\n'
    // starts a new, left-aligned line LineHeight() further down. Empty text gives
    // a 0-wide picture. Throws std::runtime_error, naming the
    // path, when the typeface file is missing or unreadable.
    static Image RenderText(const std::string& utf8, int pixelSize, Color color = Color::white(), bool bold = true);

    // The size RenderText would produce, in pixels, without drawing.
    static Vector2 MeasureText(const std::string& utf8, int pixelSize, bool bold = true);

    // Distance between the tops of two lines, in pixels.
    static int LineHeight(int pixelSize, bool bold = true);
    // Height of the tallest letters above the baseline, in pixels: where the
    // baseline sits below the top of a rendered line.
    static int Ascent(int pixelSize, bool bold = true);

    // The file used for the regular or the bold face.
    static std::string FontPath(bool bold);
    // Looks for the typeface files in another folder from now on (a phone port's
    // bundle, a test); already opened fonts are closed.
    static void SetFontDirectory(const std::string& directory);
    static std::string FontDirectory();
};

}  // namespace swish
