// From a finished match to the next level: the choice, the held load, the advert gate and saving.
#include "throwing/throw_court.h"

namespace swish::testing {
namespace {

class Sequencing : public ThrowCourt {
protected:
    // Opens `scene` with saved progress, then ends its match.
    void Finish(int scene, bool win) {
        Open(scene);
        Frames();
        th().TapToPlay = true;  // a match ends only once it has started
        th().isWin = win;
        th().FinishGame = true;
        Frames();
    }
    // What was saved before the match: a "Level" no case loads, so a stray write shows.
    static constexpr int kSavedLevel = 8;
    void StoreProgress(int loop) {
        Prefs::SetInt("Level", kSavedLevel);
        Prefs::SetInt("Score", 10);
        Prefs::SetInt("Unlock Ball", 1);
        Prefs::SetInt("Loop", loop);
    }
    WinEvent& Results() { return *th().Next_UI->GetComponent<WinEvent>(); }
};

TEST_F(Sequencing, NextLevelAdvertAndSavingByOutcome) {
    struct Case {
        const char* name;
        int scene;
        bool win;
        int loop;
        int next;
        bool advert;
        int loopAfter;
    } cases[] = {
        {"win on the last level wraps to level 1", 9, true, 1, 1, true, 1},
        {"win on level 4", 4, true, 1, 5, true, 1},
        {"win on level 4 before the loop", 4, true, 0, 5, true, 1},
        {"win on level 1 before the loop: no advert", 1, true, 0, 2, false, 0},
        {"win on level 2 opens the loop", 2, true, 0, 3, true, 1},
        {"win on level 1 after the loop", 1, true, 1, 2, true, 1},
        {"loss on level 4 replays it", 4, false, 1, 4, true, 1},
        {"loss on level 1 before the loop still asks for an advert", 1, false, 0, 1, true, 0},
        {"loss on the last level", 9, false, 0, 9, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreProgress(c.loop);
        services.interstitials = 0;
        // Replaying a level builds it a second time: once for this match, once for the next.
        const int buildsAfterLoad = builds[size_t(c.next)] + 1 + (c.next == c.scene ? 1 : 0);
        Finish(c.scene, c.win);

        // The next scene is chosen and built in the background at once, and held.
        EXPECT_EQ(th().nextLevelIndex, c.next);
        EXPECT_TRUE(th().startCoroutine);
        EXPECT_EQ(builds[size_t(c.next)], buildsAfterLoad);
        Frames(30);
        EXPECT_EQ(Scenes::activeSceneIndex(), c.scene);
        EXPECT_EQ(builds[size_t(c.next)], buildsAfterLoad);  // one load per match

        if (c.win) {
            Results().targetScore = 25;
            Results().unlockBallIndex = 2;
            th().LoadLevel();
        } else {
            th().Button_PlayAgain();
        }
        EXPECT_EQ(services.interstitials, c.advert ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt("Loop"), c.loopAfter);
        if (c.advert) {
            EXPECT_EQ(services.lastDelay, -1.0f);
            EXPECT_FALSE(services.lastForce);
            // Nothing is saved or released while the advert shows.
            Frames(30);
            EXPECT_EQ(Scenes::activeSceneIndex(), c.scene);
            EXPECT_EQ(Prefs::GetInt("Level"), kSavedLevel);
            EXPECT_EQ(Prefs::GetInt("Score"), 10);
            EXPECT_EQ(Prefs::GetInt("Unlock Ball"), 1);
            services.CloseAdvert();
        }
        Frames();
        EXPECT_EQ(Scenes::activeSceneIndex(), c.next);
        if (c.win) {
            EXPECT_EQ(Prefs::GetInt("Level"), c.next);
            EXPECT_EQ(Prefs::GetInt("Score"), 25);
            EXPECT_EQ(Prefs::GetInt("Unlock Ball"), 2);
        } else {
            EXPECT_EQ(Prefs::GetInt("Level"), kSavedLevel);
            EXPECT_EQ(Prefs::GetInt("Score"), 10);
            EXPECT_EQ(Prefs::GetInt("Unlock Ball"), 1);
        }
        // The new level starts playing in the next frame.
        services.gameStarts.clear();
        Frames();
        EXPECT_EQ(services.gameStarts, std::vector<int>{c.next});
    }
}

// Missing advert services never hold the game up: the silent ones show no
// advert and the level moves on at once. Services that fail are a fault of
// their own: the request's error reaches the caller and nothing is saved.
TEST_F(Sequencing, WithoutServicesTheNextLevelLoadsAtOnceAndAFailingRequestIsNotHidden) {
    struct Case {
        const char* name;
        bool win;
        bool stopped;  // no services running: the silent ones answer
    } cases[] = {{"win, the request throws", true, false},
                 {"win, no services", true, true},
                 {"loss, the request throws", false, false},
                 {"loss, no services", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreProgress(1);
        services.failAdvert = !c.stopped;
        if (c.stopped) PublisherServices::StopInstalled();
        Finish(4, c.win);
        const int interstitialsBefore = services.interstitials;
        if (c.win) {
            Results().targetScore = 40;
            Results().unlockBallIndex = 0;
            if (c.stopped) {
                EXPECT_NO_THROW(th().LoadLevel());
                EXPECT_EQ(Prefs::GetInt("Level"), 5);
                EXPECT_EQ(Prefs::GetInt("Score"), 40);
                EXPECT_EQ(Prefs::GetInt("Unlock Ball"), 0);
            } else {
                EXPECT_THROW(th().LoadLevel(), std::runtime_error);
                EXPECT_EQ(Prefs::GetInt("Level"), kSavedLevel);
            }
        } else {
            if (c.stopped)
                EXPECT_NO_THROW(th().Button_PlayAgain());
            else
                EXPECT_THROW(th().Button_PlayAgain(), std::runtime_error);
            EXPECT_EQ(Prefs::GetInt("Level"), kSavedLevel);
        }
        EXPECT_EQ(services.interstitials, interstitialsBefore + (c.stopped ? 0 : 1));
        EXPECT_EQ(th().loadLevel, c.stopped);
        Frames();
        EXPECT_EQ(Scenes::activeSceneIndex(), c.stopped ? (c.win ? 5 : 4) : 4);
        PublisherServices::StartInstalled();
        services.failAdvert = false;
    }
}

TEST_F(Sequencing, AFinishedMatchTakesNoInputAndMovesNothing) {
    Open(3);
    th().ControlMethod = Controls::Tap;
    Frames();
    th().TapToPlay = true;
    WaitReady();
    th().FinishGame = true;
    th().ChangeHoopPosition = true;
    th().score = 1;
    const Vector3 hoopAt = court().hoop->transform()->position();
    const Vector2 aim = AimPixelOf(court().hoop);
    PressFrame(aim);
    ReleaseFrame(aim);
    Frames(10);
    EXPECT_FALSE(Thrown());
    EXPECT_EQ(court().hoop->transform()->position(), hoopAt);
    EXPECT_EQ(th().nextLevelIndex, 3);  // a loss: the same level, loading
}

TEST_F(Sequencing, SettingsScreenIsAskedForWithoutServicesNothingOpens) {
    Open(2);
    Frames();
    th().Kesto_Settings();
    EXPECT_EQ(services.settingsShown, 1);
    services.failSettings = true;
    EXPECT_THROW(th().Kesto_Settings(), std::runtime_error);  // a failing screen is not hidden
    PublisherServices::StopInstalled();
    EXPECT_NO_THROW(th().Kesto_Settings());
    PublisherServices::StartInstalled();
    EXPECT_EQ(services.settingsShown, 2);
}

}  // namespace
}  // namespace swish::testing
