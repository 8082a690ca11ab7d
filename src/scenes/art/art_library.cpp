#include "scenes/art/art_library.h"

#include "platform/audio/synth.h"
#include "platform/render/mesh_generators.h"
#include "scenes/art/pictures.h"
#include "scenes/hoop_geometry.h"

namespace swish {

namespace {

std::shared_ptr<Texture> Make(Image image, TextureWrap wrap = TextureWrap::Clamp) {
    return Texture::Create(std::move(image), wrap);
}

// A downward arrow: a box shaft over a four-sided point, tip at the origin.
std::shared_ptr<Mesh> ArrowMesh() {
    auto mesh = std::make_shared<Mesh>();
    const float w = 0.32f, tipHeight = 0.45f;
    // The point: four triangles from the tip to a square.
    const Vector3 tip{0, 0, 0};
    const Vector3 corners[4] = {{-w, tipHeight, -w}, {w, tipHeight, -w}, {w, tipHeight, w}, {-w, tipHeight, w}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        const Vector3 n = Vector3::Cross(b - tip, a - tip).normalized();
        const uint32_t base = uint32_t(mesh->vertices.size());
        for (const Vector3& p : {tip, b, a}) {
            mesh->vertices.push_back(p);
            mesh->normals.push_back(n);
            mesh->uv.push_back({0.5f, 0.5f});
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
    }
    // The shaft: a box standing on the point.
    auto shaft = MeshGen::Box({w, 0.5f, w});
    const uint32_t base = uint32_t(mesh->vertices.size());
    for (size_t i = 0; i < shaft->vertices.size(); ++i) {
        mesh->vertices.push_back(shaft->vertices[i] + Vector3{0, tipHeight + 0.25f, 0});
        mesh->normals.push_back(shaft->normals[i]);
        mesh->uv.push_back(shaft->uv[i]);
    }
    for (uint32_t t : shaft->triangles) mesh->triangles.push_back(base + t);
    return mesh;
}

// The same mesh moved by `offset` (meshes are generated about their own origin).
std::shared_ptr<Mesh> Moved(std::shared_ptr<Mesh> mesh, Vector3 offset) {
    for (Vector3& v : mesh->vertices) v = v + offset;
    mesh->MarkChanged();
    return mesh;
}

ArtLibrary Build() {
    ArtLibrary a;
    for (int i = 0; i < Pictures::BallSkinCount(); ++i) {
        a.ballSkins.push_back(Make(Pictures::BallSkin(i), TextureWrap::Repeat));
        a.ballSkinSprites.push_back(Sprite::FromTexture(a.ballSkins.back()));
    }
    for (int i = 0; i < Pictures::FlagCount(); ++i) a.flags.push_back(Make(Pictures::Flag(i)));
    a.neutralFlag = Make(Pictures::NeutralFlag());
    a.coin = Make(Pictures::Coin());
    a.cup = Make(Pictures::Cup());
    a.pointingHand = Make(Pictures::PointingHand());
    a.questionMark = Make(Pictures::QuestionMark(256));
    a.ballMarker = Make(Pictures::BallMarker());
    for (int i = 0; i < Pictures::PraiseCount(); ++i) a.praise.push_back(Sprite::FromTexture(Make(Pictures::Praise(i))));
    for (int n = 0; n <= 14; ++n) a.comboBadges.push_back(Sprite::FromTexture(Make(Pictures::ComboBadge(n))));
    a.sky = Make(Pictures::Sky());
    a.courtFloor = Make(Pictures::CourtFloor(), TextureWrap::Repeat);
    a.backboard = Make(Pictures::Backboard());
    a.softDot = Make(Pictures::SoftDot());
    a.sparkle = Make(Pictures::Sparkle());
    a.disc = Make(Pictures::Disc());
    a.roundedPanel = Make(Pictures::RoundedPanel());

    a.ball = MeshGen::UvSphere(1.0f, 32, 20);
    a.rim = Moved(MeshGen::Torus(HoopGeometry::kRimRadius, HoopGeometry::kRimTube, 40, 10), HoopGeometry::kRimCentre);
    a.board = MeshGen::Box(HoopGeometry::kBoardSize);
    a.pole = MeshGen::Cylinder(HoopGeometry::kPoleRadius, HoopGeometry::kPoleHeight, 20, true);
    a.arm = MeshGen::Box(HoopGeometry::kArmSize);
    a.base = MeshGen::Box(HoopGeometry::kBaseSize);
    a.colorPanel = MeshGen::Quad(HoopGeometry::kBoardSize.x * 0.96f, HoopGeometry::kBoardSize.y * 0.94f);
    a.floor = MeshGen::Plane(80.0f, 80.0f, 8);
    a.arrow = ArrowMesh();
    a.quad = MeshGen::Quad(1.0f, 1.0f);
    a.net = MeshGen::Net(HoopGeometry::kRimRadius * 0.97f, HoopGeometry::kRimRadius * 0.6f, HoopGeometry::kNetDepth, 14, 5);
    a.questionCard = MeshGen::Quad(1.3f, 1.3f);

    a.swish = Synth::Swish();
    a.rimClang = Synth::RimClang();
    a.boardThud = Synth::BoardThud();
    a.floorBounce = Synth::FloorBounce();
    a.bell = Synth::Bell();
    a.cashRegister = Synth::CashRegister();
    a.coinTick = Synth::CoinTick();
    a.winJingle = Synth::WinJingle();
    a.loseJingle = Synth::LoseJingle();
    a.fireball = Synth::Fireball();
    a.fuseHiss = Synth::FuseHiss();
    a.buttonClick = Synth::ButtonClick();
    a.cheers = Synth::Cheers();
    return a;
}

}  // namespace

const ArtLibrary& ArtLibrary::Get() {
    static const ArtLibrary library = Build();
    return library;
}

}  // namespace swish
