#pragma once
// How a surface looks: a colour, an optional picture, lit or flat, opaque or see-through.
//
// Materials are shared: renderers hold a std::shared_ptr<Material>, so writing a
// material's colour, texture or texture scale changes every renderer that uses it
// (every hoop of a course turns gold at once). Make a copy for a one-off look:
// std::make_shared<Material>(*shared).

#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/texture.h"

namespace swish {

// How a see-through surface mixes with what is behind it.
enum class BlendMode {
    Alpha,     // colour · a + behind · (1 − a): glass, shadows, sprites
    Additive,  // colour · a + behind: sparks, fire, glows
};

class Material {
public:
    Material() = default;
    explicit Material(Color c, std::shared_ptr<Texture> texture = nullptr)
        : color(c), mainTexture(std::move(texture)) {}

    static std::shared_ptr<Material> Create(Color c = Color::white(), std::shared_ptr<Texture> texture = nullptr) {
        return std::make_shared<Material>(c, std::move(texture));
    }
    // A flat, unlit material: the colour shows exactly as given (interface-like props, sky cards).
    static std::shared_ptr<Material> CreateUnlit(Color c, std::shared_ptr<Texture> texture = nullptr) {
        auto m = Create(c, std::move(texture));
        m->lit = false;
        return m;
    }

    Color color = Color::white();             // multiplies the texture and the mesh's vertex colours
    std::shared_ptr<Texture> mainTexture;      // nullptr: plain colour
    Vector2 mainTextureScale{1.0f, 1.0f};      // uv · scale + offset: tiling of floors, scrolling
    Vector2 mainTextureOffset{0.0f, 0.0f};
    bool lit = true;                           // shaded by the scene's light and ambient
    bool transparent = false;                  // blended (color.a and texture alpha count), drawn after opaque things
    BlendMode blend = BlendMode::Alpha;        // used when transparent
    Color emission = Color::black();           // added after lighting: glowing rims, hot balls (alpha unused)
    bool doubleSided = false;                  // draws back faces too (thin cards, open nets)
};

}  // namespace swish
