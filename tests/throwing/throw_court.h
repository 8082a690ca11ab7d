// tests/throwing/throw_court.h: a small court for the player's thrower.
//
// Ten scenes (the boot scene and nine levels that are all this court), a real
// engine with real physics and a real save file, a headless sound device, a
// scripted pointer and the publisher services' advert side faked (no advert
// network runs here). The court:
//
//   Main Camera              (0, 10, -8), looking down 15°
//   BallControllerForPlayer  (0, 3, 0), the Throw
//   Hoop Player              on placement 0; ClickTrigger (layer 6) at rim height 5,
//                            CorrectPosition, HelperPosition, HoopAutomation, kinematic body,
//                            ArrowPointer/Line002; a small nested click collider on the pole
//                            and an inactive spare
//   Hoop Bot                 (-5, 0, 14), ClickTrigger on layer 8
//   Hoop Final               (5, 0, 16), ClickTrigger on layer 7
//   Place0…Place2            the course: (0,0,12) 180°, (2.5,0,14) 160°, (-2,0,13) 200°
//   Ball (template)          body, sphere, BallMeshes/Base skin, Particle, the judge, HoopAudio/Fireball
//   Canvas                   CircleLeft, CircleRight (the first level's press area), ScoreText
//   OpponentController       inactive, with a ThrowBot that never runs (disabled)
//   Next_UI                  inactive, WinEvent with three skins; Restart_UI; the three hints
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot/throw_bot.h"
#include "hoop/hoop_audio.h"
#include "hoop/hoop_automation.h"
#include "judging/ball_automation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/input/input.h"
#include "support/engine/scripted_pointer.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/publisher_services.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/store/save_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "results/win_event.h"
#include "throwing/throw.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace swish::testing {

// The publisher's advert side, which cannot run here: it notes every request and
// holds the completion callbacks until the test closes the advert.
class FakeServices final : public PublisherServices {
public:
    std::vector<int> gameStarts;
    int interstitials = 0;
    float lastDelay = 0.0f;
    bool lastForce = true;
    int settingsShown = 0;
    bool failGameStart = false;
    bool failAdvert = false;
    bool failSettings = false;

    void GameStarted(int buildIndex) override {
        gameStarts.push_back(buildIndex);
        if (failGameStart) throw std::runtime_error("analytics down");
    }
    void LevelFinished(int, bool, int) override {}
    bool IsInSample(const std::string&) override { return false; }
    bool ShowInterstitial(std::function<void()> onComplete, float delay, bool force) override {
        ++interstitials;
        lastDelay = delay;
        lastForce = force;
        if (failAdvert) throw std::runtime_error("advert network down");
        pending_.push_back(std::move(onComplete));
        return true;
    }
    void ShowSettings() override {
        ++settingsShown;
        if (failSettings) throw std::runtime_error("no settings screen");
    }

    // The advert closes: every waiting callback runs, once.
    void CloseAdvert() {
        auto callbacks = std::move(pending_);
        pending_.clear();
        for (auto& c : callbacks) c();
    }
    bool advertOpen() const { return !pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
};

// What the tests reach in a court scene (found by name after it opens).
struct Court {
    Throw* th = nullptr;
    GameObject* hoop = nullptr;
    GameObject* botHoop = nullptr;
    GameObject* finalHoop = nullptr;
    GameObject* ball = nullptr;  // the template
    GameObject* arrow = nullptr;
    RectTransform* circleLeft = nullptr;
    RectTransform* circleRight = nullptr;
    std::shared_ptr<Material> skin;
    std::shared_ptr<Material> arrowMaterial;
    std::shared_ptr<Material> arrowFinalMaterial;
    std::vector<std::shared_ptr<Texture>> skinTextures;
};

inline constexpr int kSceneCount = 10;  // the boot scene and levels 1 to 9
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr Vector3 kThrowPoint{0.0f, 3.0f, 0.0f};
inline constexpr float kRimHeight = 5.0f;

// Builds the court into the scene under construction.
void BuildCourt();

class ThrowCourt : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens level `index` (the boot scene is 0); Start runs in the first frame.
    void Open(int index);
    void Frames(int n = 1);
    // Runs frames until the current ball is ready to throw (at most ten seconds).
    void WaitReady();

    // The court of the active scene.
    Court& court() { return court_; }
    Throw& th() { return *court_.th; }

    // Screen pixel (rounded) where a world point shows.
    static Vector2 ScreenOf(const Vector3& world);
    // The aim point of a hoop, and its screen pixel.
    static Vector3 AimPointOf(const GameObject* hoop);
    static Vector2 AimPixelOf(const GameObject* hoop) { return ScreenOf(AimPointOf(hoop)); }

    // The velocity the solver gives for a throw from the current ball through
    // the aiming ray at `pixel` with `mask` (the hit pushed 0.2 along its normal).
    Vector3 SolvedVelocity(Vector2 pixel, int mask, bool isFast, Vector3 targetVelocity = Vector3::zero());

    // The current ball was thrown (its body is free and a new one is on the way).
    bool Thrown() const;
    Vector3 BallVelocity() const;

    // One frame in which the pointer goes down (or is held) at `at`; one in which it lets go.
    void PressFrame(Vector2 at);
    void ReleaseFrame(Vector2 at);
    // Press at `from`, hold at `to`, release at `to`: three frames, the last the release.
    void Slide(Vector2 from, Vector2 to);

    Engine engine;
    ScriptedPointer pointer;
    FakeServices services;
    HeadlessAudioDevice audio;
    SaveFolder folder;
    std::unique_ptr<SaveDatabase> save;
    std::unique_ptr<Store> store;
    // How many times each scene has been built (loads started).
    std::vector<int> builds = std::vector<int>(kSceneCount, 0);

private:
    Court court_;
};

}  // namespace swish::testing
