#pragma once
// A scene driven by a real engine, with helpers to build boxes and balls and a
// behaviour that writes down every trigger and collision event it receives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish::test {

constexpr float kFrame = 1.0f / 60.0f;

// One engine with an empty scene; the project settings are put back afterwards.
struct World {
    Engine engine;
    World() { engine.scenes().OpenNow("t", nullptr); }
    ~World() {
        Physics::ResetLayerCollisions();
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }
    void Run(float seconds) {
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

class Recorder : public Behaviour {
public:
    struct Event {
        bool trigger = false;
        std::string other;  // the other collider's object
        ColliderKind kind = ColliderKind::Box;
        Collision collision;
    };
    std::vector<Event> events;

    std::vector<std::string> Others(bool triggers) const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.trigger == triggers) out.push_back(e.other);
        return out;
    }

protected:
    void OnTriggerEnter(Collider& other) override {
        events.push_back({true, other.gameObject()->name, other.kind(), {}});
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back({false, c.gameObject->name, c.kind, c});
    }
};

inline GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

inline GameObject* MakeBall(const std::string& name, Vector3 position, float radius, Vector3 velocity = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->radius = radius;
    go->AddComponent<Rigidbody>()->SetVelocity(velocity);
    return go;
}

// A ring lying in the xz plane around the object's origin: majorRadius to the
// middle of the tube, minorRadius the tube's. Wound the way meshes are (the
// front faces outwards).
inline void SetTorus(MeshCollider* mc, float majorRadius, float minorRadius, int around = 32, int tube = 12) {
    std::vector<Vector3> v;
    std::vector<std::uint32_t> t;
    for (int i = 0; i < around; ++i) {
        const float a = 2.0f * Mathf::PI * float(i) / float(around);
        for (int j = 0; j < tube; ++j) {
            const float b = 2.0f * Mathf::PI * float(j) / float(tube);
            const float ring = majorRadius + minorRadius * std::cos(b);
            v.push_back({ring * std::cos(a), minorRadius * std::sin(b), ring * std::sin(a)});
        }
    }
    auto at = [&](int i, int j) { return std::uint32_t(((i + around) % around) * tube + (j + tube) % tube); };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            t.insert(t.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            t.insert(t.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    mc->SetMesh(std::move(v), std::move(t));
}

}  // namespace swish::test
