/*
 * Ages, moves, emits and draws one system's particles. Update hands the frame's time to Simulate,
 * which moves the living particles, drops the expired ones and then, while emitting, adds new ones
 * through Emit and EmitOne; Collect turns the survivors into quads that face the view.
 * AdvanceCycle runs the cycle clock and may end the emission partway through a step. Positions and
 * velocities are kept in the simulation space, so EmitOne, Simulate and Collect all branch on it.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <numeric>

#include "platform/context/engine_context.h"
#include "platform/math/mathf.h"
#include "platform/render/render_list.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace swish {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Idle, it has nothing to move until it plays or emits again.
    if (!isPlaying()) return RestFrom(kUpdate);
    Simulate(Time::deltaTime());
}

void ParticleSystem::SeedIfNeeded() {
    // Seeding waits for the first use, so randomSeed can be set until then; later changes have no
    // effect, and Play does not restart the stream.
    if (seeded_) return;
    seeded_ = true;
    // A fixed mix of the object's id: repeatable from run to run, different per system.
    const std::uint64_t seed = randomSeed != 0 ? randomSeed : 0x5157'4953'484CULL ^ std::uint64_t(instanceId());
    random_.Seed(seed);
}

void ParticleSystem::Play() {
    if (emitting_) return;
    TakePart(kUpdate);
    emitting_ = true;
    time_ = 0.0f;
    rateDebt_ = 0.0f;
    distanceDebt_ = 0.0f;
    // The first step after Play only records the position, so distance covered while stopped
    // yields no particles.
    hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (EngineContext::Current().drawsNothing) return;
    // An idle system has left the Update pass; it must rejoin, or Update would not run to age
    // these particles.
    if (count > 0) TakePart(kUpdate);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    SeedIfNeeded();
    // A particle refused by the cap is dropped before it draws any random numbers, so it does not
    // shift the stream.
    if (int(particles_.size()) >= maxParticles) return;

    // Birth point and direction in the emitter's own space.
    Vector3 position, direction;
    if (shape == ParticleShape::Cone) {
        // Uniform on the disc (r ∝ √u) and uniform over the cone's solid angle (cos θ uniform).
        const float r = radius * Mathf::Sqrt(random_.value());
        const float discAngle = random_.Range(0.0f, 2.0f * Mathf::PI);
        position = Vector3{r * Mathf::Cos(discAngle), 0.0f, r * Mathf::Sin(discAngle)};
        // With angle 25 the cosine runs from 1 down to about 0.906; a draw of 0.5 gives 0.953, a
        // tilt of about 17.6 degrees.
        const float cosTheta = 1.0f - random_.value() * (1.0f - Mathf::Cos(angle * Mathf::Deg2Rad));
        const float sinTheta = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        direction = Vector3{sinTheta * Mathf::Cos(phi), cosTheta, sinTheta * Mathf::Sin(phi)};
    } else {
        // A uniform height on the unit sphere together with a uniform angle around it spreads
        // directions evenly, without crowding at the poles.
        const float z = random_.Range(-1.0f, 1.0f);
        const float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        const float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
        direction = Vector3{s * Mathf::Cos(phi), z, s * Mathf::Sin(phi)};
        position = direction * (radius * std::cbrt(random_.value()));  // uniform in the ball
    }

    Particle p;
    // The order of these draws decides what a given seed produces: moving one Pick changes the
    // look of a seeded effect.
    p.velocity = direction * Pick(startSpeed);
    p.position = position;
    if (simulationSpace == ParticleSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformDirection(p.velocity);
    }
    // The floor keeps the division by lifetime in Collect finite.
    p.lifetime = Mathf::Max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.spin = Pick(rotationSpeed);
    p.color = startColors.empty() ? Color::white() : startColors[size_t(random_.Range(0, int(startColors.size())))];
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    if (!emitting_ && particles_.empty()) return;  // idle, as most systems are most of the time
    if (EngineContext::Current().drawsNothing) {
        AdvanceCycle(seconds, /*fireBursts=*/false);  // the clock alone: nobody sees particles
        return;
    }
    SeedIfNeeded();

    // Move the particles in the air, and let the old ones go.
    Vector3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    // Gravity is a world direction; local particles move along the emitter's axes, so a tilted
    // emitter would otherwise make them fall sideways.
    if (simulationSpace == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    // Drag 2 over a 0.1 s step keeps 0.8 of the velocity; a product above 1 stops the particle
    // instead of reversing it.
    const float keep = Mathf::Max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    // Expired particles go before emission, so their places under maxParticles are free for this
    // step's newborns, which start at age 0 and first move in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!emitting_) return;

    // Emission over this step: bursts whose time falls in [start, end) of the cycle,
    // the rate over the time spent emitting, the rate over the distance moved.
    const float emittingFor = AdvanceCycle(seconds, /*fireBursts=*/true);
    // Whole particles are emitted and the fraction carried over: at rate 10, a 0.25 s step owes
    // 2.5, emits 2 and keeps 0.5, and the next one emits 3. The debt is paid even if the cap
    // refuses some.
    rateDebt_ += rateOverTime * emittingFor;
    const int fromRate = int(rateDebt_);
    rateDebt_ -= float(fromRate);
    Emit(fromRate);

    const Vector3 here = transform()->position();
    if (rateOverDistance > 0.0f && hasLastPosition_) {
        distanceDebt_ += rateOverDistance * Vector3::Distance(here, lastPosition_);
        const int fromDistance = int(distanceDebt_);
        distanceDebt_ -= float(fromDistance);
        Emit(fromDistance);
    }
    // Recorded even when rateOverDistance is 0, so switching it on mid-run counts only movement
    // since the last step.
    lastPosition_ = here;
    hasLastPosition_ = true;
}

float ParticleSystem::AdvanceCycle(float seconds, bool fireBursts) {
    float remaining = seconds;
    float emittingFor = 0.0f;
    // Splits the step at the cycle's end. With duration 1, time 0.75 and 0.5 s to run, a looping
    // system covers 0.75 to 1, wraps, covers 0 to 0.25 and returns 0.5; a non-looping one stops at
    // 1 and returns 0.25.
    while (remaining > 0.0f && emitting_) {
        const float start = time_;
        const float step = Mathf::Min(remaining, Mathf::Max(duration, 1e-3f) - start);
        const float end = start + step;
        // The half-open window makes a burst that falls on the seam between two steps fire in the
        // later one alone.
        if (fireBursts)
            for (const ParticleBurst& b : bursts)
                if (b.time >= start && b.time < end) Emit(b.count);
        time_ = end;
        remaining -= step;
        emittingFor += step;
        if (time_ >= duration) {
            if (loop) {
                time_ = 0.0f;
            } else {
                emitting_ = false;
                time_ = duration;
            }
        }
    }
    return emittingFor;
}

float ParticleSystem::Evaluate(const std::vector<ParticleFloatKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().t) return keys.front().value;
    // Keys must be in ascending t. Keys (0.5, 1) and (1, 0) at t = 0.75 give 0.5; two keys sharing
    // a t make a sudden jump just after it.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            const float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
            return Mathf::Lerp(keys[i - 1].value, keys[i].value, f);
        }
    return keys.back().value;
}

Color ParticleSystem::Evaluate(const std::vector<ParticleColorKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().t) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            const float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, f);
        }
    return keys.back().color;
}

void ParticleSystem::Collect(RenderList& list) {
    if (particles_.empty()) return;
    const Transform* t = transform();
    const bool local = simulationSpace == ParticleSpace::Local;
    const Matrix4x4 toWorld = local ? t->localToWorldMatrix() : Matrix4x4::identity();
    // The quads are built from the view's axes, which the matrix does not scale, so local size
    // takes the emitter's y scale by hand; Abs keeps a mirrored emitter's quads from vanishing at
    // the h check.
    const float scale = local ? Mathf::Abs(t->lossyScale().y) : 1.0f;

    // World positions; see-through particles are drawn far to near.
    std::vector<Vector3> where(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i)
        where[i] = local ? toWorld.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
    std::vector<size_t> order(particles_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorting indices leaves particles_ in birth order, which other blend modes draw in; depths
    // are computed once rather than at every comparison.
    if (blend == BlendMode::Alpha) {
        std::vector<float> depth(where.size());
        for (size_t i = 0; i < where.size(); ++i) depth[i] = list.DepthOf(where[i]);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    }

    const Vector3 toEye = -list.view.forward;
    list.BeginGeometry(texture, blend, true, t->position(), sortingOrder);
    for (size_t i : order) {
        const Particle& p = particles_[i];
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
        const float life = p.age / p.lifetime;
        const float h = 0.5f * p.size * scale * Evaluate(sizeOverLifetime, life);
        if (h <= 0.0f) continue;
        const float w = h * aspect;
        const Color c = p.color * Evaluate(colorOverLifetime, life);
        const float a = p.rotation * Mathf::Deg2Rad;
        const float ca = Mathf::Cos(a), sa = Mathf::Sin(a);
        // Turns the view's right and up axes by the particle's angle: at 90 degrees ax points up
        // and ay points left, a counter-clockwise turn on screen.
        const Vector3 ax = (list.view.right * ca + list.view.up * sa) * w;
        const Vector3 ay = (list.view.up * ca - list.view.right * sa) * h;
        const Vector3& o = where[i];
        list.AddQuad(RenderVertex{o - ax - ay, toEye, Vector2{0.0f, 1.0f}, c},
                     RenderVertex{o + ax - ay, toEye, Vector2{1.0f, 1.0f}, c},
                     RenderVertex{o + ax + ay, toEye, Vector2{1.0f, 0.0f}, c},
                     RenderVertex{o - ax + ay, toEye, Vector2{0.0f, 0.0f}, c});
    }
    list.EndGeometry();
}

}  // namespace swish
