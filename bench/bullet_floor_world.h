#pragma once
// A bare Bullet world with one ball and one ring at 50 Hz: the floor program the
// headless benchmarks are measured against (see bullet_floor.cpp). Header only,
// so that every benchmark can measure the floor in its own run.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>

namespace swish::bench {

class BulletFloor {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kStepsPerThrow = 60;

    BulletFloor() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // The ring: 24 capsules of the rim's tube along the chords of its circle,
        // on a body that does not move.
        constexpr int kSegments = 24;
        constexpr float kRadius = 0.85f, kTube = 0.05f;
        segment_ = std::make_unique<btCapsuleShape>(kTube, 2.0f * kRadius * std::sin(SIMD_PI / kSegments));
        ring_ = std::make_unique<btCompoundShape>(true, kSegments);
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2.0f * SIMD_PI * float(i) / kSegments, a1 = 2.0f * SIMD_PI * float(i + 1) / kSegments;
            const btVector3 p0(kRadius * std::cos(a0), 0, kRadius * std::sin(a0));
            const btVector3 p1(kRadius * std::cos(a1), 0, kRadius * std::sin(a1));
            ring_->addChildShape(btTransform(shortestArcQuat(btVector3(0, 1, 0), (p1 - p0).normalized()), (p0 + p1) * 0.5f),
                                 segment_.get());
        }
        btRigidBody::btRigidBodyConstructionInfo ringInfo(0, nullptr, ring_.get());
        ringInfo.m_startWorldTransform.setOrigin(kRingCentre);
        ringBody_ = std::make_unique<btRigidBody>(ringInfo);
        world_.addRigidBody(ringBody_.get());

        ballShape_ = std::make_unique<btSphereShape>(kBallRadius);
        btVector3 inertia;
        ballShape_->calculateLocalInertia(0.6f, inertia);
        btRigidBody::btRigidBodyConstructionInfo ballInfo(0.6f, nullptr, ballShape_.get(), inertia);
        ballInfo.m_restitution = 0.85f;
        ball_ = std::make_unique<btRigidBody>(ballInfo);
        ball_->setCcdMotionThreshold(kBallRadius);
        ball_->setCcdSweptSphereRadius(kBallRadius);
        ball_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(ball_.get());
    }
    ~BulletFloor() {
        world_.removeRigidBody(ball_.get());
        world_.removeRigidBody(ringBody_.get());
    }

    void Step() {
        if (steps_ % kStepsPerThrow == 0) Throw();
        world_.stepSimulation(kStep, 0);
        ++steps_;
    }
    float ballHeight() const { return ball_->getWorldTransform().getOrigin().y(); }

private:
    static constexpr float kBallRadius = 0.3f;
    static inline const btVector3 kRingCentre{0.0f, 4.98f, 12.0f};

    // From the throw point onto the ring, landing a little off centre now and
    // then so that some throws meet the rim.
    void Throw() {
        const int n = int(steps_ / kStepsPerThrow);
        const btVector3 from(-2.2f, 2.2f, 0.0f);
        const btVector3 target = kRingCentre + btVector3(0.15f * float(n % 5 - 2), 0.3f, 0.0f);
        const float flight = 1.2f;
        const btVector3 g(0, -9.81f, 0);
        ball_->setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
        ball_->setInterpolationWorldTransform(ball_->getWorldTransform());
        ball_->setLinearVelocity((target - from) / flight - g * (0.5f * flight));
        ball_->setAngularVelocity(btVector3(0, 0, 0));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::unique_ptr<btCapsuleShape> segment_;
    std::unique_ptr<btCompoundShape> ring_;
    std::unique_ptr<btRigidBody> ringBody_;
    std::unique_ptr<btSphereShape> ballShape_;
    std::unique_ptr<btRigidBody> ball_;
    long long steps_ = 0;
};

}  // namespace swish::bench
