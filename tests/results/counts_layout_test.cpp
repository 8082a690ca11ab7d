// The ranking panel at rest, as a person reads it, from a first win to a save
// whose every count is near its top and whose name is the widest the save
// allows: the totals and the earned amounts stay on their pills, clear of
// their icons and of each other, the icons the coins and cups fly to keep
// their places, and every league row keeps its rank, flag, name, cups and cup
// icon apart and inside the row, its flag in the table's column. Laid out with
// the real typeface, headless.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_image.h"
#include "results_world.h"
#include "support/drawn_boxes.h"
#include "vocabulary/object_names.h"

namespace swish {
namespace {

using testing::DrawnBox;
using testing::KeepClear;
using testing::Within;

struct Shown {
    std::string what;
    Rect box;
};

Rect ScreenRect(GameObject* go) { return Ui::ScreenRectOf(static_cast<RectTransform*>(go->transform())); }
Rect IconBox(Transform* t) { return DrawnBox(*t->Find("Icon")->gameObject()->GetComponent<UiImage>()); }
Rect ValueBox(Transform* t) { return DrawnBox(*t->Find("Value")->gameObject()->GetComponent<Text>()); }

void ExpectApart(const std::vector<Shown>& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_GT(shown[i].box.width, 0.0f) << shown[i].what << " is drawn";
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_TRUE(KeepClear(shown[i].box, shown[j].box, 1.0f)) << shown[i].what << " touches " << shown[j].what;
    }
}

struct Save {
    const char* what;
    int oldCoins, oldCups, earned;
    const char* name;
};

void PrintTo(const Save& s, std::ostream* os) {
    *os << s.oldCoins << " coins, " << s.oldCups << " cups, " << s.earned << " earned, \"" << s.name << '"';
}

// Where the total pills' icons sit with no coins and no cups: the places the
// flying icons aim at.
std::pair<Vector2, Vector2> IconPlacesAtFirstWin() {
    testing::ResultsWorld r(1);
    r.Earn(5);
    r.Show();
    EXPECT_TRUE(r.RunToState(WinEvent::Resting));
    Scene& scene = r.w.engine->activeScene();
    return {IconBox(scene.Find("Total Coins")->transform()).center(),
            IconBox(scene.Find("Total Cups")->transform()).center()};
}

class RankingPanelAtEveryCount : public ::testing::TestWithParam<Save> {};

TEST_P(RankingPanelAtEveryCount, CountsIconsAndRowsKeepClear) {
    const Save& save = GetParam();
    const auto [coinPlace, cupPlace] = IconPlacesAtFirstWin();
    testing::ResultsWorld r(1);
    Prefs::SetInt(keys::OldMoney, save.oldCoins);
    Prefs::SetInt(keys::OldCups, save.oldCups);
    Prefs::SetInt(keys::Cups, save.oldCups);
    Prefs::SetString(keys::UserName, save.name);
    r.Earn(save.earned);
    r.Show();
    ASSERT_TRUE(r.RunToState(WinEvent::Resting));
    r.Frames(40);  // the last icons land
    Scene& scene = r.w.engine->activeScene();
    EXPECT_EQ(r.win->totalMoney->text, std::to_string(save.oldCoins + save.earned)) << "the total reads in full";

    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    for (const char* line : {"Total", "Earned"}) {
        SCOPED_TRACE(line);
        Transform* coins = scene.Find(std::string(line) + " Coins")->transform();
        Transform* cups = scene.Find(std::string(line) + " Cups")->transform();
        const std::vector<Shown> shown = {{"the coin icon", IconBox(coins)}, {"the coin count", ValueBox(coins)},
                                          {"the cup icon", IconBox(cups)}, {"the cup count", ValueBox(cups)}};
        ExpectApart(shown);
        for (const Shown& s : shown) EXPECT_TRUE(Within(s.box, screen)) << s.what << " leaves the screen";
        EXPECT_TRUE(Within(shown[1].box, ScreenRect(coins->gameObject()))) << "the coin count leaves its pill";
        EXPECT_TRUE(Within(shown[3].box, ScreenRect(cups->gameObject()))) << "the cup count leaves its pill";
    }
    Transform* totalCoins = scene.Find("Total Coins")->transform();
    Transform* totalCups = scene.Find("Total Cups")->transform();
    EXPECT_NEAR(IconBox(totalCoins).center().x, coinPlace.x, 0.5f) << "the coin icon keeps its place";
    EXPECT_NEAR(IconBox(totalCups).center().x, cupPlace.x, 0.5f) << "the cup icon keeps its place";

    std::vector<User> everyone = r.win->otherUsers;
    everyone.push_back(r.win->user);
    int rows = 0;
    float flagColumn = -1.0f;
    for (const User& u : everyone) {
        if (!u.cell || !u.cell->activeInHierarchy()) continue;
        SCOPED_TRACE("the row of " + u.name);
        ++rows;
        Transform* row = u.cell->transform();
        auto text = [&](const char* name) { return DrawnBox(*row->Find(name)->gameObject()->GetComponent<Text>()); };
        const std::vector<Shown> shown = {
            {"the rank", text(vocabulary::RowRank)},
            {"the flag", DrawnBox(*row->Find(vocabulary::RowFlag)->gameObject()->GetComponent<UiImage>())},
            {"the name", text(vocabulary::RowName)},
            {"the cup icon", DrawnBox(*row->Find("Cup Icon")->gameObject()->GetComponent<UiImage>())},
            {"the cups", text(vocabulary::RowCups)}};
        ExpectApart(shown);
        // The flags make a column down the table, whatever the row's name and cups.
        if (flagColumn < 0.0f) flagColumn = shown[1].box.x;
        EXPECT_NEAR(shown[1].box.x, flagColumn, 0.5f) << "the flag leaves its column";
        const Rect strip = ScreenRect(u.cell.get());
        for (const Shown& s : shown) EXPECT_TRUE(Within(s.box, strip)) << s.what << " leaves the row";
    }
    EXPECT_GT(rows, 1);
}

constexpr int kTop = keys::kMostCount;
INSTANTIATE_TEST_SUITE_P(
    Saves, RankingPanelAtEveryCount,
    ::testing::Values(Save{"AFirstWin", 0, 0, 25, "You"}, Save{"ALongRun", 7350, 1470, 45, "Skyhook Sally"},
                      Save{"SixDigitCoins", 123456, 24690, 500, "You"},
                      Save{"NearTheTop", kTop - 1000, kTop - 100, 500, "WWWWWWWWWWWWWWWW"}),
    [](const ::testing::TestParamInfo<Save>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace swish
