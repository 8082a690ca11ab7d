#pragma once
// Everything immutable the scenes draw and play, made once per run and shared:
// textures, meshes and sound clips. Materials are not here: they are written in
// place during a match (skins, flashes, reveals), so every level makes its own.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace swish {

struct ArtLibrary {
    // Pictures.
    std::vector<std::shared_ptr<Texture>> ballSkins;
    std::vector<std::shared_ptr<Sprite>> ballSkinSprites;
    std::vector<std::shared_ptr<Texture>> flags;  // by country number; neutralFlag past the end
    std::shared_ptr<Texture> neutralFlag;
    std::shared_ptr<Texture> coin, cup, pointingHand, questionMark, ballMarker;
    std::vector<std::shared_ptr<Sprite>> praise;       // "Nice!", "Great!", …
    std::vector<std::shared_ptr<Sprite>> comboBadges;  // index n shows n
    std::shared_ptr<Texture> sky, courtFloor, backboard, softDot, sparkle, disc, roundedPanel;

    // Meshes (shared; never written).
    std::shared_ptr<Mesh> ball;        // radius 1: scaled by the ball's radius
    std::shared_ptr<Mesh> rim;         // drawn rim
    std::shared_ptr<Mesh> board, pole, arm, base, colorPanel, floor, arrow, quad, net, questionCard;

    // Sounds.
    AudioClipRef swish, rimClang, boardThud, floorBounce, bell, cashRegister, coinTick, winJingle, loseJingle,
        fireball, fuseHiss, buttonClick;
    std::vector<AudioClipRef> cheers;

    // The library of this run, made on first use.
    static const ArtLibrary& Get();
};

}  // namespace swish
