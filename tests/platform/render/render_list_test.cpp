// What a frame draws, worked out without a GPU (the null renderer): which
// objects, in which order, and the geometry of sprites, lines and skinned meshes.
#include "platform/render/render_list.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine/null_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

// Every test gets its own engine, an empty open scene and one camera tagged as the main one. A
// test then builds objects, calls Draw and reads the resulting list. The camera keeps its default
// place, from which a ball at z = 9 has depth 9, so the tests put things at positive z to have
// them in view.
class RenderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        engine.scenes().OpenNow("list", [](Scene&) {});
        GameObject* cam = GameObject::Create("Camera");
        // The tag is what makes this the camera to draw from: the last test finds it by the same
        // tag, switches it off and gets an empty list.
        cam->tag = Camera::kMainCameraTag;
        cam->AddComponent<Camera>();
    }
    // Hands back the object so that a test can still change it (switch it off, reparent it, set
    // its sorting order) before the next Draw.
    GameObject* Ball(const std::string& name, Vector3 at, std::shared_ptr<Material> m) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<MeshRenderer>(sphere, std::move(m));
        return o;
    }
    // Runs one whole frame before drawing, so work left for the end of a frame, such as Destroy,
    // is done by the time the list is built. The reference is to the renderer's own list, so copy
    // out of it whatever must outlast the next Draw.
    const RenderList& Draw() {
        engine.Frame(1.0f / 60.0f);
        renderer.Draw(engine.activeScene(), UiDrawList());
        return renderer.lastList();
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the renderer
    // and the mesh.
    Engine engine;
    NullRenderer renderer;
    // One mesh serves all balls; their items differ by transform and material.
    std::shared_ptr<Mesh> sphere = MeshGen::UvSphere(0.5f, 8, 6);
};

TEST_F(RenderListTest, OnlyActiveEnabledLiveObjectsAreDrawn) {
    auto m = Material::Create();
    Ball("Shown", {0, 0, 5}, m);
    GameObject* hidden = Ball("Hidden", {1, 0, 5}, m);
    hidden->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The child itself stays active; it is left out because its parent is not.
    Ball("Child", {2, 0, 5}, m)->transform()->SetParent(parent->transform());
    Ball("Disabled", {3, 0, 5}, m)->GetComponent<MeshRenderer>()->enabled = false;
    // The template has an enabled renderer and is not switched off, yet it must not be drawn; only
    // its clones are.
    GameObject* prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<MeshRenderer>(sphere, m);

    const RenderList& list = Draw();
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.opaque.size(), 1u);
    // Element 12 is the x translation of a column-major matrix. Hidden, Child and Disabled stand
    // at x = 1, 2 and 3, so 0 tells Shown from them.
    EXPECT_NEAR(list.opaque[0].model.m[12], 0.0f, 1e-6f);

    Instantiate(prefab, Vector3(0, 1, 5), Quaternion::identity());
    EXPECT_EQ(Draw().opaque.size(), 2u) << "a clone of the template is drawn";
    // Switching the object on after Destroy removes its other reason for not being drawn. The
    // count stays at 2 (Shown and the clone) only because the frame inside Draw destroys it before
    // the list is built.
    Destroy(hidden);
    hidden->SetActive(true);
    EXPECT_EQ(Draw().opaque.size(), 2u) << "destroyed at the end of the frame, never drawn";
}

TEST_F(RenderListTest, SeeThroughThingsAreDrawnFarToNearWithinTheirSortingOrder) {
    auto glass = Material::Create(Color{1, 1, 1, 0.5f});
    glass->transparent = true;
    // The balls are made in the order 3, 9, 6, which is neither near to far nor far to near, so
    // the expected 9, 6, 3 has to come from sorting.
    Ball("Near", {0, 0, 3}, glass);
    Ball("Far", {0, 0, 9}, glass);
    Ball("Middle", {0, 0, 6}, glass);
    // By depth alone this ball, the farthest at 20, would come first. Its sorting order of 1 beats
    // the 0 the others are left with, so it comes last.
    Ball("OnTop", {0, 0, 20}, glass)->GetComponent<MeshRenderer>()->sortingOrder = 1;
    // An opaque material sends its item to the other list, so this ball's depth of 4 does not
    // appear among the see-through ones.
    Ball("Solid", {0, 0, 4}, Material::Create());

    const RenderList& list = Draw();
    ASSERT_EQ(list.transparent.size(), 4u);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_NEAR(list.transparent[0].depth, 9.0f, 1e-4f);
    EXPECT_NEAR(list.transparent[1].depth, 6.0f, 1e-4f);
    EXPECT_NEAR(list.transparent[2].depth, 3.0f, 1e-4f);
    EXPECT_NEAR(list.transparent[3].depth, 20.0f, 1e-4f) << "a higher sorting order goes last";
}

TEST_F(RenderListTest, EveryMaterialDrawsTheMesh) {
    GameObject* o = Ball("Two coats", {0, 0, 5}, Material::Create(Color::red()));
    auto sheen = Material::Create(Color{1, 1, 1, 0.3f});
    sheen->transparent = true;
    auto* r = o->GetComponent<MeshRenderer>();
    // The red material stays first in the list, which is the place SetMaterial replaces further
    // down. Each material gives one item, and its own transparent flag picks the list.
    r->SetSharedMaterials({r->sharedMaterial(), sheen});
    const RenderList& list = Draw();
    EXPECT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.opaque[0].color, Color::red());
    r->SetMaterial(Material::Create(Color::blue()));
    EXPECT_EQ(Draw().opaque[0].color, Color::blue()) << "SetMaterial replaces the first";
}

TEST_F(RenderListTest, SpriteQuadTakesItsSizeFromPixelsPerUnitAndItsPivot) {
    auto texture = Texture::Create(Image(200, 100));
    auto sprite = Sprite::FromTexture(texture);
    // The picture is 200 by 100 pixels, at 100 pixels per unit a quad of 2 by 1. With the pivot in
    // its corner it reaches from the object's position (1, 2) to (3, 3).
    sprite->pivot = Vector2{0.0f, 0.0f};  // bottom-left corner at the object's origin
    GameObject* o = GameObject::Create("Sign");
    o->transform()->SetPosition(Vector3(1, 2, 5));
    o->AddComponent<SpriteRenderer>(sprite, Color::yellow());

    const RenderList& list = Draw();
    ASSERT_EQ(list.transparent.size(), 1u);
    const DrawItem& item = list.transparent[0];
    // Two triangles of three vertices each; the item names its run in the shared vertex array by
    // first and count.
    ASSERT_EQ(item.count, 6);
    EXPECT_EQ(item.texture, texture);
    // The bounds start inside out, so the first vertex replaces both. The uv check below splits
    // the vertices at y = 2.5, halfway between the edges at 2 and 3.
    Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (int i = 0; i < item.count; ++i) {
        const RenderVertex& v = list.vertices[size_t(item.first + i)];
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
        EXPECT_EQ(v.color, Color::yellow());
        // The bottom edge samples the picture's last row (v = 1), the top edge its first.
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y < 2.5f ? 1.0f : 0.0f);
    }
    EXPECT_NEAR(lo.x, 1.0f, 1e-5f);
    EXPECT_NEAR(lo.y, 2.0f, 1e-5f);
    EXPECT_NEAR(hi.x, 3.0f, 1e-5f) << "200 px at 100 px per metre";
    EXPECT_NEAR(hi.y, 3.0f, 1e-5f);
}

TEST_F(RenderListTest, LineRibbonHasItsWidthAcrossTheView) {
    GameObject* o = GameObject::Create("Aim");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}});
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;
    const RenderList& list = Draw();
    ASSERT_EQ(list.transparent.size(), 1u);
    const DrawItem& item = list.transparent[0];
    EXPECT_EQ(item.count, 2 * 6) << "two segments";
    float firstHalf = 0, lastHalf = 0;
    for (int i = 0; i < item.count; ++i) {
        const Vector3& p = list.vertices[size_t(item.first + i)].position;
        EXPECT_NEAR(p.z, 5.0f, 1e-5f) << "the ribbon faces the camera";
        // Only vertices at the two ends count; those around the middle point at x = 0 are passed
        // over. The line runs along y = 0, so the largest |y| is half the width: 0.1 for 0.2 at
        // the start, 0.2 for 0.4 at the end.
        if (p.x < -0.99f) firstHalf = std::max(firstHalf, std::abs(p.y));
        if (p.x > 0.99f) lastHalf = std::max(lastHalf, std::abs(p.y));
    }
    EXPECT_NEAR(firstHalf, 0.1f, 1e-5f);
    EXPECT_NEAR(lastHalf, 0.2f, 1e-5f);
}

TEST_F(RenderListTest, SkinnedClonesReshapeTheirOwnCopies) {
    GameObject* prefab = GameObject::CreateTemplate("Net");
    prefab->AddComponent<SkinnedMeshRenderer>(MeshGen::Net(0.45f, 0.3f, 0.5f), Material::Create());
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    auto* ra = a->GetComponent<SkinnedMeshRenderer>();
    auto* rb = b->GetComponent<SkinnedMeshRenderer>();
    Mesh& mesh = ra->deformed();
    // Read before the vertex is lowered, as the height that the other clone and the rest mesh must
    // still have afterwards.
    const float restY = mesh.vertices[0].y;
    mesh.vertices[0].y -= 1.0f;
    // The vertex was written directly through the reference, so the mesh has to be told that it
    // changed.
    mesh.MarkChanged();

    const RenderList& list = Draw();
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_NE(list.opaque[0].mesh, list.opaque[1].mesh);
    EXPECT_FLOAT_EQ(rb->deformed().vertices[0].y, restY);
    EXPECT_FLOAT_EQ(ra->restMesh()->vertices[0].y, restY) << "the rest pose is never written";
    ra->ResetToRest();
    EXPECT_FLOAT_EQ(ra->deformed().vertices[0].y, restY);
}

// A reshape left for later is worked out when the mesh is drawn: the last one
// asked for, once; one dropped by ResetToRest never shows.
TEST_F(RenderListTest, AWaitingReshapeIsDrawnLastOneWins) {
    GameObject* net = GameObject::Create("Net");
    auto* skin = net->AddComponent<SkinnedMeshRenderer>(MeshGen::Net(0.45f, 0.3f, 0.5f), Material::Create());
    const float restY = skin->restMesh()->vertices[0].y;
    int runs = 0;
    // Builds a reshape that lowers the first vertex by d and counts its runs. The inner lambda
    // copies d, since the parameter is gone by the time the reshape runs, but refers to the test's
    // own counter.
    auto lowerBy = [&runs](float d) {
        return [&runs, d](const Mesh& rest, Mesh& out) {
            ++runs;
            out.vertices[0].y = rest.vertices[0].y - d;
        };
    };
    // The second request replaces the first rather than adding to it: the drawn vertex ends up 2
    // below rest, not 3, and the counter stops at 1.
    skin->Reshape(lowerBy(1.0f));
    skin->Reshape(lowerBy(2.0f));
    EXPECT_EQ(runs, 0) << "nothing is worked out before it is needed";

    const RenderList& list = Draw();
    ASSERT_EQ(list.opaque.size(), 1u);
    // A copy of the pointer, not a reference into the list, because the second Draw builds the
    // list anew and the version is compared after it.
    const std::shared_ptr<Mesh> drawn = list.opaque[0].mesh;
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(drawn->vertices[0].y, restY - 2.0f);
    EXPECT_FLOAT_EQ(skin->restMesh()->vertices[0].y, restY);
    const int version = drawn->version;
    Draw();
    EXPECT_EQ(runs, 1) << "a reshape runs once";
    EXPECT_EQ(drawn->version, version) << "nothing new to upload";

    skin->Reshape(lowerBy(3.0f));
    // Drops the waiting reshape. Asking for the deformed mesh next would otherwise run it and
    // raise the counter to 2.
    skin->ResetToRest();
    EXPECT_FLOAT_EQ(skin->deformed().vertices[0].y, restY);
    EXPECT_EQ(runs, 1);
}

TEST_F(RenderListTest, NoMainCameraMeansNothingToDraw) {
    Ball("Ball", {0, 0, 5}, Material::Create());
    // The camera object still exists but is inactive, and that is enough: the ball is active and
    // in view, yet the list stays empty.
    GameObject::FindWithTag(Camera::kMainCameraTag)->SetActive(false);
    const RenderList& list = Draw();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.opaque.empty());
    Image none;
    EXPECT_FALSE(renderer.ReadPixels(none));
}

}  // namespace
}  // namespace swish
