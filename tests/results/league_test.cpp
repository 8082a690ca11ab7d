// The league table: the player's place and window, and the rows that slide when the player
// climbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "results_world.h"

namespace swish {
namespace {

using testing::ResultsWorld;
using testing::SpacedLeague;

float YOf(const User& u) { return static_cast<RectTransform*>(u.cell->transform())->anchoredPosition().y; }
std::string Shown(const User& u, const char* child) {
    return u.cell->transform()->Find(child)->gameObject()->GetComponent<Text>()->text;
}
int RowOf(const User& u) { return int(std::lround(-YOf(u) / 15.0f)); }

// The entries that have rows, by name, with the window row each stands in.
std::map<std::string, int> Rows(const WinEvent& win) {
    std::map<std::string, int> rows;
    for (const User& u : win.otherUsers)
        if (u.cell) rows[u.name] = RowOf(u);
    return rows;
}

int IndexOfPlayer(const WinEvent& win) {
    for (size_t k = 0; k < win.otherUsers.size(); ++k)
        if (win.otherUsers[k].cell == win.user.cell) return int(k);
    return -1;
}

// A screen in the ranking variant whose player has `oldCups` before the match
// and earns `coins`, run up to (not into) `state`.
struct Ranked {
    Ranked(std::vector<User> league, int oldCups, int coins, int state) : r(1, std::move(league)) {
        Prefs::SetInt(keys::OldCups, oldCups);
        Prefs::SetInt(keys::Cups, oldCups);
        r.Earn(coins);
        r.Show();
        r.Frame();
        EXPECT_TRUE(r.RunToState(state));
    }
    ResultsWorld r;
};

TEST(LeagueWindow, RowRuleAtBothEndsAndInTheMiddle) {
    struct Case {
        int index, count, row;
    };
    for (const Case c : {Case{0, 20, 0}, Case{3, 20, 3}, Case{4, 20, 4}, Case{10, 20, 4}, Case{16, 20, 4},
                         Case{17, 20, 5}, Case{18, 20, 6}, Case{19, 20, 7}, Case{3, 5, 6}, Case{0, 5, 0}, Case{2, 5, 5}})
        EXPECT_EQ(WinEvent::WindowRow(c.index, c.count), c.row) << "index " << c.index << " of " << c.count;
}

struct Window {
    int oldCups;                // with the league of SpacedLeague(): 60, 57, … 6
    int index;                  // the player's place among 20
    std::map<std::string, int> rows;
};

class StartWindow : public ::testing::TestWithParam<Window> {};

TEST_P(StartWindow, ExactlyTheEntriesInRowsZeroToSevenHaveRows) {
    const Window w = GetParam();
    Ranked s(SpacedLeague(), w.oldCups, 5, 2);
    const WinEvent& win = *s.r.win;
    ASSERT_EQ(IndexOfPlayer(win), w.index);
    std::map<std::string, int> want = w.rows;
    want["You"] = WinEvent::WindowRow(w.index, 20);
    EXPECT_EQ(Rows(win), want);
    EXPECT_EQ(win.myRectHeight, -15.0f * float(want["You"]));
    // The player's row is drawn over the others, in its own colour, with its new total.
    EXPECT_EQ(win.rankMask->GetChild(win.rankMask->childCount() - 1), win.user.cell->transform());
    EXPECT_EQ(win.user.cell->GetComponent<UiImage>()->color, win.myCellColor);
    EXPECT_EQ(Shown(win.user, "Cup Number"), std::to_string(w.oldCups + 1));
    EXPECT_EQ(Shown(win.user, "Rank Number"), std::to_string(w.index + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Places, StartWindow,
    ::testing::Values(
        // First of 20: entries 1 to 7 fill rows 1 to 7.
        Window{100, 0, {{"P0", 1}, {"P1", 2}, {"P2", 3}, {"P3", 4}, {"P4", 5}, {"P5", 6}, {"P6", 7}}},
        // At index 17 (two below): row 5, with 12 to 16 above and 17, 18 below.
        Window{9, 17, {{"P12", 0}, {"P13", 1}, {"P14", 2}, {"P15", 3}, {"P16", 4}, {"P17", 6}, {"P18", 7}}},
        // Last of 20: row 7 at y = −105, entries 12 to 18 in rows 0 to 6.
        Window{0, 19, {{"P12", 0}, {"P13", 1}, {"P14", 2}, {"P15", 3}, {"P16", 4}, {"P17", 5}, {"P18", 6}}}));

TEST(LeagueWindow, AShortListLeavesRowsEmpty) {
    // Five entries, the player fourth: one below, so row 6; the three above in rows 3 to 5.
    Ranked s(SpacedLeague(4, 40, 10), 15, 5, 2);
    EXPECT_EQ(IndexOfPlayer(*s.r.win), 3);
    EXPECT_EQ(Rows(*s.r.win), (std::map<std::string, int>{{"P0", 3}, {"P1", 4}, {"P2", 5}, {"You", 6}, {"P3", 7}}));
    ASSERT_TRUE(s.r.RunToState(WinEvent::Resting)) << "a short league still re-ranks and ends";
}

TEST(LeagueOrder, TiesGoToThePlayerAtStartAndAfterTheMatch) {
    std::vector<User> league = SpacedLeague(10, 50, 5);  // 50, 45, … 5
    league[3].cups = league[2].cups;                      // P2 and P3 both on 40
    Ranked s(league, 40, 25, 104);                        // 40 before, 45 after
    EXPECT_EQ(IndexOfPlayer(*s.r.win), 2) << "above both players on 40";
    s.r.Frame();
    EXPECT_EQ(IndexOfPlayer(*s.r.win), 1) << "above the player on 45";
    EXPECT_EQ(s.r.win->otherUsers[2].name, "P1");
    EXPECT_EQ(s.r.win->myNewIndex, 1);
}

TEST(LeagueOrder, TheSceneOrderDecidesAmongEqualOthers) {
    std::vector<User> league = SpacedLeague(8, 80, 10);
    std::swap(league[0], league[7]);  // the list needs no order in the file
    league[5].cups = league[4].cups;
    Ranked s(league, 10, 5, 2);
    std::vector<std::string> names;
    for (const User& u : s.r.win->otherUsers) names.push_back(u.name);
    EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "You", "P7"}));
}

// Twenty entries; the player at index 10 overtakes three and lands at index 7,
// window row 4 both times.
TEST(ReRanking, ThreeOvertakenRowsSlideDownAndThreeNewOnesComeInFromAbove) {
    Ranked s(SpacedLeague(), 30, 45, 104);  // 30 cups before, nine more after
    WinEvent& win = *s.r.win;
    ASSERT_EQ(IndexOfPlayer(win), 10);
    EXPECT_EQ(Rows(win), (std::map<std::string, int>{{"P6", 0}, {"P7", 1}, {"P8", 2}, {"P9", 3}, {"You", 4},
                                                      {"P10", 5}, {"P11", 6}, {"P12", 7}}));
    s.r.Frame();  // 104: the new order
    ASSERT_EQ(win.switcher, WinEvent::RowsMoving);
    EXPECT_EQ(win.myNewIndex, 7);
    EXPECT_EQ(win.myNewListIndex, 4);
    EXPECT_EQ(win.totalUnderCells, 6);
    EXPECT_EQ(win.totalUpperCells, 4);
    EXPECT_EQ(win.totalCellMovements, 11);
    // New rows for the players now above the window stand where they would
    // have in the old window, out of sight above it, with their old ranks.
    EXPECT_EQ(Rows(win), (std::map<std::string, int>{{"P3", -3}, {"P4", -2}, {"P5", -1}, {"P6", 0}, {"P7", 1},
                                                      {"P8", 2}, {"P9", 3}, {"You", 4}, {"P10", 5}, {"P11", 6},
                                                      {"P12", 7}}));
    EXPECT_EQ(Shown(win.otherUsers[3], "Rank Number"), "4");

    s.r.Frame();  // first frame of 105
    EXPECT_EQ(Shown(win.user, "Rank Number"), "8") << "the player's row is already in place: 11 turns to 8 at once";
    EXPECT_FALSE(win.user.rankMove);
    const User& p7 = win.otherUsers[8];
    ASSERT_EQ(p7.name, "P7");
    EXPECT_TRUE(p7.rankMove);
    EXPECT_EQ(Shown(p7, "Rank Number"), "8") << "a sliding row keeps its old rank until it lands";

    ASSERT_TRUE(s.r.RunToState(WinEvent::RankingSettling, 5.0f));
    EXPECT_EQ(Rows(win), (std::map<std::string, int>{{"P3", 0}, {"P4", 1}, {"P5", 2}, {"P6", 3}, {"You", 4},
                                                      {"P7", 5}, {"P8", 6}, {"P9", 7}, {"P10", 8}, {"P11", 9},
                                                      {"P12", 10}}));
    for (int j = 3; j <= 13; ++j) {
        const User& u = win.otherUsers[size_t(j)];
        EXPECT_EQ(Shown(u, "Rank Number"), std::to_string(j + 1)) << u.name;
        EXPECT_FALSE(u.rankMove) << u.name;
    }
    EXPECT_EQ(win.totalFinishMovements, win.totalCellMovements);
}

TEST(ReRanking, NoRankChangeFinishesInTheFirstFrame) {
    Ranked s(SpacedLeague(19, 190, 10), 95, 5, 105);  // 95 → 96 passes nobody (90 is below, 100 above)
    EXPECT_EQ(s.r.win->myNewIndex, 10);
    s.r.Frame();
    EXPECT_EQ(s.r.win->switcher, WinEvent::RankingSettling) << "every row set moving was already on its target";
}

TEST(LeagueFlags, EachCountryHasItsFlagAndAnUnknownOneTheNeutralFlag) {
    for (const int country : {9, 0, 42, -1}) {
        ResultsWorld r(1);
        Prefs::SetInt(keys::Country, country);
        Prefs::SetString(keys::UserName, "Ada");
        r.Show();
        r.Frame();
        const WinEvent& win = *r.win;
        const auto& flag = win.user.cell->transform()->Find("Flag")->gameObject()->GetComponent<UiImage>()->sprite;
        const auto want = country == 9 ? win.flagUnitedStates : country == 0 ? win.flagBelgium : win.flagNeutral;
        ASSERT_TRUE(want);
        EXPECT_EQ(flag, want) << "country " << country;
        EXPECT_EQ(Shown(win.user, "Name"), "Ada");
        EXPECT_EQ(win.flags.size(), 10u);
    }
}

}  // namespace
}  // namespace swish
