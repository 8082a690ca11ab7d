// The local publisher services on a real save file, driven by a real engine:
// start-up through the host, notices, A/B samples, the advert card and its cap.
#include "platform/services/local_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/services/interstitial_card.h"
#include "platform/services/kesto_manager.h"
#include "platform/input/input.h"
#include "platform/services/settings_panel.h"
#include "platform/store/save_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace swish {
namespace {

using testing::SaveFolder;

// Drives LocalServices with a real save file and a real engine at sixty frames to the second, and
// reads the results back from callbacks, Store and EventLog. PublisherServices::Use only installs
// the services; they start once a KestoManager host is active in a scene, or when a test calls
// StartInstalled. Until then PublisherServices::current() hands out silent ones. ServicesRun wraps
// one run of the game and can quit and launch again on the same file, which shows what outlives a
// launch.
constexpr float kFrame = 1.0f / 60.0f;

// A save file that can be closed and opened again, as between two launches.
class Install {
public:
    Install() { Reopen(); }
    void Reopen() {
        // The old database has to be closed first. Assigning directly would call Open while the
        // file is still held, and a save in use is refused with SaveInUseError.
        save.reset();
        save = SaveDatabase::Open(folder.File("save.db"), messages);
    }
    // Members are destroyed in reverse order, so the database closes before the message stream it
    // was given and the folder it lies in go away.
    SaveFolder folder;
    std::ostringstream messages;
    std::unique_ptr<SaveDatabase> save;
};

// Activates the host and asks the A/B question in the same start step, as the boot does.
struct Booter : Behaviour {
    Ref<GameObject> host;
    bool answer = false;
    void Start() override {
        // No frame passes between the two statements, so the services must be running by the time
        // SetActive returns.
        host->SetActive(true);
        answer = PublisherServices::current().IsInSample("Ranking");
    }
    void VisitRefs(RefVisitor& v) override { v(host); }
};

// The object is switched off only after the manager has been added, so adding the component must
// not start the services by itself. The test of the silent services depends on that.
GameObject* MakeHost(bool active) {
    GameObject* host = GameObject::Create(KestoManager::kObjectName);
    host->AddComponent<KestoManager>();
    host->SetActive(active);
    return host;
}

// One run of the game: services installed, an engine with two scenes, the
// first holding an active host.
class ServicesRun : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { Quit(); }

    // The services go in before the scene opens, because its host starts whatever is installed.
    // The seed matters only while the save holds no draw for a sample; after that the stored
    // answer counts.
    void Launch(std::uint64_t seed = 7) {
        services = std::make_unique<LocalServices>(*install.save, seed);
        PublisherServices::Use(services.get());
        engine = std::make_unique<Engine>();
        engine->scenes().SetBuildList({
            {"boot", [](Scene&) { MakeHost(true); }},
            {"level", [](Scene&) { GameObject::Create("level object"); }},
        });
        engine->scenes().OpenNow(0);
        engine->Frame(kFrame);
    }
    // The engine goes first, so that the host is torn down while its services still exist, and the
    // services are freed only once they are no longer installed. May run twice: a test can call it
    // and TearDown calls it again, when the pointers are already null.
    void Quit() {
        engine.reset();
        PublisherServices::Use(nullptr);
        services.reset();
    }
    // Quit must come before Reopen, since the services hold on to the database that Reopen
    // destroys.
    void Relaunch() {
        Quit();
        install.Reopen();
        Launch();
    }
    // Rounds to the nearest whole frame: 2.9 s gives 174 frames. Without the added half, a
    // quotient just under 174 would be cut to 173.
    void RunSeconds(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine->Frame(kFrame);
    }
    // Reads the log afresh on each call and keeps its order, so the rows of earlier launches come
    // first.
    std::vector<EventRow> Events(const std::string& kind) {
        std::vector<EventRow> out;
        for (const EventRow& e : EventLog(*install.save).All())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    // Declared before the services and the engine so that it is destroyed after them.
    Install install;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<Engine> engine;
};

// ----- Start-up -------------------------------------------------------------------

// The silent services a caller meets while none run: every call is safe, the
// completion of an advert that is not shown runs at once, and nothing is logged.
void ExpectSilent(PublisherServices& s, const std::string& context) {
    SCOPED_TRACE(context);
    EXPECT_FALSE(PublisherServices::running());
    // The notices return nothing to check; that they leave no row is seen by the caller, which
    // reads the event log afterwards.
    s.GameStarted(1);
    s.LevelFinished(1, true, 0);
    s.ShowSettings();
    EXPECT_FALSE(s.IsInSample("Ranking"));
    int completions = 0;
    EXPECT_FALSE(s.ShowInterstitial([&] { ++completions; }, -1, false));
    EXPECT_FALSE(s.ShowInterstitial([&] { ++completions; }, 2.0f, true));
    // No frame has run in between, so both completions ran inside their calls, the one with a
    // two-second delay and force included.
    EXPECT_EQ(completions, 2);
}

TEST(ServicesStart, CallsBeforeTheHostIsActivatedMeetSilentServices) {
    Install install;
    ExpectSilent(PublisherServices::current(), "nothing installed");

    LocalServices services(*install.save, 1);
    services.SetOverride("Ranking", true);  // would answer yes, were it running
    PublisherServices::Use(&services);
    Engine engine;
    GameObject* host = nullptr;
    engine.scenes().OpenNow("boot", [&](Scene&) { host = MakeHost(false); });
    // Frames alone must not start the services while the host is inactive.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_NE(&PublisherServices::current(), &services);
    ExpectSilent(PublisherServices::current(), "installed, host not yet active");
    EXPECT_THROW(services.IsInSample("Ranking"), ServicesNotStarted);   // called directly, it still refuses
    EXPECT_THROW(services.ShowInterstitial([] {}, -1, false), ServicesNotStarted);
    // Covers the notices sent to the silent services as well as the two refused calls just above.
    EXPECT_TRUE(EventLog(*install.save).All().empty());

    host->SetActive(true);
    engine.Frame(kFrame);
    EXPECT_TRUE(PublisherServices::running());
    EXPECT_EQ(&PublisherServices::current(), &services);
    EXPECT_TRUE(PublisherServices::current().IsInSample("Ranking"));
    PublisherServices::Use(nullptr);
}

TEST(ServicesStart, TheBootsQuestionInTheActivatingStepIsAnswered) {
    // Whether the host was made before or after the object that activates it,
    // the question asked right after activation finds the services running.
    for (bool hostFirst : {true, false}) {
        SCOPED_TRACE(hostFirst ? "host made first" : "host made last");
        Install install;
        LocalServices services(*install.save, 1);
        services.SetOverride("Ranking", true);
        PublisherServices::Use(&services);
        Engine engine;
        Booter* booter = nullptr;
        engine.scenes().OpenNow("boot", [&](Scene&) {
            // The order of creation could decide which object is started first in a frame, so both
            // orders are tried. When the host is to come last, it is made below, after the booter.
            GameObject* host = hostFirst ? MakeHost(false) : nullptr;
            booter = GameObject::Create("boot")->AddComponent<Booter>();
            booter->host = host ? host : MakeHost(false);
        });
        EXPECT_NO_THROW(engine.Frame(kFrame));
        EXPECT_TRUE(booter->answer);
        engine.Frame(kFrame);  // the host's own wake-up does not start them twice
        // A second start would have counted a second launch.
        EXPECT_EQ(Store(*install.save).GetInt(LocalServices::kLaunchesKey), 1);
        PublisherServices::Use(nullptr);
    }
}

TEST_F(ServicesRun, TheHostSurvivesSceneChangesAndCountsLaunches) {
    Ref<GameObject> host(GameObject::Find(KestoManager::kObjectName));
    ASSERT_TRUE(host);
    Scenes::LoadScene(1);
    engine->Frame(kFrame);
    ASSERT_EQ(Scenes::activeSceneIndex(), 1);
    EXPECT_TRUE(host);
    // The same object as before the load, not a new one under the same name; the level scene makes
    // no host.
    EXPECT_EQ(GameObject::Find(KestoManager::kObjectName), host.get());
    EXPECT_TRUE(PublisherServices::running());
    EXPECT_EQ(Store(*install.save).GetInt(LocalServices::kLaunchesKey), 1);

    // Each relaunch opens the boot scene with a new host, so the count goes from 1 to 3.
    Relaunch();
    Relaunch();
    EXPECT_EQ(Store(*install.save).GetInt(LocalServices::kLaunchesKey), 3);
    const auto starts = Events("services_started");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].flags, "launch=3");
}

TEST_F(ServicesRun, TheServicesStopWithTheirHost) {
    // Only the engine goes. The services object is still alive and installed, so what stops it is
    // the loss of its host.
    engine.reset();
    EXPECT_NE(&PublisherServices::current(), services.get());
    ExpectSilent(PublisherServices::current(), "after the host has gone");
}

// ----- Notices --------------------------------------------------------------------

TEST_F(ServicesRun, NoticesAreRowsOfTheEventsTable) {
    PublisherServices& s = PublisherServices::current();
    s.GameStarted(3);
    s.LevelFinished(3, true, 0);
    s.LevelFinished(4, false, 7);
    const auto all = EventLog(*install.save).All();
    ASSERT_EQ(all.size(), 4u);  // services_started first
    const struct { const char* kind; int level; const char* flags; } expected[] = {
        {"game_started", 3, ""},
        {"level_finished", 3, "complete,score=0"},
        {"level_finished", 4, "failed,score=7"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Shifted by one to pass over the services_started row.
        EXPECT_EQ(all[size_t(i) + 1].kind, expected[i].kind);
        EXPECT_EQ(all[size_t(i) + 1].level, expected[i].level);
        EXPECT_EQ(all[size_t(i) + 1].flags, expected[i].flags);
    }
}

// ----- A/B samples ------------------------------------------------------------

TEST_F(ServicesRun, TheSampleIsDrawnOncePerInstallAndKeptAcrossLaunches) {
    const bool first = PublisherServices::current().IsInSample("Ranking");
    const std::string key = std::string(LocalServices::kSampleKeyPrefix) + "Ranking";
    // The default of -1 tells a missing entry from a stored 0, which means not in the sample.
    EXPECT_EQ(Store(*install.save).GetInt(key, -1), first ? 1 : 0);
    // Later launches draw from other seeds, yet the stored draw stands.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Quit();
        install.Reopen();
        Launch(seed);
        // Had the sample been drawn anew, fair draws from five seeds would all agree with the
        // first answer only about one time in 32.
        EXPECT_EQ(PublisherServices::current().IsInSample("Ranking"), first);
    }
}

TEST(ServicesSample, HalfThePlayersAreInTheSample) {
    Install install;
    Store store(*install.save);
    int inSample = 0;
    const int installs = 400;
    for (int i = 0; i < installs; ++i) {
        // Also removes the stored draw; otherwise each later round would repeat the first round's
        // answer.
        store.DeleteAll();  // a fresh install
        LocalServices services(*install.save, std::uint64_t(1000 + i));
        PublisherServices::Use(&services);
        // Starts the services without an engine or a host. Without this the direct question below
        // would throw ServicesNotStarted.
        PublisherServices::StartInstalled();
        inSample += services.IsInSample("Ranking");
        PublisherServices::Use(nullptr);
    }
    // 400 fair draws land within 160..240 with odds far above 99.99 %.
    EXPECT_GT(inSample, 160);
    EXPECT_LT(inSample, 240);
}

TEST_F(ServicesRun, AnOverrideWinsOverTheDrawWithoutChangingIt) {
    const std::string key = std::string(LocalServices::kSampleKeyPrefix) + "Ranking";
    // Writes the stored answer by hand, so the test does not depend on what the seed would draw.
    Store(*install.save).SetInt(key, 0);
    services->SetOverride("ranking", true);  // as typed on the command line
    EXPECT_TRUE(services->IsInSample("Ranking"));
    // Three spellings reach the same sample, so override names are matched without regard to case.
    services->SetOverride("RANKING", false);
    EXPECT_FALSE(services->IsInSample("Ranking"));
    // The stored answer turns to yes underneath an override that says no, and the override still
    // wins. Taking it away with nullopt lets the stored 1 through.
    Store(*install.save).SetInt(key, 1);
    EXPECT_FALSE(services->IsInSample("Ranking"));
    services->SetOverride("Ranking", std::nullopt);
    EXPECT_TRUE(services->IsInSample("Ranking"));
    EXPECT_EQ(Store(*install.save).GetInt(key), 1);
}

// ----- The advert card ---------------------------------------------------------

TEST_F(ServicesRun, TheCardClosesItselfAfterThreeSecondsAndCompletesOnce) {
    int completions = 0;
    EXPECT_TRUE(PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false));
    ASSERT_NE(services->interstitial(), nullptr);
    // The two runs bracket the limit: at 2.9 s the card is still up, at 3.1 s it has gone.
    RunSeconds(2.9f);
    EXPECT_EQ(completions, 0);
    ASSERT_NE(services->interstitial(), nullptr);
    EXPECT_TRUE(services->interstitial()->isOpen());
    RunSeconds(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(services->interstitial(), nullptr);
    RunSeconds(5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameObject::Find(InterstitialCard::kObjectName), nullptr);
}

TEST_F(ServicesRun, TheCloseButtonWorksFromTheFirstSecond) {
    int completions = 0;
    PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false);
    InterstitialCard* card = services->interstitial();
    ASSERT_NE(card, nullptr);
    RunSeconds(0.5f);
    EXPECT_FALSE(card->closable());
    // A close refused here must not be remembered either: the card is still there to be closed at
    // 1.1 s.
    card->Close();  // too early: ignored
    EXPECT_EQ(completions, 0);
    RunSeconds(0.6f);
    ASSERT_TRUE(card->closable());
    card->Close();
    // The second call comes before a frame has run and must not complete the request again.
    card->Close();
    EXPECT_EQ(completions, 1);
    RunSeconds(3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ServicesRun, ATapOnTheCloseButtonClosesTheCardOnceItShows) {
    // The pointer goes through the interface pass as in a windowed run.
    PointerSample pointer;
    // The sample is fed before the interface pass reads it. The hook refers to locals of this
    // test, so no frame may run once the test body has returned.
    engine->sampleInput = [&] {
        Input::Feed(pointer);
        Ui::ProcessPointer(engine->activeScene());
    };
    // Press and release take a frame each, at the same spot, so that the interface sees both
    // changes.
    auto tap = [&](Vector2 at) {
        pointer = {true, at};
        engine->Frame(kFrame);
        pointer = {false, at};
        engine->Frame(kFrame);
    };
    int completions = 0;
    PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false);
    RunSeconds(0.5f);
    GameObject* card = GameObject::Find(InterstitialCard::kObjectName);
    ASSERT_NE(card, nullptr);
    // Where the button will be: it is not shown yet, so the tap does nothing.
    Transform* close = card->transform()->Find("Card")->Find(InterstitialCard::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    const Vector2 spot = static_cast<RectTransform*>(close)->ScreenRect().center();
    tap(spot);
    EXPECT_EQ(completions, 0);
    RunSeconds(0.6f);
    ASSERT_TRUE(close->gameObject()->activeInHierarchy());
    tap(spot);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(services->interstitial(), nullptr);
    // The fed pointer state is not part of the engine, so it is cleared here for the tests that
    // follow.
    Input::Reset();
}

TEST_F(ServicesRun, AtMostOneCardPerMinuteOfPlay) {
    std::vector<int> completed;
    // Notes the id when a request completes, not when it is made. A refused request therefore
    // appears at once, ahead of a card that is still up.
    auto request = [&](int id, bool force = false) {
        return PublisherServices::current().ShowInterstitial([&completed, id] { completed.push_back(id); }, -1, force);
    };
    ASSERT_TRUE(request(1));
    EXPECT_FALSE(request(2));  // a card is up: this one completes at once
    EXPECT_EQ(completed, std::vector<int>({2}));
    // Three of these seconds pass behind the card, which leaves 0.5 s of play.
    RunSeconds(3.5f);
    EXPECT_EQ(completed, std::vector<int>({2, 1}));

    // The game stands still behind a card: its three seconds are not play.
    RunSeconds(30.0f);
    EXPECT_FALSE(request(3));  // 30.5 s of play after the first card
    EXPECT_EQ(completed.back(), 3);
    EXPECT_EQ(services->interstitial(), nullptr);

    RunSeconds(27.0f);  // 57.5 s
    EXPECT_FALSE(request(6));
    RunSeconds(3.0f);  // 60.5 s
    // The refused requests 3 and 6 did not restart the minute; otherwise only 30 s or 3 s would
    // have passed by now.
    EXPECT_TRUE(request(4));
    RunSeconds(3.5f);
    EXPECT_EQ(completed.back(), 4);

    // Only 0.5 s of play after the fourth request's card, so without force this would be capped.
    EXPECT_TRUE(request(5, true));  // forced: past the cap
    EXPECT_NE(services->interstitial(), nullptr);
    RunSeconds(3.5f);
    EXPECT_EQ(completed, std::vector<int>({2, 1, 3, 6, 4, 5}));

    const auto logged = Events("interstitial");
    std::vector<std::string> outcomes;
    for (const auto& e : logged) outcomes.push_back(e.flags);
    // Listed in the order of the requests, 1, 2, 3, 6, 4, 5, whereas the completions put 2 before
    // 1.
    EXPECT_EQ(outcomes, std::vector<std::string>({"shown", "busy", "capped", "capped", "shown", "shown"}));
}

TEST_F(ServicesRun, ADelayedCardWaitsHiddenThenShowsForItsThreeSeconds) {
    int completions = 0;
    // True means the card was accepted, although nothing is visible yet.
    EXPECT_TRUE(PublisherServices::current().ShowInterstitial([&] { ++completions; }, 2.0f, false));
    RunSeconds(1.9f);
    ASSERT_NE(services->interstitial(), nullptr);
    EXPECT_FALSE(services->interstitial()->isOpen());
    RunSeconds(0.2f);
    EXPECT_TRUE(services->interstitial()->isOpen());
    // Now at 4.9 s. The three seconds count from when the card shows at 2 s, so it closes at about
    // 5 s, inside the next 0.3 s.
    RunSeconds(2.8f);
    EXPECT_EQ(completions, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ServicesRun, TheCardSurvivesALevelChange) {
    int completions = 0;
    PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false);
    // Requested before the card has lived through a single frame, so the very next frame changes
    // the scene beneath it.
    Scenes::LoadScene(1);
    engine->Frame(kFrame);
    ASSERT_EQ(Scenes::activeSceneIndex(), 1);
    ASSERT_NE(services->interstitial(), nullptr);
    RunSeconds(3.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ServicesRun, NoAdsCompletesEveryRequestAtOnce) {
    services->SetNoAds(true);
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false));
        EXPECT_FALSE(PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, true));
        EXPECT_EQ(services->interstitial(), nullptr);
        // More than a minute passes between rounds, so the cap cannot be what refuses the next
        // request.
        RunSeconds(61.0f);
    }
    EXPECT_EQ(completions, 6);
}

// ----- Settings -------------------------------------------------------------------

TEST_F(ServicesRun, TheSettingsSwitchesAreStoredAndHandedToTheApp) {
    std::vector<std::string> heard;
    services->onSound = [&](bool on) { heard.push_back(on ? "sound on" : "sound off"); };
    services->onHaptics = [&](bool on) { heard.push_back(on ? "haptics on" : "haptics off"); };

    PublisherServices::current().ShowSettings();
    SettingsPanel* panel = services->settings();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->SoundToggle->isOn());   // both on for a new player
    EXPECT_TRUE(panel->HapticsToggle->isOn());
    panel->SoundToggle->SetIsOn(false);
    panel->HapticsToggle->SetIsOn(false);
    panel->HapticsToggle->SetIsOn(true);
    // The list starts with the first flip, so opening the panel reported nothing, and each flip is
    // heard once.
    EXPECT_EQ(heard, std::vector<std::string>({"sound off", "haptics off", "haptics on"}));
    panel->CloseButton->onClick.Invoke();
    engine->Frame(kFrame);
    EXPECT_EQ(services->settings(), nullptr);
    EXPECT_EQ(GameObject::Find(SettingsPanel::kObjectName), nullptr);

    // The next launch hands the stored switches to the app as the services start.
    Quit();
    install.Reopen();
    heard.clear();
    // Built by hand instead of through Launch, because the callbacks must be set before the
    // services start and hand over the stored switches.
    services = std::make_unique<LocalServices>(*install.save, 7);
    services->onSound = [&](bool on) { heard.push_back(on ? "sound on" : "sound off"); };
    services->onHaptics = [&](bool on) { heard.push_back(on ? "haptics on" : "haptics off"); };
    PublisherServices::Use(services.get());
    PublisherServices::StartInstalled();
    EXPECT_EQ(heard, std::vector<std::string>({"sound off", "haptics on"}));
    EXPECT_EQ(Store(*install.save).GetInt(LocalServices::kSoundKey, -1), 0);
}

TEST_F(ServicesRun, AShutdownDuringACardRunsNoCompletion) {
    int completions = 0;
    PublisherServices::current().ShowInterstitial([&] { ++completions; }, -1, false);
    RunSeconds(1.0f);
    // The card is still up after one second when the engine is torn down, and its completion must
    // be dropped, not run.
    Quit();
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace swish
