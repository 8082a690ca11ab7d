#pragma once
// src/results/win_event.h: the results screen after a won match, on "Next_UI".
//
// The player's winning basket shows the object; from its first frame on this
// behaviour runs the whole sequence by itself, one step of `switcher` a frame
// (the steps are named in WinEvent::Step): a short pause, the background fading
// in, then one of two panels chosen by the stored "Test" flag, and at last the
// Next button.
//
//   "Test" 1, ranking: Pausing, FadingIn, Choosing, RankingOpening … RankingDone,
//            Resting. The ranking panel slides in, one icon per coin and per cup
//            flies into the header counters, then the league table re-ranks the
//            player with sliding rows.
//   "Test" 0, unlock:  Pausing, FadingIn, Choosing, UnlockOpening, UnlockSliding,
//            Counting (GrantPausing, CountResuming after passing 100 %),
//            UnlockSettling, UnlockDone, Resting. The unlock panel slides in and
//            the percentage counts up by 15 points, granting the next ball skin
//            when it passes 100 %.
//   other:             Pausing, FadingIn, Choosing, Resting. Only the Next button.
//
// Resting: the Next button is shown and waits. Next makes the
// match's coins and cups permanent ("OldMoney", "OldCups"), counts the level
// and hands over to the thrower, which saves "Level", "Score" (targetScore) and
// "Unlock Ball" (unlockBallIndex) and opens the next level.
//
// Its operations live in four files: win_event.cpp (start-up, the sequence and
// Next), win_event_earnings.cpp (coins and cups), win_event_league.cpp (the
// league table) and win_event_unlock.cpp (the ball unlock).

#include <map>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "results/country.h"
#include "results/user.h"

namespace swish {

class AudioSource;
class Material;
class RectTransform;
class Text;
class Throw;
class UiImage;

class WinEvent : public Behaviour {
public:
    // The steps of the sequence, the values `switcher` takes. Within a run of
    // numbers a step that is done moves on to the next number.
    enum Step : int {
        Resting = -1,           // the Next button is shown and waits
        Pausing = 0,            // the pause before anything moves
        FadingIn = 1,           // the background fades in
        Choosing = 2,           // picks the panel of this player's variant
        // The ranking.
        RankingOpening = 100,   // the ranking panel appears off stage
        RankingSliding = 101,   // …slides in while the race bars slide out
        FlightTiming = 102,     // spaces the coin and cup flights over their time
        Flying = 103,           // coins and cups fly into the header
        Reranking = 104,        // the player's new place in the league
        RowsMoving = 105,       // the rows slide to their new places
        RankingSettling = 106,  // a short pause
        RankingDone = 107,      // shows the Next button
        // The unlock.
        UnlockOpening = 150,    // the unlock panel appears off stage
        UnlockSliding = 151,    // …slides in while the race bars slide out
        Counting = 152,         // the percentage counts up
        UnlockSettling = 153,   // a pause after the count
        UnlockDone = 154,       // shows the Next button
        GrantPausing = 250,     // the count passed 100 %: a pause with the new ball…
        CountResuming = 251,    // …then back to Counting
    };

    // ----- Which sequence runs (start-up) -----
    bool showRanking = false;               // "Test" 1
    bool showUnlockScreen = false;          // "Test" 0

    // ----- Scene settings -----
    Ref<Throw> t;                           // the player's thrower: its comboCount is shown, its LoadLevel follows Next
    Ref<GameObject> RankingPanel;           // the ranking panel (rect); also the parent of the flying icons
    Ref<GameObject> UnlockPanel;            // the unlock panel (rect)
    Ref<UiImage> BackGround;                // full-screen image that fades in
    Ref<GameObject> Emoji;                  // shown whenever one of the two panels will run
    Color BackgroundColor = Color::black(); // what BackGround fades to; only its alpha ends the fade
    Ref<Text> Percent;                      // the unlock percentage, "15%"
    Ref<UiImage> BallLoader;                // filled image: 1 − progress / 100, full at 0 %
    Ref<GameObject> NextButton;             // the Next button (rect, with a Button bound to Button_Next)
    Ref<GameObject> progressbarSingle;      // the race bars that slide out to the left;
    Ref<GameObject> progressbarDouble;      // the level keeps only one of them
    Ref<Text> totalMoney;                   // header counters, counting up from the committed totals
    Ref<Text> totalCups;
    Ref<Text> earnMoney;                    // coins and cups still to fly, counting down
    Ref<Text> earnCups;
    Ref<Text> comboCount;                   // "Combo x2" … "Level Cup"; its parent is hidden once used up
    Ref<GameObject> throwMoney;             // template of a flying coin (rect with a ThrowerRect)
    Ref<GameObject> throwCup;               // template of a flying cup
    Vector3 ThrowMoneyStart;                // anchored positions in RankingPanel where the flights
    Vector3 ThrowMoneyEnd;                  // start and end (layout units)
    Vector3 ThrowCupStart;
    Vector3 ThrowCupEnd;
    Ref<Transform> rankMask;                // clipping mask and parent of the league rows
    Ref<GameObject> RankingList;            // the league table inside the ranking panel
    Ref<GameObject> rankCellTemplate;       // one league row: "Flag", "Name", "Rank Number", "Cup Number"
    Color myCellColor = Color::white();     // the player's own row
    Ref<UiImage> UnlockBall;                // picture of the next ball to unlock
    std::shared_ptr<Material> BallMaterial; // shows the current ball skin
    std::vector<std::shared_ptr<Sprite>> UnlockBallTextures;  // preview pictures, in the order of BallSprites
    std::vector<std::shared_ptr<Sprite>> BallSprites;  // the ball skins, in unlock order; index = skin number
    std::vector<User> otherUsers;           // the league; after start-up of the ranking it holds `user` as well
    std::shared_ptr<Sprite> flagBelgium;    // one flag per Country
    std::shared_ptr<Sprite> flagBrazil;
    std::shared_ptr<Sprite> flagGermany;
    std::shared_ptr<Sprite> flagJapan;
    std::shared_ptr<Sprite> flagFrance;
    std::shared_ptr<Sprite> flagNetherlands;
    std::shared_ptr<Sprite> flagSpain;
    std::shared_ptr<Sprite> flagTurkey;
    std::shared_ptr<Sprite> flagUnitedKingdom;
    std::shared_ptr<Sprite> flagUnitedStates;
    std::shared_ptr<Sprite> flagNeutral;    // for a stored "Country" that names none of the ten
    Ref<AudioSource> MoneyCount;            // coin-count sound, runs while coins leave
    Ref<AudioSource> MoneyRegister;         // ends the coin count
    Ref<AudioSource> MoneyBell;             // the bell the pool copies

    // ----- Run-time state -----
    std::vector<Ref<AudioSource>> MoneyBells;  // five bell players, so that bells can overlap
    int bellIndex = 0;                      // the next bell player
    int switcher = Pausing;                 // the step of the sequence
    float timer = 0.0f;                     // seconds spent in the current wait
    float score = 0.0f;                     // unlock progress shown, percent
    int targetScore = 0;                    // unlock progress to reach and to save under "Score" (0 to 99)
    int ConstantWinValue = 15;              // unlock progress gained per won level, percent
    int unlockBallIndex = 0;                // the current skin, saved under "Unlock Ball"
    std::map<Country, std::shared_ptr<Sprite>> flags;  // flag lookup
    int cups = 0;                           // cups after this match
    int oldCups = 0;                        // cups before it
    int money = 0;                          // coins after this match
    int oldMoney = 0;                       // coins before it
    int earnedMoney = 0;                    // coins of this match
    int earnedCups = 0;                     // cups of this match: one per 5 coins, at most 10
    bool isRankingShow = false;             // the ranking panel has been opened
    bool isUnlockShow = false;              // the unlock panel has been opened
    User user;                              // the player's own league entry
    bool isMoneyThrowComplete = false;      // the last coin has left
    bool isCupThrowComplete = false;        // the last cup has left
    float moneyTimer = 0.0f;                // seconds since the last coin left
    float cupTimer = 0.0f;
    float moneyTime = 0.0f;                 // seconds between two coins
    float cupTime = 0.0f;
    int totalThrowedMoney = 0;              // coins launched so far
    int totalThrowedCups = 0;
    float myRectHeight = 0.0f;              // anchored y of the player's row before re-ranking
    int myNewListIndex = 0;                 // the player's window row after re-ranking
    int myNewIndex = 0;                     // the player's list index after re-ranking
    int totalUnderCells = 0;                // rows set moving below the player
    int totalUpperCells = 0;                // rows set moving above the player
    int totalCellMovements = 0;             // rows that must arrive, the player's included
    int totalFinishMovements = 0;           // rows that have arrived

    // The Next button: skips to the chosen panel while it has not opened yet,
    // otherwise commits the totals and opens the next level (once).
    void Button_Next();
    // An icon has arrived: one more in the header counter.
    void IncreaseMoney();
    void IncreaseCup();

    // The window row (0 at the top of the eight shown) of the entry at `index`
    // in a league of `count`: its true place near either end, the fifth row elsewhere.
    static int WindowRow(int index, int count);
    // The cups a match pays for `earnedCoins`: one per 5 coins, none for a
    // negative amount, at most 10.
    static int CupsFor(int earnedCoins);

    void VisitRefs(RefVisitor& v) override {
        v(t, RankingPanel, UnlockPanel, BackGround, Emoji, Percent, BallLoader, NextButton, progressbarSingle,
          progressbarDouble, totalMoney, totalCups, earnMoney, earnCups, comboCount, throwMoney, throwCup, rankMask,
          RankingList, rankCellTemplate, UnlockBall, MoneyCount, MoneyRegister, MoneyBell, MoneyBells,
          user.cell);
        for (User& u : otherUsers) v(u.cell);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // ----- The sequence (win_event.cpp) -----
    void Switcher();
    void Delay(float time);
    void BackgroundLerp();
    void ChoosePanel();
    void OpenRankingPanel(int SwitchIncrease);
    void OpenRankingListOnZero();
    void LerpRanking(int SwitchIncrease);
    void CloseRankingPanel(int SwitchIncrease);
    void Lerp_ProgressBars();
    void Open_NextButton();

    // ----- Coins and cups (win_event_earnings.cpp) -----
    void EarningsSetUp();
    void ShowCombo();
    void MakeBellPool();
    void CalculateMoneyAndCupThrowFrequenceTime();
    void MoneyThrow(bool siblingBack);
    void CupThrow(bool siblingBack);
    void CheckThrowComplete();
    // Clones an icon template under RankingPanel and sends it on its way.
    void Launch(const GameObject* icon, Vector3 from, Vector3 to, bool isMoney, bool siblingBack);

    // ----- The league (win_event_league.cpp) -----
    void UpdateFlags();
    void SetPlayerRanks();
    void CreateOwnRankingCell();
    void CreateOtherCells();
    void CalculateNewRanks();
    void RankCells();
    // Clones the row template under rankMask for `entry`, showing `rankNumber`.
    GameObject* MakeCell(User& entry, int rankNumber);
    // The flag of a country; the neutral one for a number outside the ten.
    std::shared_ptr<Sprite> FlagOf(Country country) const;
    // One frame of a row's slide to window row `row`; on arrival it shows
    // `index` + 1 and counts as finished.
    void MoveCell(User& entry, int row, float speed, int index);
    // Writes the player's entry back into its place in the league.
    void StoreUser();

    // ----- The ball unlock (win_event_unlock.cpp) -----
    void UnlockSetUp();
    void OpenUnlockPanel(bool isZero, int SwitchIncrease);
    void LerpUnlock();
    void ScoreCounter();
    // The preview of the ball after the current one (the first after the last).
    std::shared_ptr<Sprite> NextBallPicture() const;
    // Dresses BallMaterial in the current skin.
    void ShowCurrentSkin();

    int myIndex_ = -1;        // the player's place in otherUsers once inserted
    int passesLeft_ = 0;      // passes of 100 % still due in this count (0 or 1)
    bool committed_ = false;  // Next has saved this level; later presses are ignored
};

}  // namespace swish
