// Contacts: which pairs may meet at all, the pairs that started touching in a
// step (in the order they met along the way, ties in join order), and the
// trigger and collision events they give the behaviours of both sides.

#include "platform/physics/physics_world_impl.h"

#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

using namespace bullet_form;

namespace {

// A solid pair counts as touching once its surfaces are this close (units), so
// that a ball resting on the floor, which hovers around zero, reports once.
constexpr float kSolidTouch = 0.01f;
// A trigger counts only once something really overlaps it.
constexpr float kTriggerTouch = 0.0f;

// Bullet's collision algorithms label each contact point with the part of a
// compound shape it lies on, except below a triangle mesh, where the triangle's
// number takes its place. This puts the part's number back: the wrapper just
// below the object's own is the compound's child.
int CompoundPart(const btCollisionObjectWrapper* w, int fallback) {
    if (!w->m_parent) return fallback;
    while (w->m_parent->m_parent) w = w->m_parent;
    return w->m_index;
}

}  // namespace

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    const Node* sa = static_cast<const Node*>(a->getUserPointer());
    const Node* sb = static_cast<const Node*>(b->getUserPointer());
    if (!sa || !sb || !sa->meets || !sb->meets) return false;
    if (sa->rb && sa->rb == sb->rb) return false;
    if (sa->trigger && sb->trigger) return false;
    if (Physics::GetIgnoreLayerCollision(sa->layered->layer(), sb->layered->layer())) return false;
    if (sa->dynamic || sb->dynamic) return true;
    // Neither is simulated: only a trigger and something that moves by its transform
    // can meet, and not when one body hangs under the other (the parts of one
    // prefab, such as a hoop's checkpoints and its own rim, move together).
    if (!(sa->trigger || sb->trigger) || !(sa->moves || sb->moves)) return false;
    return !(sa->rb && sb->rb && (Nested(sa->rb, sb->rb) || Nested(sb->rb, sa->rb)));
}

bool PhysicsWorld::Impl::Nested(const Rigidbody* outer, const Rigidbody* inner) {
    const Transform* top = outer->transform();
    for (const Transform* t = inner->transform()->parent(); t; t = t->parent())
        if (t == top) return true;
    return false;
}

bool PhysicsWorld::Impl::LabelCompoundParts(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                            const btCollisionObjectWrapper* w1, int, int) {
    if (w0->getCollisionObject()->getCollisionShape()->isCompound()) cp.m_index0 = CompoundPart(w0, cp.m_index0);
    if (w1->getCollisionObject()->getCollisionShape()->isCompound()) cp.m_index1 = CompoundPart(w1, cp.m_index1);
    return false;
}

PhysicsWorld::Impl::ColliderRec* PhysicsWorld::Impl::Resolve(const Node* node, int part) {
    if (!node) return nullptr;
    if (node->collider) return node->collider;
    const BodyRec* b = node->body;
    if (b->parts.empty()) return nullptr;
    if (!b->compound) return b->parts[0];
    return part >= 0 && part < int(b->parts.size()) ? b->parts[size_t(part)] : nullptr;
}

float PhysicsWorld::Impl::EntryTime(const ColliderRec& a, const ColliderRec& b) {
    if (!a.hasPrevBox || !b.hasPrevBox) return 0.0f;
    // a's box, moving relative to b over the last step, against b's box grown by a's.
    const btVector3 d = (a.center - a.prevCenter) - (b.center - b.prevCenter);
    const btVector3 start = a.center - d;
    const btVector3 grown = b.half + a.half;
    float t0, t1;
    if (!RayBox(start, d, b.center - grown, b.center + grown, t0, t1)) return 1.0f;
    return std::clamp(t0, -1.0f, 1.0f);
}

std::vector<PhysicsWorld::Impl::Contact> PhysicsWorld::Impl::NewContacts() {
    // Every pair with contact points in this step, gathered into buffers kept
    // from step to step (a step sees a few dozen pairs at most).
    size_t used = 0;
    auto pairOf = [&](ColliderRec* a, ColliderRec* b) -> TouchPair& {
        const PairKey key{a->seq, b->seq};
        for (size_t i = 0; i < used; ++i)
            if (pairs[i].key == key) return pairs[i];
        if (used == pairs.size()) pairs.emplace_back();
        TouchPair& p = pairs[used++];
        p.key = key;
        p.a = a;
        p.b = b;
        p.closest = Physics::kInfinity;
        p.points.clear();
        return p;
    };
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const Node* n0 = static_cast<const Node*>(m->getBody0()->getUserPointer());
        const Node* n1 = static_cast<const Node*>(m->getBody1()->getUserPointer());
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* c0 = Resolve(n0, pt.m_index0);
            ColliderRec* c1 = Resolve(n1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->seq < c0->seq;
            TouchPair& pair = swap ? pairOf(c1, c0) : pairOf(c0, c1);
            const float gap = pt.getDistance();
            pair.closest = std::min(pair.closest, gap);
            // Bullet's normal lies on body 1 and points to body 0.
            const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            pair.points.push_back({Sw((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), Sw(normal), gap});
        }
    }
    // In join order, so that ties below keep it.
    std::sort(pairs.begin(), pairs.begin() + std::ptrdiff_t(used),
              [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
    still.clear();
    std::vector<Contact> fresh;
    for (size_t i = 0; i < used; ++i) {
        const TouchPair& pair = pairs[i];
        const bool was = std::binary_search(touching.begin(), touching.end(), pair.key);
        const float touch = pair.a->trigger || pair.b->trigger ? kTriggerTouch : kSolidTouch;
        if (!was && pair.closest > touch) continue;
        still.push_back(pair.key);  // in key order, as `touching` must be
        if (was) continue;
        // The points that touch (not the ones Bullet keeps in case the pair closes in).
        std::vector<ContactPoint> points;
        for (const ContactPoint& p : pair.points)
            if (p.separation <= touch) points.push_back(p);
        fresh.push_back({pair.a, pair.b, EntryTime(*pair.a, *pair.b), std::move(points)});
    }
    touching.swap(still);
    // In the order they happened along the way; ties in join order.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Contact& x, const Contact& y) { return x.entry < y.entry; });
    return fresh;
}

void PhysicsWorld::Impl::Notify(const ColliderRec& self, const ColliderRec& other, bool trigger,
                                const std::vector<ContactPoint>& points, bool flipNormals) {
    Collision collision;
    if (!trigger) {
        collision.collider = other.collider;
        collision.gameObject = other.collider->gameObject();
        collision.kind = other.collider->kind();
        collision.contacts = points;
        if (flipNormals)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        const btVector3 mine = self.owner ? self.owner->approachVelocity : btVector3(0, 0, 0);
        const btVector3 theirs = other.owner ? other.owner->approachVelocity : btVector3(0, 0, 0);
        collision.relativeVelocity = Sw(theirs - mine);
    }
    auto tell = [&](GameObject* go) {
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (!BehaviourHooks::started(*b) || !b->isActiveAndEnabled()) continue;
            if (trigger) BehaviourHooks::TriggerEnter(*b, *other.collider);
            else BehaviourHooks::CollisionEnter(*b, collision);
        }
    };
    GameObject* go = self.collider->gameObject();
    tell(go);
    if (self.owner && self.owner->rb->gameObject() != go) tell(self.owner->rb->gameObject());
}

void PhysicsWorld::Impl::Deliver(const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
        const bool trigger = c.a->trigger || c.b->trigger;
        Notify(*c.a, *c.b, trigger, c.points, false);
        Notify(*c.b, *c.a, trigger, c.points, true);
    }
}

}  // namespace swish
