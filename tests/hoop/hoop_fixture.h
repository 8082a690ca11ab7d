#pragma once
// A level-like scene for the hoop effects: a real engine with real physics, a
// headless sound device, the shared hoop prefab, and helpers to run frames at
// a fixed 1/60 s and to drop balls.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "scenes/ball_prefab.h"
#include "scenes/hoop_geometry.h"
#include "scenes/hoop_prefab.h"

namespace swish::test {

constexpr float kFrame = 1.0f / 60.0f;

class HoopScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine.advanceClocks = [this](float dt) { audio.Advance(dt); };
        engine.scenes().OpenNow("hoop test", nullptr);
        Random::InitState(7);
    }
    void TearDown() override { Physics::SetGravity({0.0f, -9.81f, 0.0f}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(int(std::lround(s / kFrame))); }

    // A hoop from the shared prefab, standing at `position`.
    static GameObject* Hoop(const HoopStyle& style, Vector3 position = {}) {
        GameObject* hoop = BuildHoop(style);
        hoop->transform()->SetPosition(position);
        return hoop;
    }
    // The ring's centre of a hoop, in the world.
    static Vector3 RingCentre(GameObject* hoop) { return hoop->transform()->TransformPoint(HoopGeometry::kRimCentre); }

    // A live ball like the game's: a sphere of the game's radius and mass.
    static GameObject* Ball(Vector3 position, Vector3 velocity = {}) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(position);
        auto* body = ball->AddComponent<Rigidbody>();
        body->mass = kBallMass;
        body->SetVelocity(velocity);
        ball->AddComponent<SphereCollider>()->radius = kBallRadius;
        return ball;
    }

    static GameObject* Floor() {
        GameObject* floor = GameObject::Create("Ground");
        floor->tag = "Floor";
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
        return floor;
    }

    static AudioClipRef Clip(const std::string& name, float seconds = 1.0f) {
        return std::make_shared<const AudioClip>(name, std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.1f));
    }

    HeadlessAudioDevice audio;  // first: it outlives the scene's sources
    Engine engine;
};

}  // namespace swish::test
