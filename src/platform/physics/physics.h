#pragma once
// Physics for behaviours: the project settings (gravity, which layers collide),
// one set per game in its engine context, and ray casts into the active scene.
//
// The world steps by 0.02 s after every FixedUpdate; the trigger and collision
// events of a step reach OnTriggerEnter / OnCollisionEnter right after it. A pair
// reports once when it starts to touch, and again only after it has come apart.

#include <limits>

#include "platform/context/engine_context.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace swish {

class Physics {
public:
    static constexpr int kAllLayers = -1;  // every bit of a layer mask set
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Units/s², the same for every scene. Default (0, −9.81, 0).
    static Vector3 gravity() { return settings().gravity; }
    static void SetGravity(const Vector3& g) { settings().gravity = g; }

    // The layer collision matrix (layers 0–31). Every pair collides until told
    // otherwise; an ignored pair neither collides nor reports triggers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Puts the matrix back to "everything collides".
    static void ResetLayerCollisions();

    // The closest collider that a ray meets within maxDistance (world units) whose
    // object's layer is in layerMask (bit n = layer n); triggers count unless
    // hitTriggers is false. A collider the ray starts inside is not hit; a mesh is
    // not hit from behind its triangles. Fills `hit` and returns true on a hit.
    // Sees the scene as it is now, including moves made since the last step.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        bool hitTriggers = true) {
        RaycastHit ignored;
        return Raycast(ray, ignored, maxDistance, layerMask, hitTriggers);
    }

private:
    static PhysicsSettings& settings() { return EngineContext::Current().physics; }
    static bool LayersCollide(int a, int b) { return (settings().layerCollisions[a & 31] >> (b & 31)) & 1u; }
};

}  // namespace swish
