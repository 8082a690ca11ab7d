// src/results/win_event_league.cpp: the league table around the player.
//
// The league is a fixed list of other players, sorted by cups; the player is
// placed into it by their own cups, above everyone with as many. Eight rows are
// shown, 15 units apart under the mask: the player near the true place at
// either end of the league and in the fifth row everywhere else. Once the
// match's cups have flown, the player's cups rise to the new total, the list is
// sorted again, and the rows slide: those overtaken go down past the player's
// row, new ones come in from above, and each row's rank changes as it lands.
#include <algorithm>
#include <numeric>
#include <string>

#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/keys.h"
#include "results/win_event.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// Rows are this far apart (layout units of the mask); row 0 is at y = 0.
constexpr float kRowHeight = 15.0f;
constexpr int kWindowRows = 8;
// At the start the rows that fall inside the window get made: y from 0 to −105.
constexpr float kWindowTop = 5.0f;
constexpr float kWindowBottom = -115.0f;
// Slide speeds, layout units per second: the player's row creeps, the others hurry past it.
constexpr float kOwnRowSpeed = 100.0f;
constexpr float kOtherRowSpeed = 200.0f;
constexpr float kRowArrived = 0.5f;

float RowY(int row) { return -kRowHeight * float(row); }

RectTransform* RectOf(const Ref<GameObject>& go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

void SetY(const Ref<GameObject>& cell, float y) {
    if (RectTransform* rect = RectOf(cell)) {
        Vector3 p = rect->anchoredPosition();
        p.y = y;
        rect->SetAnchoredPosition(p);
    }
}

Text* Label(const Ref<GameObject>& cell, const char* child) {
    Transform* t = cell ? cell->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

void ShowRank(const Ref<GameObject>& cell, int rankNumber) {
    if (Text* rank = Label(cell, vocabulary::RowRank)) rank->text = std::to_string(rankNumber);
}

// Where the player goes in a league sorted by cups: before the first entry with
// no more cups than `cups` (ties go to the player), or at the end.
template <class CupsOf>
int PlaceFor(int cups, int count, CupsOf cupsOf) {
    for (int k = 0; k < count; ++k)
        if (cupsOf(k) <= cups) return k;
    return count;
}

}  // namespace

int WinEvent::WindowRow(int index, int count) {
    const int below = count - 1 - index;
    if (below < 3) return kWindowRows - 1 - below;  // among the last three
    if (index < 4) return index;                     // among the first four
    return 4;
}

void WinEvent::UpdateFlags() {
    flags.clear();
    flags[Country::Belgium] = flagBelgium;
    flags[Country::Brazil] = flagBrazil;
    flags[Country::Germany] = flagGermany;
    flags[Country::Japan] = flagJapan;
    flags[Country::France] = flagFrance;
    flags[Country::Netherlands] = flagNetherlands;
    flags[Country::Spain] = flagSpain;
    flags[Country::Turkey] = flagTurkey;
    flags[Country::UnitedKingdom] = flagUnitedKingdom;
    flags[Country::UnitedStates] = flagUnitedStates;
}

std::shared_ptr<Sprite> WinEvent::FlagOf(Country country) const {
    const auto it = flags.find(country);
    return it != flags.end() && it->second ? it->second : flagNeutral;
}

void WinEvent::SetPlayerRanks() {
    user.name = Prefs::GetString(keys::UserName);
    user.country = Country(Prefs::GetInt(keys::Country));
    user.cups = oldCups;  // placed by the cups before this match

    std::stable_sort(otherUsers.begin(), otherUsers.end(), [](const User& a, const User& b) { return a.cups > b.cups; });
    myIndex_ = PlaceFor(user.cups, int(otherUsers.size()), [this](int k) { return otherUsers[size_t(k)].cups; });
    otherUsers.insert(otherUsers.begin() + myIndex_, user);
}

void WinEvent::StoreUser() {
    if (myIndex_ >= 0 && myIndex_ < int(otherUsers.size())) otherUsers[size_t(myIndex_)] = user;
}

GameObject* WinEvent::MakeCell(User& entry, int rankNumber) {
    if (!rankCellTemplate || !rankMask) return nullptr;
    GameObject* cell = Instantiate(rankCellTemplate, rankMask);
    entry.cell = cell;
    if (Transform* flag = cell->transform()->Find(vocabulary::RowFlag))
        if (auto* image = flag->gameObject()->GetComponent<UiImage>()) image->sprite = FlagOf(entry.country);
    if (Text* name = Label(entry.cell, vocabulary::RowName)) name->text = entry.name;
    ShowRank(entry.cell, rankNumber);
    if (Text* cupNumber = Label(entry.cell, vocabulary::RowCups)) cupNumber->text = std::to_string(entry.cups);
    return cell;
}

void WinEvent::CreateOwnRankingCell() {
    const int n = int(otherUsers.size());
    const int i = myIndex_;
    if (!user.cell) {
        if (GameObject* cell = MakeCell(user, i + 1)) {
            if (Text* name = Label(user.cell, vocabulary::RowName)) name->text = Prefs::GetString(keys::UserName);
            // The new total shows at once, although the row stands by the old one.
            if (Text* cupNumber = Label(user.cell, vocabulary::RowCups)) cupNumber->text = std::to_string(cups);
            if (auto* background = cell->GetComponent<UiImage>()) background->color = myCellColor;
        }
    }
    const int b = n - 1 - i;
    if (b < 3) {
        myRectHeight = kRowHeight * float(b) - 105.0f;
    } else if (i <= 3) {
        myRectHeight = -kRowHeight * float(i);
    } else {
        myRectHeight = -60.0f;
    }
    SetY(user.cell, myRectHeight);
    StoreUser();
}

void WinEvent::CreateOtherCells() {
    const int n = int(otherUsers.size());
    const int i = myIndex_;
    // Below the player, then above, as far as the window reaches.
    for (int k = 1; k <= 7; ++k) {
        if (i + k >= n) break;
        const float y = myRectHeight - kRowHeight * float(k);
        if (y <= kWindowBottom || y > kWindowTop) break;
        User& entry = otherUsers[size_t(i + k)];
        if (!entry.cell) MakeCell(entry, i + k + 1);
        SetY(entry.cell, y);
    }
    for (int k = 1; k <= 8; ++k) {
        if (i - k < 0) break;
        const float y = myRectHeight + kRowHeight * float(k);
        if (y <= kWindowBottom || y > kWindowTop) break;
        User& entry = otherUsers[size_t(i - k)];
        if (!entry.cell) MakeCell(entry, i - k + 1);
        SetY(entry.cell, y);
    }
    if (user.cell) user.cell->transform()->SetAsLastSibling();  // drawn over the rows that slide past
}

void WinEvent::CalculateNewRanks() {
    const int n = int(otherUsers.size());
    if (myIndex_ < 0 || myIndex_ >= n) {  // no league on this screen
        ++switcher;
        return;
    }
    // 1. Where the window stood: the old list's entry in window row 0.
    const int i = myIndex_;
    const int oldTop = i - WindowRow(i, n);

    // 2. The player's new total.
    user.cups = cups;
    StoreUser();

    // 3. The new order, as old indices: sorted by cups (stable), the player
    //    above every other entry with as many cups.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return otherUsers[size_t(a)].cups > otherUsers[size_t(b)].cups; });
    const int p = PlaceFor(user.cups, n, [&](int k) { return otherUsers[size_t(order[size_t(k)])].cups; });
    order.erase(std::find(order.begin(), order.end(), i));
    order.insert(order.begin() + p, i);
    std::vector<User> newList;
    newList.reserve(size_t(n));
    for (int old : order) newList.push_back(otherUsers[size_t(old)]);

    // 4. The player's new place and window row.
    const int c = p;
    const int R = WindowRow(c, n);
    myNewIndex = c;
    myNewListIndex = R;

    // 5. The lowest entry that has a row; the player's own row is one.
    int last = c;
    for (int j = n - 1; j >= 0; --j) {
        if (newList[size_t(j)].cell) {
            last = j;
            break;
        }
    }

    // A row set moving that has none yet is made where it stood in the old
    // window (outside the shown rows, so the mask hides it) with its old rank.
    auto setMoving = [&](int j) {
        User& entry = newList[size_t(j)];
        entry.rankMove = true;
        if (!entry.cell) {
            const int old = order[size_t(j)];
            MakeCell(entry, old + 1);
            SetY(entry.cell, RowY(old - oldTop));
        }
    };
    // 6. The rows under the player, down to the lowest one made.
    for (int k = 1; k <= last - c; ++k) {
        const int j = c + k;
        if (j >= n) break;
        ++totalUnderCells;
        setMoving(j);
    }
    // 7. The rows above the player, up to the top of the window.
    for (int k = 1; k <= R; ++k) {
        const int j = c - k;
        if (j < 0) break;
        ++totalUpperCells;
        setMoving(j);
    }

    // 8.
    otherUsers = std::move(newList);
    myIndex_ = c;
    if (user.cell) user.cell->transform()->SetAsLastSibling();
    user.rankMove = true;
    StoreUser();
    totalCellMovements = totalUnderCells + totalUpperCells + 1;
    ++switcher;
}

void WinEvent::MoveCell(User& entry, int row, float speed, int index) {
    RectTransform* rect = RectOf(entry.cell);
    bool arrived = rect == nullptr;  // a row that is gone has nowhere to go
    if (rect) {
        const Vector3 p = rect->anchoredPosition();
        const Vector3 target{p.x, RowY(row), p.z};
        const Vector3 next = Vector3::MoveTowards(p, target, speed * Time::deltaTime());
        rect->SetAnchoredPosition(next);
        if (Vector3::Distance(next, target) < kRowArrived) {
            rect->SetAnchoredPosition(target);
            arrived = true;
        }
    }
    if (!arrived) return;
    ShowRank(entry.cell, index + 1);
    entry.rankMove = false;
    ++totalFinishMovements;
}

void WinEvent::RankCells() {
    const int c = myNewIndex;
    const int R = myNewListIndex;
    const int n = int(otherUsers.size());
    if (user.rankMove) {
        MoveCell(user, R, kOwnRowSpeed, c);
        StoreUser();
    }
    for (int j = c + 1; j <= c + totalUnderCells && j < n; ++j) {
        User& entry = otherUsers[size_t(j)];
        if (entry.rankMove) MoveCell(entry, R + (j - c), kOtherRowSpeed, j);
    }
    for (int j = c - 1; j >= c - totalUpperCells && j >= 0; --j) {
        User& entry = otherUsers[size_t(j)];
        if (entry.rankMove) MoveCell(entry, R - (c - j), kOtherRowSpeed, j);
    }
    if (totalFinishMovements == totalCellMovements) ++switcher;
}

}  // namespace swish
