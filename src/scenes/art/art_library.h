#pragma once
// Everything immutable the scenes draw and play, made once per run and shared:
// textures, meshes and sound clips. Materials are not here: they are written in
// place during a match (skins, flashes, reveals), so every level makes its own.
//
// The pictures are painted textures: each knows its size at once and paints
// itself the first time it is shown, so a headless run paints none and a window
// paints only what its first frame shows before drawing it (a BackgroundPainter
// does the rest of the match's while the player looks at it). Sounds are made
// on first play.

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
    // What tells the bot's side from the player's besides its colour: its
    // race-bar marker, its lane's stripes, its board's striped marks, the bands round its rim.
    std::shared_ptr<Texture> botMarker, laneStripes, botBackboard, rimBands;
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

    // What the first frame of a level shows (the court, the header, the first skin).
    std::vector<std::shared_ptr<Texture>> FirstFramePictures() const;
    // What a match shows: the first frame's pictures first, then the effects,
    // the praise words and the combo badges.
    std::vector<std::shared_ptr<Texture>> MatchPictures() const;
    // Every picture above: the match's, then the other skins and the flags (the
    // results screen's, painted when it first opens).
    std::vector<std::shared_ptr<Texture>> AllPictures() const;
    // Every sound above.
    std::vector<AudioClipRef> AllSounds() const;
};

}  // namespace swish
