#pragma once
// Small bursts and streams of camera-facing quads: confetti, the ball's fire
// trail, the burst when a ball drops through the net, a fuse's sparks.
//
// Each system emits for `duration` seconds (and again if it loops): a steady rate
// per second, a rate per metre the emitter moves, and timed bursts. A particle
// lives for its lifetime, moves with its speed under a share of gravity, and
// changes size and colour over its life. It simulates in the frame loop's Update
// with Time::deltaTime, so it behaves the same with or without a window; an idle
// system rests from the Update pass until it plays or emits again. In a game
// that draws nothing (headless) a system keeps only its emission clock: it
// plays, emits for its duration and stops exactly as it would be seen to, but
// makes no particles, since nobody would ever see them.
//
// isPlaying is true while the system emits or any particle is still alive.
// Randomness comes from the system's own stream, never from the game's, so
// effects do not change the game's dice.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/random_stream.h"
#include "platform/math/vector3.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace swish {

// A value picked uniformly between min and max for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a range
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// A key of a value over a particle's life: `t` from 0 (birth) to 1 (death).
struct ParticleFloatKey {
    float t = 0.0f;
    float value = 1.0f;
};
struct ParticleColorKey {
    float t = 0.0f;
    Color color = Color::white();
};

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class ParticleShape {
    Cone,    // from a disc of `radius` around the object's up (+y) axis, within `angle` of it
    Sphere,  // from a ball of `radius`, straight outwards in every direction
};

enum class ParticleSpace {
    Local,  // particles move with the emitter (a burst stuck to a hoop)
    World,  // particles stay where they were born (a trail behind a flying ball)
};

struct Particle {
    Vector3 position;       // in the simulation space
    Vector3 velocity;       // metres per second, in the simulation space
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
    float size = 0.1f;      // metres (the quad's height)
    float rotation = 0.0f;  // degrees, about the view axis
    float spin = 0.0f;      // degrees per second
    Color color = Color::white();
};

class ParticleSystem : public Drawable {
public:
    static constexpr float kGravity = 9.81f;  // metres per second², pulled along −y

    // --- Main --------------------------------------------------------------------
    float duration = 1.0f;             // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{1.0f};  // seconds
    ParticleRange startSpeed{2.0f};     // metres per second
    ParticleRange startSize{0.1f};      // metres
    ParticleRange startRotation{0.0f};  // degrees
    ParticleRange rotationSpeed{0.0f};  // degrees per second
    std::vector<Color> startColors{Color::white()};  // each particle picks one
    float gravityModifier = 0.0f;       // share of gravity: 1 falls like a ball
    float drag = 0.0f;                  // share of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    std::uint64_t randomSeed = 0;       // 0: a seed of its own from the object's id

    // --- Emission ------------------------------------------------------------------
    float rateOverTime = 10.0f;         // particles per second while emitting
    float rateOverDistance = 0.0f;      // particles per metre the emitter moves (world space)
    std::vector<ParticleBurst> bursts;

    // --- Shape -----------------------------------------------------------------------
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.0f;                // degrees from the cone's axis
    float radius = 0.0f;                // metres

    // --- Over the particle's life (empty: unchanged) ------------------------------------
    std::vector<ParticleFloatKey> sizeOverLifetime;   // multiplies the start size
    std::vector<ParticleColorKey> colorOverLifetime;  // multiplies the start colour (alpha fades)

    // --- Drawing -----------------------------------------------------------------------
    std::shared_ptr<Texture> texture;   // nullptr: plain quads (confetti)
    BlendMode blend = BlendMode::Alpha;
    float aspect = 1.0f;                // quad width / height (0.5: confetti strips)

    // Starts emitting from the start of a cycle; nothing happens if it is already emitting.
    void Play();
    // Stops emitting; the particles in the air live out their lives (or vanish, with clear).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Runs the system for `seconds`; the frame loop calls it with Time::deltaTime.
    void Simulate(float seconds);

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // A key list evaluated at life fraction t (piecewise linear; 1 / white when empty).
    static float Evaluate(const std::vector<ParticleFloatKey>& keys, float t);
    static Color Evaluate(const std::vector<ParticleColorKey>& keys, float t);

    void Collect(RenderList& list) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    // Moves the emission cycle on by `seconds` (looping, or stopping at its
    // end), firing the bursts passed on the way when asked; the time spent
    // emitting. Alone, without bursts, it is all a game that draws nothing keeps.
    float AdvanceCycle(float seconds, bool fireBursts);
    float Pick(const ParticleRange& r) { return random_.Range(r.min, r.max); }
    void SeedIfNeeded();

    std::vector<Particle> particles_;
    RandomStream random_;
    bool seeded_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateDebt_ = 0.0f;       // fractional particles owed to the rate over time
    float distanceDebt_ = 0.0f;   // fractional particles owed to the rate over distance
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
};

}  // namespace swish
