/*
 * Edits and reads the layer collision matrix in the current engine context, and passes ray casts
 * to the active scene's physics world.
 */
#include "platform/physics/physics.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace swish {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }
}  // namespace

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) throw std::out_of_range("layers lie in 0..31");
    const unsigned bitA = 1u << layerA, bitB = 1u << layerB;
    auto& collides = settings().layerCollisions;
    // Both rows change, as a query reads only layerA's: ignoring 2 and 5 clears bit 5 in row 2 and
    // bit 2 in row 5.
    if (ignore) {
        collides[size_t(layerA)] &= ~bitB;
        collides[size_t(layerB)] &= ~bitA;
    } else {
        collides[size_t(layerA)] |= bitB;
        collides[size_t(layerB)] |= bitA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // LayersCollide wraps its arguments with & 31, so unchecked, layer 32 would read as layer 0.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) throw std::out_of_range("layers lie in 0..31");
    return !LayersCollide(layerA, layerB);
}

void Physics::ResetLayerCollisions() { settings().layerCollisions = PhysicsSettings::EveryLayerCollides(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    auto* world = Engine::current().activeScene().FindSystem<PhysicsWorld>();
    // Without a physics world this returns false and leaves `hit` untouched.
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

}  // namespace swish
