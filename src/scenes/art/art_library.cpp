/*
 * Builds the one shared set of textures, meshes and sounds, and lists parts of it for painting or
 * making ahead. Build fills a library on the first call to Get, and later calls return that same
 * object. Meshes are generated there and then, while pictures and sounds are only registered with
 * what is needed to make them later. The picture lists nest: the match list starts with the first
 * frame's, and the longest list starts with the match's, so work done in list order serves the
 * earliest need first.
 */
#include "scenes/art/art_library.h"

#include "platform/render/mesh_generators.h"
#include "scenes/art/pictures.h"
#include "scenes/art/sound_catalogue.h"
#include "scenes/hoop_geometry.h"

namespace swish {

namespace {

// A picture of the library: painted the first time it is shown (headless runs
// never show one), at the size it promises here.
template <class PaintCall>
std::shared_ptr<Texture> Paint(int width, int height, PaintCall paint, TextureWrap wrap = TextureWrap::Clamp) {
    return Texture::Painted(width, height, std::move(paint), wrap);
}
// The lambda holds the function pointer and the size by value because it runs long after this call
// has returned.
std::shared_ptr<Texture> PaintSquare(int size, Image (*paint)(int), TextureWrap wrap = TextureWrap::Clamp) {
    return Paint(size, size, [paint, size] { return paint(size); }, wrap);
}

// A downward arrow: a box shaft over a four-sided point, tip at the origin.
std::shared_ptr<Mesh> ArrowMesh() {
    auto mesh = std::make_shared<Mesh>();
    const float w = 0.32f, tipHeight = 0.45f;
    // The point: four triangles from the tip to a square.
    const Vector3 tip{0, 0, 0};
    const Vector3 corners[4] = {{-w, tipHeight, -w}, {w, tipHeight, -w}, {w, tipHeight, w}, {-w, tipHeight, w}};
    // The modulo closes the ring: side 3 joins corner 3 back to corner 0. Sides share no vertices,
    // since each needs its own flat normal, so the point takes 4 × 3 = 12 vertices.
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        const Vector3 n = Vector3::Cross(b - tip, a - tip).normalized();
        // Read before the pushes, so it is the index of this side's first vertex: 0, 3, 6, then 9.
        const uint32_t base = uint32_t(mesh->vertices.size());
        for (const Vector3& p : {tip, b, a}) {
            mesh->vertices.push_back(p);
            mesh->normals.push_back(n);
            // One texture coordinate for the whole point, so it takes a single colour from
            // whatever texture is applied.
            mesh->uv.push_back({0.5f, 0.5f});
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
    }
    // The shaft: a box standing on the point.
    auto shaft = MeshGen::Box({w, 0.5f, w});
    // The box's indices count from 0, so they must be shifted past the point's 12 vertices.
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (size_t i = 0; i < shaft->vertices.size(); ++i) {
        // The box is centred on its origin and 0.5 high, so lifting it by 0.45 + 0.25 = 0.70 makes
        // it span 0.45 to 0.95, its underside resting on the point's square. That square is 0.64
        // wide, twice the shaft's 0.32.
        mesh->vertices.push_back(shaft->vertices[i] + Vector3{0, tipHeight + 0.25f, 0});
        mesh->normals.push_back(shaft->normals[i]);
        mesh->uv.push_back(shaft->uv[i]);
    }
    for (uint32_t t : shaft->triangles) mesh->triangles.push_back(base + t);
    return mesh;
}

// The same mesh moved by `offset` (meshes are generated about their own origin).
std::shared_ptr<Mesh> Moved(std::shared_ptr<Mesh> mesh, Vector3 offset) {
    // Writes into the mesh it was given, so pass only a freshly generated one. Normals stay as
    // they are, since a shift does not turn them.
    for (Vector3& v : mesh->vertices) v = v + offset;
    mesh->MarkChanged();
    return mesh;
}

ArtLibrary Build() {
    ArtLibrary a;
    using namespace Pictures;
    for (int i = 0; i < BallSkinCount(); ++i) {
        // The index is captured by value: painting happens after the loop variable is gone. Repeat
        // lets the skin's left and right edges meet round the ball.
        a.ballSkins.push_back(
            Paint(kBallSkinWidth, kBallSkinHeight, [i] { return BallSkin(i); }, TextureWrap::Repeat));
        // The sprite is made from the texture just pushed, so both lists lead to one painting of
        // the skin.
        a.ballSkinSprites.push_back(Sprite::FromTexture(a.ballSkins.back()));
    }
    for (int i = 0; i < FlagCount(); ++i) a.flags.push_back(Paint(kFlagWidth, kFlagHeight, [i] { return Flag(i); }));
    a.neutralFlag = Paint(kFlagWidth, kFlagHeight, [] { return NeutralFlag(); });
    a.coin = PaintSquare(128, Coin);
    a.cup = PaintSquare(128, Cup);
    a.pointingHand = PaintSquare(128, PointingHand);
    a.questionMark = PaintSquare(256, QuestionMark);
    a.ballMarker = PaintSquare(64, BallMarker);
    a.botMarker = PaintSquare(64, BotMarker);
    a.laneStripes = Paint(760, 32, [] { return LaneStripes(760, 32); });
    a.botBackboard = Paint(320, 192, [] { return BotBackboard(320, 192); });
    a.rimBands = Paint(64, 4, [] { return RimBands(64, 4); }, TextureWrap::Repeat);
    for (int i = 0; i < PraiseCount(); ++i) {
        // Asked for now because a texture must know its size before its picture exists.
        const Vector2 size = PraiseSize(i);
        a.praise.push_back(Sprite::FromTexture(Paint(int(size.x), int(size.y), [i] { return Praise(i); })));
    }
    // Inclusive bound: 15 badges, 0 to 14, so a larger number has no entry here.
    for (int n = 0; n <= 14; ++n)
        a.comboBadges.push_back(Sprite::FromTexture(Paint(128, 128, [n] { return ComboBadge(n, 128); })));
    a.sky = Paint(8, 256, [] { return Sky(8, 256); });
    a.courtFloor = PaintSquare(256, CourtFloor, TextureWrap::Repeat);
    a.backboard = Paint(320, 192, [] { return Backboard(320, 192); });
    a.softDot = PaintSquare(64, SoftDot);
    a.sparkle = PaintSquare(64, Sparkle);
    a.disc = PaintSquare(64, Disc);
    a.roundedPanel = Paint(64, 64, [] { return RoundedPanel(64, 24); });

    a.ball = MeshGen::UvSphere(1.0f, 32, 20);
    // The torus is generated about the origin, so its vertices are shifted to the rim's place. The
    // board, pole, arm and base below are not shifted, and their placing is left to whoever draws
    // them.
    a.rim = Moved(MeshGen::Torus(HoopGeometry::kRimRadius, HoopGeometry::kRimTube, 40, 10), HoopGeometry::kRimCentre);
    a.board = MeshGen::Box(HoopGeometry::kBoardSize);
    a.pole = MeshGen::Cylinder(HoopGeometry::kPoleRadius, HoopGeometry::kPoleHeight, 20, true);
    a.arm = MeshGen::Box(HoopGeometry::kArmSize);
    a.base = MeshGen::Box(HoopGeometry::kBaseSize);
    // Slightly smaller than the board, leaving a margin of 2% of the width at either side and 3%
    // of the height above and below when centred on it.
    a.colorPanel = MeshGen::Quad(HoopGeometry::kBoardSize.x * 0.96f, HoopGeometry::kBoardSize.y * 0.94f);
    a.floor = MeshGen::Plane(80.0f, 80.0f, 8);
    a.arrow = ArrowMesh();
    a.quad = MeshGen::Quad(1.0f, 1.0f);
    a.net = MeshGen::Net(HoopGeometry::kRimRadius * 0.97f, HoopGeometry::kRimRadius * 0.6f, HoopGeometry::kNetDepth, 14, 5);
    a.questionCard = MeshGen::Quad(1.3f, 1.3f);

    // Sounds are made when first played: a run without a sound card may never make one.
    a.swish = OnFirstPlay(Sounds::kSwish);
    a.rimClang = OnFirstPlay(Sounds::kRimClang);
    a.boardThud = OnFirstPlay(Sounds::kBoardThud);
    a.floorBounce = OnFirstPlay(Sounds::kFloorBounce);
    a.bell = OnFirstPlay(Sounds::kBell);
    a.cashRegister = OnFirstPlay(Sounds::kCashRegister);
    a.coinTick = OnFirstPlay(Sounds::kCoinTick);
    a.winJingle = OnFirstPlay(Sounds::kWinJingle);
    a.loseJingle = OnFirstPlay(Sounds::kLoseJingle);
    a.fireball = OnFirstPlay(Sounds::kFireball);
    a.fuseHiss = OnFirstPlay(Sounds::kFuseHiss);
    a.buttonClick = OnFirstPlay(Sounds::kButtonClick);
    for (const ClipRecipe& cheer : Sounds::kCheers) a.cheers.push_back(OnFirstPlay(cheer));
    return a;
}

}  // namespace

const ArtLibrary& ArtLibrary::Get() {
    // A local static is initialised once even if several threads arrive together; the others wait.
    // The reference stays good until the program's statics are destroyed.
    static const ArtLibrary library = Build();
    return library;
}

std::vector<std::shared_ptr<Texture>> ArtLibrary::FirstFramePictures() const {
    std::vector<std::shared_ptr<Texture>> first = {courtFloor, backboard, coin, cup, ballMarker, roundedPanel,
                                                   disc, softDot, pointingHand, sky};
    // front() on an empty vector is undefined, hence the check.
    if (!ballSkins.empty()) first.push_back(ballSkins.front());
    return first;
}

std::vector<std::shared_ptr<Texture>> ArtLibrary::MatchPictures() const {
    std::vector<std::shared_ptr<Texture>> match = FirstFramePictures();
    match.insert(match.end(), {sparkle, questionMark});
    // Sprites are unwrapped to their textures, as the list holds textures only.
    for (const auto& word : praise) match.push_back(word->texture);
    for (const auto& badge : comboBadges) match.push_back(badge->texture);
    return match;
}

std::vector<std::shared_ptr<Texture>> ArtLibrary::AllPictures() const {
    std::vector<std::shared_ptr<Texture>> all = MatchPictures();
    // Starts at 1 because skin 0 already came in with the first frame's pictures; starting at 0
    // would list it twice.
    for (size_t i = 1; i < ballSkins.size(); ++i) all.push_back(ballSkins[i]);
    for (const auto& flag : flags) all.push_back(flag);
    all.push_back(neutralFlag);
    return all;
}

std::vector<AudioClipRef> ArtLibrary::AllSounds() const {
    std::vector<AudioClipRef> all = {swish,    rimClang, boardThud, floorBounce, bell,     cashRegister,
                                     coinTick, winJingle, loseJingle, fireball,  fuseHiss, buttonClick};
    // The cheers go last, after the twelve single sounds, in catalogue order.
    all.insert(all.end(), cheers.begin(), cheers.end());
    return all;
}

}  // namespace swish
