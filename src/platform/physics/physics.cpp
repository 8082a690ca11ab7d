#include "platform/physics/physics.h"

#include <stdexcept>

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace swish {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }
}  // namespace

unsigned Physics::collides_[32] = {
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) throw std::out_of_range("layers lie in 0..31");
    const unsigned bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        collides_[layerA] &= ~bitB;
        collides_[layerB] &= ~bitA;
    } else {
        collides_[layerA] |= bitB;
        collides_[layerB] |= bitA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) throw std::out_of_range("layers lie in 0..31");
    return !LayersCollide(layerA, layerB);
}

void Physics::ResetLayerCollisions() {
    for (unsigned& row : collides_) row = ~0u;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    auto* world = Engine::current().activeScene().FindSystem<PhysicsWorld>();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

}  // namespace swish
