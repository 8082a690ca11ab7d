// The camera's screen mapping: projected points cast back onto themselves, the
// origin is the bottom-left corner, and the main camera is the tagged one.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(540, 960); }

    Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 60.0f) {
        GameObject* o = GameObject::Create("Camera");
        o->tag = Camera::kMainCameraTag;
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }

    Engine engine;
};

TEST_F(CameraTest, ProjectedPointsCastBackOntoThemselves) {
    struct Pose {
        Vector3 position, euler;
        float fov;
        int width, height;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, 540, 960},        // the default, portrait
        {{0, 3, -6}, {18, 0, 0}, 55, 540, 960},      // the throwing view: up and looking down
        {{2, 1.5f, 4}, {-10, 215, 0}, 70, 1080, 1920},  // turned round, looking a little up
        {{-5, 8, 2}, {45, 90, 20}, 40, 960, 540},    // rolled, landscape
    };
    const Vector3 offsets[] = {{0, 0, 5}, {1.2f, -0.7f, 3}, {-2, 2.5f, 12}, {0.3f, 0.1f, 0.5f}, {4, -3, 60}};

    for (const Pose& pose : poses) {
        Screen::SetSize(pose.width, pose.height);
        engine.scenes().OpenNow("camera", [](Scene&) {});
        Camera* cam = MakeCamera(pose.position, pose.euler, pose.fov);
        for (const Vector3& local : offsets) {
            // The offsets are in the camera's own axes, so every point is in front of it.
            const Vector3 world = cam->transform()->TransformPoint(local);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            SCOPED_TRACE(::testing::Message() << "pose at " << pose.position.x << "," << pose.position.y << ","
                                              << pose.position.z << " point " << local.x << "," << local.y << ","
                                              << local.z);
            EXPECT_NEAR(screen.z, local.z, 1e-3f * local.z) << "depth along forward";

            const Vector3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-4f * local.z + 1e-4f);

            const Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f) << "starts on the near plane";
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), world), 0.0f, 1e-4f * local.z + 1e-4f);
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsTheBottomLeftCorner) {
    engine.scenes().OpenNow("camera", [](Scene&) {});
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    const float z = 10.0f;
    const float halfH = z * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfW = halfH * 540.0f / 960.0f;

    struct Case {
        Vector3 world;
        float x, y;
    };
    const Case cases[] = {
        {{0, 0, z}, 270, 480},             // straight ahead: the middle
        {{-halfW, -halfH, z}, 0, 0},       // the frustum's bottom-left edge
        {{halfW, halfH, z}, 540, 960},     // top-right
        {{halfW, -halfH, z}, 540, 0},      // bottom-right: x grows to the right
        {{-halfW, halfH, z}, 0, 960},      // top-left: y grows upwards
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.x, 1e-2f);
        EXPECT_NEAR(s.y, c.y, 1e-2f);
        EXPECT_NEAR(s.z, z, 1e-4f);
    }
    const Vector3 viewport = cam->WorldToViewportPoint(Vector3(halfW, halfH, z));
    EXPECT_NEAR(viewport.x, 1.0f, 1e-5f);
    EXPECT_NEAR(viewport.y, 1.0f, 1e-5f);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(0, 0, -3)).z, 0.0f);
    // The ray through the middle of the screen is the camera's forward axis.
    const Ray mid = cam->ScreenPointToRay(Vector2{270, 480});
    EXPECT_NEAR(mid.direction.z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledCameraOnTheActiveTaggedObject) {
    engine.scenes().OpenNow("camera", [](Scene&) {});
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = GameObject::Create("Side");
    untagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";

    Camera* cam = MakeCamera({0, 1, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), cam);
    cam->enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
    cam->enabled = true;
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->SetActive(true);

    GameObject* prefab = GameObject::CreateTemplate("CameraPrefab");
    prefab->tag = Camera::kMainCameraTag;
    prefab->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam) << "templates are never the main camera";
}

TEST_F(CameraTest, ProjectionFollowsTheScreenShape) {
    engine.scenes().OpenNow("camera", [](Scene&) {});
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    const Vector3 p(1, 1, 5);
    const Vector3 portrait = cam->WorldToViewportPoint(p);
    Screen::SetSize(1920, 1080);
    const Vector3 landscape = cam->WorldToViewportPoint(p);
    // The vertical field of view is fixed; a wider screen shows more to the sides.
    EXPECT_NEAR(portrait.y, landscape.y, 1e-6f);
    EXPECT_LT(landscape.x, portrait.x);
}

}  // namespace
}  // namespace swish
