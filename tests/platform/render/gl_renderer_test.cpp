// The OpenGL renderer in a real window (under a private Xvfb when there is no
// display): colours land where the camera says they do, textures are upright,
// see-through things blend, the interface sits on top in screen pixels.
#include "platform/render/gl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "support/test_window.h"

namespace swish {
namespace {

// Portrait, taller than wide. Some tests below use positions written for exactly this size, such
// as x = 270 for the middle column.
constexpr int kWidth = 540, kHeight = 960;
// Three flat colours far enough apart that a pixel can be told to show sky, floor or ball.
const Color kSky = Color::FromHex(0x3366CC);
const Color kGrass = Color::FromHex(0x33AA44);
const Color kBall = Color::FromHex(0xEE3322);

// Pixel colour at a screen point measured from the bottom-left corner.
Color PixelAt(const Image& image, float x, float y) {
    // Screen points count y upwards from the bottom while image rows count down from the top, so y
    // is flipped: y = 5 in a 960-row image reads row 954.
    return image.GetPixel(int(x), image.height() - 1 - int(y));
}

::testing::AssertionResult Near(Color got, Color want, float tolerance = 3.0f / 255.0f) {
    // The largest difference in a single channel decides, and alpha is ignored. The default
    // tolerance allows three steps of an 8-bit channel for rounding.
    const float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

// Opens a window and a renderer for each test. A test builds its scene with OpenCourt, takes a
// picture with Render, and finds the pixels to check by projecting world points through the same
// camera that was drawn from. The expected positions therefore follow the camera's pose instead of
// being written out.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::RequireDisplay(); }

    void SetUp() override {
        Input::Reset();
        // An ASSERT here ends the set-up when no window can be opened, so the test body doesn't
        // run with a null renderer.
        ASSERT_TRUE(testing::OpenTestWindow(kWidth, kHeight, window, renderer));
    }

    void TearDown() override {
        // The renderer goes first, while the window and the GL context it draws with still exist.
        renderer.reset();
        window.reset();
    }

    // Camera 1.5 m up looking along +z and a little down, over a grass floor,
    // with a ball 6 m ahead, on a plain sky.
    void OpenCourt(const std::function<void(Scene&)>& extra = {}) {
        // The builder runs inside this call, so camera and ball are set as soon as OpenCourt
        // returns, before any frame.
        engine.scenes().OpenNow("court", [&](Scene& scene) {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = Camera::kMainCameraTag;
            cam->transform()->SetPosition(Vector3(0, 1.5f, -1));
            cam->transform()->SetEulerAngles(Vector3(10, 0, 0));
            camera = cam->AddComponent<Camera>();
            camera->backgroundColor = kSky;
            GameObject* floor = GameObject::Create("Floor");
            // Unlit materials keep their colour whatever the light, so a pixel can be compared
            // with the constant directly.
            floor->AddComponent<MeshRenderer>(MeshGen::Plane(60, 60), Material::CreateUnlit(kGrass));
            ball = GameObject::Create("Ball");
            ball->transform()->SetPosition(Vector3(0, 1.0f, 5));
            ball->AddComponent<MeshRenderer>(MeshGen::UvSphere(0.5f), Material::CreateUnlit(kBall));
            // The extra objects come last, so the callback may already use ball and camera.
            if (extra) extra(scene);
        });
    }

    Image Render(const UiDrawList& ui = {}) {
        // The engine's frame runs before the drawing, so changes a test made to the scene are part
        // of the picture.
        engine.Frame(1.0f / 60.0f);
        renderer->Draw(engine.activeScene(), ui);
        Image shot;
        // The pixels are read before the swap, because the contents of the back buffer are
        // undefined after it.
        EXPECT_TRUE(renderer->ReadPixels(shot));
        window->Swap();
        return shot;
    }

    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    // Plain pointers to objects in the open scene, filled in by OpenCourt. They stay null in a
    // test that opens a scene of its own.
    Camera* camera = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(GlRendererTest, SkyFloorAndBallAreWhereTheCameraProjectsThem) {
    OpenCourt();
    const Image shot = Render();
    ASSERT_EQ(shot.width(), Screen::width());
    ASSERT_EQ(shot.height(), Screen::height());
    // Five pixels in from the top and bottom edges, well away from the ball.
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 2.0f, kHeight - 5.0f), kSky)) << "top of the screen";
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 2.0f, 5.0f), kGrass)) << "bottom of the screen";

    const Vector3 centre = camera->WorldToScreenPoint(ball->transform()->position());
    ASSERT_GT(centre.z, 0.0f);
    EXPECT_TRUE(Near(PixelAt(shot, centre.x, centre.y), kBall)) << "ball centre";
    // Just beyond the ball's rim on either side: no ball.
    for (float side : {-1.0f, 1.0f}) {
        // The radius is 0.5, so 0.6 to the side is just off the ball. The wider tolerance of 0.1
        // makes the check stricter here: the pixel must not even come close to the ball's colour.
        const Vector3 past = camera->WorldToScreenPoint(ball->transform()->position() + Vector3(side * 0.6f, 0, 0));
        EXPECT_FALSE(Near(PixelAt(shot, past.x, past.y), kBall, 0.1f)) << "beside the ball, side " << side;
    }
    // The ray through a pixel that shows the ball passes through the ball.
    const Vector3 onBall = camera->WorldToScreenPoint(ball->transform()->position() + Vector3(0.35f, 0.2f, 0));
    ASSERT_TRUE(Near(PixelAt(shot, onBall.x, onBall.y), kBall));
    const Ray ray = camera->ScreenPointToRay(Vector3(onBall.x, onBall.y, 0));
    const Vector3 toCentre = ball->transform()->position() - ray.origin;
    // The direction has length 1, so the dot product is the distance along the ray to the point
    // nearest the ball's centre. The ray hits the ball if that point is closer than the radius.
    const Vector3 closest = ray.GetPoint(Vector3::Dot(toCentre, ray.direction));
    EXPECT_LT(Vector3::Distance(closest, ball->transform()->position()), 0.5f);
}

TEST_F(GlRendererTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    OpenCourt();
    // One screen point serves all the pictures, since neither the camera nor the ball moves
    // between them.
    const Vector3 centre = camera->WorldToScreenPoint(ball->transform()->position());
    ball->SetActive(false);
    EXPECT_FALSE(Near(PixelAt(Render(), centre.x, centre.y), kBall, 0.1f));
    ball->SetActive(true);
    ball->GetComponent<MeshRenderer>()->enabled = false;
    EXPECT_FALSE(Near(PixelAt(Render(), centre.x, centre.y), kBall, 0.1f));
    ball->GetComponent<MeshRenderer>()->enabled = true;
    // Drawing the ball once more shows that the two switches hid it, not a wrong screen point.
    EXPECT_TRUE(Near(PixelAt(Render(), centre.x, centre.y), kBall));
}

TEST_F(GlRendererTest, SharedMaterialChangesShowOnEveryRenderer) {
    GameObject* twin = nullptr;
    OpenCourt([&](Scene&) {
        twin = GameObject::Create("Twin");
        twin->transform()->SetPosition(Vector3(1.5f, 1.0f, 5));
        // The twin is handed the ball's own material object, not an equal one.
        twin->AddComponent<MeshRenderer>(MeshGen::UvSphere(0.5f), ball->GetComponent<MeshRenderer>()->sharedMaterial());
    });
    // Changing the colour through material() must reach the twin too, so that call may not give
    // the ball a private copy.
    ball->GetComponent<MeshRenderer>()->material()->color = Color::FromHex(0xFFD700);
    const Image shot = Render();
    for (GameObject* o : {ball, twin}) {
        const Vector3 p = camera->WorldToScreenPoint(o->transform()->position());
        EXPECT_TRUE(Near(PixelAt(shot, p.x, p.y), Color::FromHex(0xFFD700))) << o->name;
    }
}

TEST_F(GlRendererTest, TexturesAreUprightAndTransparentMaterialsBlend) {
    // A card facing the camera: red top half, blue bottom half (row 0 is the top).
    Image picture(4, 4, Color::blue());
    // Fills rows 0 and 1 of four. If the picture were drawn upside down, red would land at the
    // bottom.
    picture.FillRect(0, 0, 4, 2, Color::red());
    // Nearest filtering keeps the border between the halves hard, so no purple mix can reach the
    // sampled points.
    auto texture = Texture::Create(picture, TextureWrap::Clamp, TextureFilter::Nearest);
    GameObject* card = nullptr;
    GameObject* glass = nullptr;
    OpenCourt([&](Scene&) {
        card = GameObject::Create("Card");
        card->transform()->SetPosition(Vector3(-1.2f, 1.6f, 5));
        card->AddComponent<MeshRenderer>(MeshGen::Quad(1, 1), Material::CreateUnlit(Color::white(), texture));
        glass = GameObject::Create("Glass");
        // At z = 4 the glass stands in front of the ball, whose nearest point is at z = 4.5.
        glass->transform()->SetPosition(Vector3(0, 1.0f, 4));
        auto see = Material::CreateUnlit(Color{1, 1, 1, 0.5f});
        see->transparent = true;
        glass->AddComponent<MeshRenderer>(MeshGen::Quad(0.4f, 0.4f), see);
    });
    const Image shot = Render();
    // A quarter of a unit up or down is the middle of each half of the card, which is 1 unit high.
    const Vector3 top = camera->WorldToScreenPoint(card->transform()->position() + Vector3(0, 0.25f, 0));
    const Vector3 bottom = camera->WorldToScreenPoint(card->transform()->position() + Vector3(0, -0.25f, 0));
    EXPECT_TRUE(Near(PixelAt(shot, top.x, top.y), Color::red())) << "top half";
    EXPECT_TRUE(Near(PixelAt(shot, bottom.x, bottom.y), Color::blue())) << "bottom half";

    // Half-white glass in front of the red ball: halfway between the two.
    const Vector3 g = camera->WorldToScreenPoint(glass->transform()->position());
    // Half of each: the green channel, for example, goes from 51 to (51 + 255) / 2 = 153.
    const Color want = Color::Lerp(kBall, Color::white(), 0.5f);
    EXPECT_TRUE(Near(PixelAt(shot, g.x, g.y), want, 4.0f / 255.0f));
}

TEST_F(GlRendererTest, LightShadesLitSurfacesByTheirFacing) {
    GameObject* cube = nullptr;
    OpenCourt([&](Scene& scene) {
        // The numbers are chosen to add up to exactly white: 0.3 ambient plus 0.7 of direct light
        // is 1.0 on a white surface that faces the light.
        RenderSettings::Of(scene).ambientLight = Color{0.3f, 0.3f, 0.3f, 1};
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles(Vector3(90, 0, 0));  // shining straight down
        sun->AddComponent<Light>()->intensity = 0.7f;
        cube = GameObject::Create("Cube");
        cube->transform()->SetPosition(Vector3(1.3f, 0.6f, 4));
        // The turn about the vertical axis changes no side's angle to a light from straight above,
        // so the sides still get no direct light.
        cube->transform()->SetEulerAngles(Vector3(0, 30, 0));
        cube->AddComponent<MeshRenderer>(MeshGen::Box(Vector3(0.6f, 0.6f, 0.6f)), Material::Create(Color::white()));
    });
    const Image shot = Render();
    const Vector3 top = camera->WorldToScreenPoint(cube->transform()->position() + Vector3(0, 0.3f, 0));
    // TransformPoint follows the cube's turn, so this is the middle of the face towards the
    // camera. The top needs no such care, as its centre lies on the axis of the turn.
    const Vector3 side = camera->WorldToScreenPoint(cube->transform()->TransformPoint(Vector3(0, 0, -0.3f)));
    // The top faces the light: ambient + full light. The side sees ambient only.
    EXPECT_TRUE(Near(PixelAt(shot, top.x, top.y + 1), Color{1.0f, 1.0f, 1.0f, 1}, 4.0f / 255.0f));
    EXPECT_TRUE(Near(PixelAt(shot, side.x, side.y), Color{0.3f, 0.3f, 0.3f, 1}, 4.0f / 255.0f));
}

TEST_F(GlRendererTest, InterfaceIsDrawnOnTopInScreenPixelsAndClipped) {
    OpenCourt();
    UiDrawList ui;
    UiBatch panel;
    // Two triangles, a-bb-cc and a-cc-d, make up the rectangle. The texture's v runs from 1 at the
    // bottom to 0 at the top, because positions count upwards while row 0 of a picture is its top.
    auto quad = [](UiBatch& b, float x0, float y0, float x1, float y1, Color c) {
        const UiVertex a{{x0, y0}, {0, 1}, c}, bb{{x1, y0}, {1, 1}, c}, cc{{x1, y1}, {1, 0}, c}, d{{x0, y1}, {0, 0}, c};
        b.vertices.insert(b.vertices.end(), {a, bb, cc, a, cc, d});
    };
    quad(panel, 20, 20, 120, 80, Color::yellow());  // near the bottom-left corner
    ui.batches.push_back(panel);
    UiBatch clipped;
    quad(clipped, 200, 20, 400, 80, Color::magenta());
    // The clip rectangle is given as a corner and a size: x runs from 200 to 300 while the quad
    // reaches 400. So 250 below is inside and 350 is cut off.
    clipped.clip = ClipRect{200, 20, 100, 60, true};  // only the left half shows
    ui.batches.push_back(clipped);

    const Image shot = Render(ui);
    EXPECT_TRUE(Near(PixelAt(shot, 70, 50), Color::yellow()));
    // The panel ends at y = 80. If y were measured from the top, the panel would not show at these
    // points at all.
    EXPECT_TRUE(Near(PixelAt(shot, 70, 90), kGrass)) << "above the panel";
    EXPECT_TRUE(Near(PixelAt(shot, 250, 50), Color::magenta()));
    EXPECT_TRUE(Near(PixelAt(shot, 350, 50), kGrass)) << "clipped away";
    EXPECT_EQ(renderer->stats().uiBatches, 2);
}

TEST_F(GlRendererTest, MeshesUploadOnceAndAgainAfterAChange) {
    OpenCourt();
    Render();
    // The floor and the ball each hold a mesh, hence at least two. The count is kept to compare
    // with at the end.
    const int slots = renderer->meshSlotsInUse();
    EXPECT_GE(slots, 2);
    Render();
    // The number covers the latest Draw only, so what the first frame uploaded isn't in it.
    EXPECT_EQ(renderer->stats().uploads, 0) << "nothing changed";

    // Reshape the ball into a flat disc: one re-upload, and the top of the old ball now shows grass or sky.
    auto mesh = ball->GetComponent<MeshRenderer>()->mesh;
    // The radius of 0.5 shrinks to 0.05 in height, so the point checked 0.4 above the centre is
    // now well clear of the disc.
    for (Vector3& v : mesh->vertices) v.y *= 0.1f;
    // Has to follow the edit: the renderer uploads the vertices again on the next Draw after it.
    mesh->MarkChanged();
    const Vector3 top = camera->WorldToScreenPoint(ball->transform()->position() + Vector3(0, 0.4f, 0));
    const Image shot = Render();
    EXPECT_EQ(renderer->stats().uploads, 1);
    EXPECT_FALSE(Near(PixelAt(shot, top.x, top.y), kBall, 0.1f));

    // A mesh nobody holds any more gives its slot back.
    ball->GetComponent<MeshRenderer>()->mesh = MeshGen::UvSphere(0.5f);
    // With the component already on a new mesh, this drops the last owner. The Render after it
    // gives the new mesh a slot and CollectGarbage takes back the old one, so the count ends where
    // it began.
    mesh.reset();
    Render();
    renderer->CollectGarbage();
    EXPECT_EQ(renderer->meshSlotsInUse(), slots);
}

TEST_F(GlRendererTest, SkyPictureFillsTheScreenBehindTheWorld) {
    OpenCourt();
    // A vertical gradient (drawn as coloured bands) and a picture with columns (drawn as a texture).
    Image gradient(4, 64);
    // The colour depends on y alone, so every row is one flat colour.
    gradient.FillRect(0, 0, 4, 64, [](float, float y) { return Color::Lerp(Color::red(), Color::blue(), y / 64.0f); });
    Image halves(8, 8, Color::yellow());
    // The right half turns cyan, so the colour changes along a row and a row can't be drawn as one
    // band.
    halves.FillRect(4, 0, 4, 8, Color::cyan());

    camera->backgroundTexture = Texture::Create(gradient);
    Image shot = Render();
    EXPECT_TRUE(Near(PixelAt(shot, 270, kHeight - 1), gradient.GetPixel(0, 0), 6.0f / 255.0f)) << "top row at the top";
    // 0.75 * 960 = 720 from the bottom is 240 from the top, a quarter of the height, which is row
    // 16 of 64. One row is about four 8-bit steps of colour, so the tolerance of 8 allows for
    // roughly two rows.
    const float y = kHeight * 0.75f;  // a quarter down the screen: a quarter down the picture
    EXPECT_TRUE(Near(PixelAt(shot, 270, y), Color::Lerp(Color::red(), Color::blue(), 0.25f), 8.0f / 255.0f));
    EXPECT_TRUE(Near(PixelAt(shot, 270, 5), kGrass)) << "the floor hides the sky";

    // The same camera gets another picture between frames, and the next Render must show the new
    // one.
    camera->backgroundTexture = Texture::Create(halves);
    shot = Render();
    EXPECT_TRUE(Near(PixelAt(shot, 20, kHeight - 20), Color::yellow()));
    EXPECT_TRUE(Near(PixelAt(shot, kWidth - 20, kHeight - 20), Color::cyan()));
    const Vector3 centre = camera->WorldToScreenPoint(ball->transform()->position());
    EXPECT_TRUE(Near(PixelAt(shot, centre.x, centre.y), kBall)) << "the world in front of the sky";
}

TEST_F(GlRendererTest, FogFadesFarThingsIntoTheFogColour) {
    GameObject* far = nullptr;
    const Color mist = Color::FromHex(0xDDEEFF);
    OpenCourt([&](Scene& scene) {
        // Fog belongs to the scene's settings, so it is set while the scene is being built.
        RenderSettings& settings = RenderSettings::Of(scene);
        settings.fog = true;
        settings.fogColor = mist;
        settings.fogStart = 8.0f;
        settings.fogEnd = 30.0f;
        far = GameObject::Create("Far");
        far->transform()->SetPosition(Vector3(0, 6.0f, 40));
        far->AddComponent<MeshRenderer>(MeshGen::UvSphere(2.0f), Material::CreateUnlit(kBall));
    });
    const Image shot = Render();
    const Vector3 nearBall = camera->WorldToScreenPoint(ball->transform()->position());
    // The point of the far ball nearest the camera, at z = 38. Its depth is about 37.6, beyond the
    // fog's end at 30, so only the fog colour may be left.
    const Vector3 farBall = camera->WorldToScreenPoint(far->transform()->position() + Vector3(0, 0, -2.0f));
    EXPECT_TRUE(Near(PixelAt(shot, nearBall.x, nearBall.y), kBall)) << "6 m away: before the fog starts";
    EXPECT_TRUE(Near(PixelAt(shot, farBall.x, farBall.y), mist)) << "past the fog's end";
    // Halfway into the fog, the floor is halfway to the mist.
    const Vector3 mid = camera->WorldToScreenPoint(Vector3(2.5f, 0, 19));
    // 22 is the length of the fog, 30 - 8. The depth here is about 19.96, so f is about 0.54 and
    // the floor should be slightly more mist than grass. Depth is measured along the camera's
    // forward axis, not as the straight distance to the point.
    const float f = (mid.z - 8.0f) / 22.0f;  // mid.z: the depth along the camera's forward
    EXPECT_TRUE(Near(PixelAt(shot, mid.x, mid.y), Color::Lerp(kGrass, mist, f), 4.0f / 255.0f)) << "f = " << f;
}

// Pixels across the ball's right edge that are none of the scene's flat colours (blended edges).
int BlendedEdgePixels(const Image& shot, const Camera& camera, const GameObject& ball) {
    const Vector3 c = camera.WorldToScreenPoint(ball.transform()->position());
    const Vector3 e = camera.WorldToScreenPoint(ball.transform()->position() + Vector3(0.5f, 0, 0));
    int blended = 0;
    // Walks right along the row through the ball's centre to about four pixels past its rim, so
    // the edge is inside the range.
    for (int x = int(c.x); x < int(e.x + 4); ++x) {
        const Color p = PixelAt(shot, float(x) + 0.5f, c.y);
        // A pixel counts as blended if it matches none of the three flat colours within the
        // default tolerance.
        if (!Near(p, kBall) && !Near(p, kGrass) && !Near(p, kSky)) ++blended;
    }
    return blended;
}

TEST_F(GlRendererTest, EdgesAreHardWithoutMultisamplingAndSmoothWithIt) {
    OpenCourt();
    // Software drawing gets no multisampling unless the settings ask for it, as they do below.
    EXPECT_EQ(renderer->samples(), 0) << "llvmpipe draws straight into the window: " << renderer->gpuName();
    EXPECT_EQ(BlendedEdgePixels(Render(), *camera, *ball), 0);

    std::string error;
    GlRenderer::Settings settings;
    settings.multisampleInSoftware = true;
    // Create finishes before the assignment destroys the old renderer, so for a moment both exist
    // on the same window. The scene belongs to the engine and is drawn again unchanged.
    renderer = GlRenderer::Create(error, settings);
    ASSERT_TRUE(renderer) << error;
    ASSERT_GT(renderer->samples(), 1);
    const Image shot = Render();
    // Only the edge may change, so the centre of the ball and the floor are checked again below.
    EXPECT_GT(BlendedEdgePixels(shot, *camera, *ball), 0);
    const Vector3 centre = camera->WorldToScreenPoint(ball->transform()->position());
    EXPECT_TRUE(Near(PixelAt(shot, centre.x, centre.y), kBall)) << "interiors keep their colour";
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 2.0f, 5.0f), kGrass));
}

TEST_F(GlRendererTest, WithoutACameraTheScreenIsClearedToBlack) {
    // The scene has an object but no camera, and the fixture's camera pointer stays null. Render
    // never touches that pointer, so the frame is still drawn and read.
    engine.scenes().OpenNow("empty", [](Scene&) { GameObject::Create("Nothing"); });
    const Image shot = Render();
    EXPECT_TRUE(Near(PixelAt(shot, 10, 10), Color::black()));
}

}  // namespace
}  // namespace swish
