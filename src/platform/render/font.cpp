/*
 * Turns UTF-8 text into pictures and measures it through SDL_ttf, using one process-wide cache of
 * two faces. Each public call locks the cache and, where it needs a face, has it opened or resized
 * to the wanted size before splitting the text and measuring or drawing line by line. Because a
 * face is shared between sizes, the lock must be held from fetching it until the last use of it.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace swish {

namespace {

// The typeface's two faces, each opened once and set to the size asked for
// before every use (SDL_ttf remakes the face's metrics and forgets its cached
// glyphs on a change of size, which draws the same letters as a face opened at
// that size), and the lock that guards SDL_ttf, which is not thread-safe. A face
// kept open per size cost some 180 kB each, and the combo badges alone try a
// dozen sizes.
class FontCache {
public:
    ~FontCache() { CloseAll(); }

    // The cache's own methods do not take this lock; the caller holds it. Locking again inside
    // them would deadlock, since std::mutex is not recursive.
    std::mutex mutex;
    std::string directory = Font::kDefaultDirectory;

    // The cache keeps ownership of the returned face. It stays at this size only until the next
    // Get for the same weight, and CloseAll makes the pointer invalid.
    TTF_Font* Get(bool bold, int pixelSize) {
        Face& face = bold ? bold_ : regular_;
        if (!face.font) {
            const std::string path = PathFor(bold);
            if (!std::filesystem::is_regular_file(path))
                throw std::runtime_error("font file not found: " + path);
            // The library starts with the first face opened. SDL_ttf counts its starts, so the
            // flag keeps one TTF_Init matched to one TTF_Quit.
            if (!initialised_) {
                if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
                initialised_ = true;
            }
            face.font = TTF_OpenFont(path.c_str(), pixelSize);
            if (!face.font) throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
            face.pixelSize = pixelSize;
        } else if (face.pixelSize != pixelSize) {
            if (TTF_SetFontSize(face.font, pixelSize) != 0)
                throw std::runtime_error("cannot size font " + PathFor(bold) + ": " + TTF_GetError());
            // Recorded only after the resize succeeded, so a failed one is tried again on the next
            // call.
            face.pixelSize = pixelSize;
        }
        return face.font;
    }

    std::string PathFor(bool bold) const {
        return (std::filesystem::path(directory) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string();
    }

    void CloseAll() {
        // Faces are closed before TTF_Quit, which must not run while fonts are open. Resetting
        // each slot makes the next Get open its file again.
        for (Face* face : {&regular_, &bold_}) {
            if (face->font) TTF_CloseFont(face->font);
            *face = Face();
        }
        if (initialised_) TTF_Quit();
        initialised_ = false;
    }

private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to
    };
    Face regular_, bold_;
    bool initialised_ = false;
};

FontCache& Cache() {
    // Built on first use, which C++ makes thread-safe; its destructor closes the faces at program
    // exit.
    static FontCache cache;
    return cache;
}

// The result has one more entry than the text has newlines: "a\n" gives "a" and "", and empty text
// gives one empty line. Callers rely on it never being empty when they compute size() - 1.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    // A line that cannot be measured counts as 0 wide instead of failing the whole text.
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One line in white on transparent, as an Image the height of the font.
Image RenderLine(TTF_Font* font, const std::string& line) {
    const int height = TTF_FontHeight(font);
    if (line.empty()) return Image(0, height);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return Image(0, height);  // nothing drawable, e.g. only zero-width marks
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which lets the rows be
    // copied unchanged.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) throw std::runtime_error(std::string("cannot convert rendered text: ") + SDL_GetError());
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + static_cast<std::size_t>(y) * rgba->w * 4, src + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image Font::RenderText(const std::string& utf8, int pixelSize, Color color, bool bold) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    TTF_Font* font = cache.Get(bold, std::max(pixelSize, 1));
    const std::vector<std::string> lines = SplitLines(utf8);
    Image out;
    if (lines.size() == 1) {
        out = RenderLine(font, lines[0]);
    } else {
        // Lines advance by the skip, but the last one takes the full font height. With a skip of
        // 20 and a height of 18, three lines start at 0, 20 and 40 and the picture is 58 tall.
        const int skip = TTF_FontLineSkip(font);
        int width = 0;
        for (const std::string& line : lines) width = std::max(width, LineWidth(font, line));
        out = Image(width, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
        for (std::size_t i = 0; i < lines.size(); ++i)
            out.BlendImage(RenderLine(font, lines[i]), Vector2{0.0f, static_cast<float>(skip * static_cast<int>(i))});
    }
    // Lines are drawn in white, so one tint at the end colours the whole text.
    return out.Tinted(color);
}

Vector2 Font::MeasureText(const std::string& utf8, int pixelSize, bool bold) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    TTF_Font* font = cache.Get(bold, std::max(pixelSize, 1));
    const std::vector<std::string> lines = SplitLines(utf8);
    int width = 0;
    // Width and height follow the same sums as the multi-line branch of RenderText; change both
    // together or the measured size no longer matches the picture.
    for (const std::string& line : lines) width = std::max(width, LineWidth(font, line));
    const int height = TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return Vector2{static_cast<float>(width), static_cast<float>(height)};
}

int Font::LineHeight(int pixelSize, bool bold) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return TTF_FontLineSkip(cache.Get(bold, std::max(pixelSize, 1)));
}

int Font::Ascent(int pixelSize, bool bold) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return TTF_FontAscent(cache.Get(bold, std::max(pixelSize, 1)));
}

// Only builds the path: it neither opens the file nor checks that it exists.
std::string Font::FontPath(bool bold) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.PathFor(bold);
}

void Font::SetFontDirectory(const std::string& directory) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // Get reads the directory only when a face is not open, so faces left open here would keep
    // coming from the old folder.
    cache.CloseAll();
    cache.directory = directory;
}

std::string Font::FontDirectory() {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.directory;
}

}  // namespace swish
