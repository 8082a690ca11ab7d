// The first picture a player sees of a level is the settled level: taken in a
// real window after one frame, it matches the picture after 45 frames where it
// matters: the race bar, the hoops and the gesture hint.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/runtime.h"
#include "app/window/windowed_loop.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/hoop_geometry.h"
#include "support/engine/png_file.h"
#include "support/xvfb.h"
#include "throwing/throw.h"

namespace swish {
namespace {

using namespace HoopGeometry;

// Plays the same seeded level in a real window twice, for 1 frame and for 45, and compares the two
// screenshots box by box. RegionsOf takes the boxes from the second runtime while its scene is
// still alive, so they lie where the settled level shows things, and Difference scores each box
// across both pictures. Boxes count pixels from the bottom-left, and Difference turns them into
// image rows. Each run has its own save with the same starting progress, so nothing the first run
// stores reaches the second.
struct Region {
    std::string what;
    Rect box;  // screen pixels from the bottom-left
};

// The parts that matter, where the settled level shows them.
std::vector<Region> RegionsOf(Scene& scene) {
    // A name the scene lacks adds no region and no failure here; the test's minimum count catches
    // the loss.
    std::vector<Region> regions;
    for (const char* bar : {"Double Progress", "Single Progress"})
        if (GameObject* go = scene.Find(bar))
            regions.push_back({bar, Ui::ScreenRectOf(static_cast<RectTransform*>(go->transform()))});
    const Camera* camera = Camera::main();
    for (const char* name : {"Hoop Player", "Hoop Bot", "Hoop Final"}) {
        GameObject* hoop = scene.Find(name);
        if (!hoop) continue;
        // An inside-out box, so the first projected point sets all four edges.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Four points in the hoop's own space, the board's width by net bottom to board top, all
        // at the rim's depth. Projecting each one and keeping the extremes gives an upright screen
        // box even when the view skews the hoop.
        for (float x : {-kBoardSize.x * 0.5f, kBoardSize.x * 0.5f})
            for (float y : {kRimCentre.y - kNetDepth, kBoardCentre.y + kBoardSize.y * 0.5f}) {
                const Vector3 p = camera->WorldToScreenPoint(hoop->transform()->TransformPoint({x, y, kRimCentre.z}));
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        regions.push_back({name, Rect{x0, y0, x1 - x0, y1 - y0}});
    }
    Throw* th = scene.Find("BallControllerForPlayer")->GetComponent<Throw>();
    for (GameObject* hint : {th->Gestures_UI.get(), th->Gestures_UI_Tap.get(), th->Gestures_UI_TapFirst.get()})
        if (hint->activeSelf())
            if (Transform* caption = hint->transform()->Find("Caption"))
                regions.push_back({"the hint", Ui::ScreenRectOf(static_cast<RectTransform*>(caption))});
    return regions;
}

// Mean of the largest channel difference over a region (0 same, 1 opposite).
float Difference(const Image& a, const Image& b, const Rect& r) {
    double sum = 0;
    int n = 0;
    // Clamped to the picture, so a box partly off screen is scored on its visible part. The limits
    // come from the first image alone, which works because both are 270 by 480.
    for (int y = std::max(0, int(r.y)); y < std::min(a.height(), int(r.y + r.height)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(a.width(), int(r.x + r.width)); ++x) {
            // The row is flipped: at height 480, y = 0 reads row 479.
            const Color p = a.GetPixel(x, a.height() - 1 - y), q = b.GetPixel(x, b.height() - 1 - y);
            sum += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            ++n;
        }
    // A box with no pixel in the picture counts as fully different, so it fails the test instead
    // of passing unseen.
    return n ? float(sum / n) : 1.0f;
}

TEST(FirstFrame, TheFirstPictureOfALevelIsTheSettledLevel) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::AppTestFolder folder;
    Image pictures[2];
    std::vector<Region> regions;
    const int frames[2] = {1, 45};
    for (int i = 0; i < 2; ++i) {
        Options o;
        o.assetsDir = testing::SourceAssets();
        o.savePath = folder.Path("save" + std::to_string(i) + ".db");
        o.seed = 2;
        o.noAds = true;
        o.windowWidth = 270;
        o.windowHeight = 480;
        o.frames = frames[i];
        o.screenshot = folder.Path("shot" + std::to_string(i) + ".png");
        {
            // The block ends the test's own hold on the save before the runtime starts on the same
            // path.
            std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(o.savePath);
            Store store(*save);
            store.SetInt("Level", 3);  // the bot's hoop, the final hoop, the race bar
            store.SetInt("Loop", 1);
            store.SetInt("kesto.ab.Ranking", 1);  // the variant whose bar stays in place
        }
        Runtime runtime(o);
        runtime.Boot();
        ASSERT_EQ(RunWindowed(runtime.engine(), o, [&](float dt) { runtime.AdvanceClocks(dt); }, {}), 0);
        pictures[i] = testing::ReadPng(o.screenshot);
        ASSERT_FALSE(pictures[i].empty());
        if (i == 1) regions = RegionsOf(runtime.scene());
    }
    // With an empty list the loop below would compare nothing and pass.
    ASSERT_GE(regions.size(), 5u) << "the bar, three hoops and the hint";
    // The limit of 0.03 is a mean of about 8 steps out of 255.
    for (const Region& r : regions)
        EXPECT_LT(Difference(pictures[0], pictures[1], r.box), 0.03f) << r.what << " differs in the first picture";
}

}  // namespace
}  // namespace swish
