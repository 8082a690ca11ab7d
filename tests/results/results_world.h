// tests/results/results_world.h: the results screen on a small match world.
//
// The match world of the judge tests (a real engine, a real save on a temporary
// file, a headless sound clock, the local publisher services), with the boot's
// keys written, a canvas, two race bars to slide away, the player's thrower (its
// own frame step off) and the results screen and restart panel exactly as a
// level builds them. Pointer presses go through the interface as in the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/autoplay/screen_targets.h"
#include "judging/match_world.h"
#include "support/engine/scripted_pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/keys.h"
#include "results/win_event.h"
#include "scenes/league_file.h"
#include "scenes/results_prefab.h"

namespace swish::testing {

// `count` other players with cups top, top − step, …, named "P0", "P1", … by
// rank, countries cycling through the ten.
inline std::vector<User> SpacedLeague(int count = 19, int top = 60, int step = 3) {
    std::vector<User> league;
    for (int k = 0; k < count; ++k) {
        User u;
        u.name = std::string("P").append(std::to_string(k));
        u.country = Country(k % kCountryCount);
        u.cups = top - step * k;
        league.push_back(u);
    }
    return league;
}

inline int Number(const Ref<Text>& label) { return label ? std::atoi(label->text.c_str()) : -999; }

class ResultsWorld {
public:
    // A results screen whose "Test" flag is `test`, ranking the player among `league`.
    explicit ResultsWorld(int test, std::vector<User> league = SpacedLeague()) {
        Screen::SetSize(540, 960);
        for (const KeyDefault& d : keys::kBootDefaults) WriteDefault(d);
        Prefs::SetInt(keys::Test, test);
        w.engine->sampleInput = [this] {
            pointer.Sample();
            Ui::ProcessPointer(w.engine->activeScene());
        };
        th = w.MakePlayer({Vector3(0, 0, 6), Vector3(0, 0, 9)}, false);
        GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvas = canvasObject->transform();
        singleBar = Bar("Single Progress", -210.0f);
        doubleBar = Bar("Double Progress", -260.0f);
        th->Next_UI = BuildResultsScreen(canvas, *th, league, singleBar, doubleBar);
        th->Restart_UI = BuildRestartPanel(canvas, *th);
        win = th->Next_UI->GetComponent<WinEvent>();
    }

    // The match paid `coins` on top of the committed coins.
    void Earn(int coins) { Prefs::SetInt(keys::Money, Prefs::GetInt(keys::OldMoney) + coins); }
    // The winning basket shows the screen; its start-up runs in the next frame.
    void Show() { th->Next_UI->SetActive(true); }

    void Frame(float seconds = kFrame) { w.engine->Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the sequence is in `state`; false if it never gets there.
    bool RunToState(int state, float limit = 20.0f) {
        for (int i = 0; i < int(limit * 60.0f); ++i) {
            if (win->switcher == state) return true;
            Frame();
        }
        return win->switcher == state;
    }
    // Every state the sequence passes through, in order (a state that lasts
    // several frames counts once per visit), until it rests at −1.
    std::vector<int> Visits(float limit = 30.0f, float frame = kFrame) {
        std::vector<int> seen{win->switcher};
        for (int i = 0; i < int(limit / frame) && win->switcher != -1; ++i) {
            Frame(frame);
            if (win->switcher != seen.back()) seen.push_back(win->switcher);
        }
        return seen;
    }

    // Presses the Next button as a finger would: only when it can be pressed.
    bool TapNext() {
        const auto at = PressableButtonCentre(w.engine->activeScene(), kNextButton);
        if (!at) return false;
        pointer.Tap(*at);
        Frames(2);
        return true;
    }

    MatchWorld w;
    ScriptedPointer pointer;
    Throw* th = nullptr;
    WinEvent* win = nullptr;
    Transform* canvas = nullptr;
    GameObject* singleBar = nullptr;
    GameObject* doubleBar = nullptr;

private:
    GameObject* Bar(const char* name, float y) {
        GameObject* bar = GameObject::Create<RectTransform>(name, canvas);
        auto* rect = static_cast<RectTransform*>(bar->transform());
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetAnchoredPosition(Vector3(0.0f, y, 0.0f));
        return bar;
    }
};

}  // namespace swish::testing
