// The level's opening: the header labels, the onboarding overlay, and the race
// bars waiting above their place until the gesture hints are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "hud/gestures_event.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/keys.h"

namespace swish {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down a bar's anchored position after every physics step (it is made
// after GesturesEvent, so it runs after it in each step).
class BarWatch : public Behaviour {
public:
    Ref<RectTransform> bar;
    std::vector<Vector3> steps;
    void VisitRefs(RefVisitor& v) override { v(bar); }

protected:
    void FixedUpdate() override {
        if (bar) steps.push_back(bar->anchoredPosition());
    }
};

class LevelOpening : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("swish-opening-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ostringstream quiet;
        save = SaveDatabase::Open((dir / "save.db").string(), quiet);
        store = std::make_unique<Store>(*save);
        Prefs::Use(store.get());
        Prefs::SetInt(keys::OldMoney, 250);
        Prefs::SetInt(keys::OldCups, 12);
        Prefs::SetInt(keys::CompletedLevelCount, 7);
        Prefs::SetInt(keys::Test, 0);
        engine = std::make_unique<Engine>();
        engine->scenes().OpenNow("level", nullptr);
    }
    void TearDown() override {
        engine.reset();
        Prefs::Use(nullptr);
        store.reset();
        save.reset();
        std::filesystem::remove_all(dir);
    }

    // The level's interface: two bars, the overlay (hidden, as scenes keep it),
    // two hints (the thrower shows one), the three header labels.
    void Build() {
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        single = Bar("ProgressBarSingle", canvas, {0, -140, 0});
        twin = Bar("ProgressBarDouble", canvas, {0, -160, 0});
        overlay = GameObject::Create<RectTransform>("Onboard", canvas->transform());
        overlay->SetActive(false);
        tapHint = GameObject::Create<RectTransform>("Gestures_UI_Tap", canvas->transform());
        slideHint = GameObject::Create<RectTransform>("Gestures_UI", canvas->transform());
        slideHint->SetActive(false);
        money = Label("Money", canvas);
        cups = Label("Cups", canvas);
        level = Label("Level", canvas);

        GameObject* host = GameObject::Create("GesturesEvent");
        opening = host->AddComponent<GesturesEvent>();
        opening->onboard = overlay;
        opening->singleProgress = single;
        opening->doubleProgress = twin;
        opening->childGestures = {tapHint, slideHint};
        opening->money = money;
        opening->cup = cups;
        opening->level = level;
        watch = GameObject::Create("watch")->AddComponent<BarWatch>();
        watch->bar = twin;
    }
    static RectTransform* Bar(const char* name, GameObject* canvas, Vector3 at) {
        auto* rect = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, canvas->transform())->transform());
        rect->SetAnchoredPosition(at);
        return rect;
    }
    static Text* Label(const char* name, GameObject* canvas) {
        auto* text = GameObject::Create<RectTransform>(name, canvas->transform())->AddComponent<Text>();
        text->text = "scene text";
        return text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    std::filesystem::path dir;
    std::unique_ptr<SaveDatabase> save;
    std::unique_ptr<Store> store;
    std::unique_ptr<Engine> engine;
    RectTransform* single = nullptr;
    RectTransform* twin = nullptr;
    GameObject* overlay = nullptr;
    GameObject* tapHint = nullptr;
    GameObject* slideHint = nullptr;
    Text* money = nullptr;
    Text* cups = nullptr;
    Text* level = nullptr;
    GesturesEvent* opening = nullptr;
    BarWatch* watch = nullptr;
};

TEST_F(LevelOpening, TheHeaderShowsTheCommittedTotalsAndTheBarsWaitAbove) {
    Build();
    Frames(1);
    EXPECT_EQ(money->text, "250");
    EXPECT_EQ(cups->text, "12");
    EXPECT_EQ(level->text, "Level 7");
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(single->anchoredPosition(), Vector3(0, 360, 0));
    EXPECT_EQ(twin->anchoredPosition(), Vector3(0, 340, 0));
    EXPECT_EQ(opening->singleOldPos, Vector3(0, -140, 0));
    EXPECT_EQ(opening->doubleOldPos, Vector3(0, -160, 0));

    // Written once: later totals do not reach the header during the match.
    Prefs::SetInt(keys::OldMoney, 999);
    Frames(20);
    EXPECT_EQ(money->text, "250");
}

// The ranking variant skips the overlay and the bars' slide, but the header
// still shows the committed totals and the level.
TEST_F(LevelOpening, TheRankingVariantWritesTheHeaderAndTouchesNothingElse) {
    Prefs::SetInt(keys::Test, 1);
    Build();
    Ref<GameObject> host = opening->gameObject();
    Frames(1);
    EXPECT_EQ(host, nullptr);
    EXPECT_EQ(single->anchoredPosition(), Vector3(0, -140, 0));
    EXPECT_EQ(twin->anchoredPosition(), Vector3(0, -160, 0));
    EXPECT_EQ(money->text, "250");
    EXPECT_EQ(cups->text, "12");
    EXPECT_EQ(level->text, "Level 7");
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
}

TEST_F(LevelOpening, TheOverlayStaysForTheFirstFifthOfASecondEvenWithNoHint) {
    Build();
    tapHint->SetActive(false);  // nothing to wait for
    Ref<GameObject> shown = overlay;
    Frames(1);
    const double opened = Time::time();
    while (Time::time() - opened < GesturesEvent::kWatchDelay - 1e-6) {
        EXPECT_NE(shown, nullptr) << "gone " << Time::time() - opened << " s after the start";
        Frames(1);
    }
    Frames(3);
    EXPECT_EQ(shown, nullptr);
    EXPECT_TRUE(opening->isStart);
    EXPECT_TRUE(opening->isPlay);
}

TEST_F(LevelOpening, TheBarsStayUpWhileAHintShowsAndSlideHomeAFifthOfTheWayEachStep) {
    Build();
    Ref<GameObject> shown = overlay;
    Ref<GameObject> host = opening->gameObject();
    Frames(60);  // a second of waiting for the first tap
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(opening->isPlay);
    EXPECT_EQ(twin->anchoredPosition(), Vector3(0, 340, 0));

    tapHint->SetActive(false);  // the first tap: the thrower hides its hints
    watch->steps.clear();
    while (host && watch->steps.size() < 200) Frames(1);
    ASSERT_EQ(host, nullptr);
    EXPECT_EQ(shown, nullptr);

    // With 0.02 s steps, k = 10 × 0.02 = 0.2: each step closes 20 % of what is left.
    const Vector3 home{0, -160, 0};
    float left = 500.0f;
    for (size_t i = 0; i < watch->steps.size(); ++i) {
        const float now = Vector3::Distance(watch->steps[i], home);
        if (now < 1e-3f) break;
        EXPECT_NEAR(now / left, 0.8f, 1e-3f) << "step " << i;
        left = now;
    }
    // 500 × 0.8^n first drops below 0.1 at n = 39; the bar stays where that step left it.
    EXPECT_GE(watch->steps.size(), 39u);
    const float last = Vector3::Distance(twin->anchoredPosition(), home);
    EXPECT_LT(last, 0.1f);
    EXPECT_NEAR(last, 500.0f * std::pow(0.8f, 39.0f), 2e-3f);
    EXPECT_NEAR(Vector3::Distance(single->anchoredPosition(), Vector3(0, -140, 0)), last, 2e-3f);
}

TEST_F(LevelOpening, AHintShownAgainStopsTheBarsWhereTheyAre) {
    Build();
    Frames(20);
    tapHint->SetActive(false);
    Frames(6);
    slideHint->SetActive(true);  // a hint back on screen
    Frames(1);
    const Vector3 held = twin->anchoredPosition();
    EXPECT_GT(Vector3::Distance(held, {0, -160, 0}), 10.0f);
    Frames(30);
    EXPECT_EQ(twin->anchoredPosition(), held);
    EXPECT_FALSE(opening->isPlay);
    slideHint->SetActive(false);
    Frames(60);
    EXPECT_LT(Vector3::Distance(twin->anchoredPosition(), {0, -160, 0}), 0.1f);
}

TEST_F(LevelOpening, ARemovedBarIsSkippedAndTheOtherSlidesHome) {
    Build();
    Frames(1);  // the bar that does not belong is lifted, then removed
    Destroy(single->gameObject());
    opening->childGestures.clear();  // play counts as begun from the first watched step
    Ref<GameObject> host = opening->gameObject();
    for (int i = 0; i < 300 && host; ++i) Frames(1);
    EXPECT_EQ(host, nullptr);
    EXPECT_LT(Vector3::Distance(twin->anchoredPosition(), {0, -160, 0}), 0.1f);
}

}  // namespace
}  // namespace swish
