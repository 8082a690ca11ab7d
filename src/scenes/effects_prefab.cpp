/*
 * Configures particle effects on scene objects and hands each back without starting it, so
 * playback is up to whoever holds the returned pointer. Four builders get a fresh one-shot system
 * from Waiting and then set their own emission, motion and colours. The fire trail goes on an
 * object the caller already has, and loops.
 */
#include "scenes/effects_prefab.h"

#include "platform/render/particle_system.h"
#include "scenes/art/art_library.h"
#include "scenes/art/palette.h"

namespace swish {

namespace {

// The common start of the one-shot effects: a new child of `parent` that neither plays on waking
// nor loops. Builders override only what differs, so a change here reaches all four.
ParticleSystem* Waiting(const char* name, Transform* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    return ps;
}

}  // namespace

ParticleSystem* BuildConfetti(Transform* parent, Vector3 localPosition) {
    ParticleSystem* ps = Waiting("Confetti", parent, localPosition);
    ps->duration = 1.2f;
    ps->rateOverTime = 0;
    // Both bursts must start within the 1.2 s duration; together they throw 140 + 90 = 230 pieces.
    // One from the second burst can live until 0.35 + 3.2 = 3.55 s, well after emission ends.
    ps->bursts = {{0.0f, 140}, {0.35f, 90}};
    ps->startLifetime = {2.2f, 3.2f};
    ps->startSpeed = {6.0f, 11.0f};
    ps->startSize = {0.16f, 0.26f};
    ps->aspect = 0.5f;
    ps->rotationSpeed = {-400.0f, 400.0f};
    ps->startRotation = {0.0f, 360.0f};
    ps->gravityModifier = 0.35f;
    ps->drag = 0.9f;
    ps->angle = 38.0f;
    ps->radius = 1.0f;
    ps->simulationSpace = ParticleSpace::World;
    ps->startColors = {palette::kPink, palette::kYellow, palette::kTeal,
                       Color::FromHex(0x4C8DFF), palette::kTangerine, Color::FromHex(0xB45CFF)};
    // Pieces stay opaque for 80% of their life, then fade: one living 3 s begins to vanish at 2.4
    // s.
    ps->colorOverLifetime = {{0.0f, Color::white()}, {0.8f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
    return ps;
}

ParticleSystem* BuildBasketBurst(Transform* parent, Vector3 localPosition, bool final) {
    const ArtLibrary& art = ArtLibrary::Get();
    ParticleSystem* ps = Waiting(final ? "BasketEffectFinal" : "BasketEffect", parent, localPosition);
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, final ? 70 : 40}};
    ps->startLifetime = {0.45f, 0.8f};
    ps->startSpeed = {2.5f, 5.0f};
    ps->startSize = {0.18f, 0.34f};
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0.4f;
    ps->gravityModifier = 0.4f;
    ps->drag = 1.5f;
    ps->texture = art.sparkle;
    ps->blend = BlendMode::Additive;
    ps->simulationSpace = ParticleSpace::World;
    // The vector type is spelled out because a conditional expression can't choose between bare
    // braced lists.
    ps->startColors = final ? std::vector<Color>{palette::kGold, Color::FromHex(0xFFFFFF)}
                            : std::vector<Color>{palette::kAmber, Color::FromHex(0xFFF1A8)};
    // Sparks swell until 30% of their life, then shrink: one of size 0.3 goes from 0.18 to 0.3 and
    // ends at 0.06.
    ps->sizeOverLifetime = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.2f}};
    ps->colorOverLifetime = {{0.0f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
    return ps;
}

ParticleSystem* BuildFuseSpark(Transform* parent, Vector3 localPosition) {
    const ArtLibrary& art = ArtLibrary::Get();
    ParticleSystem* ps = Waiting("Fuse", parent, localPosition);
    ps->duration = 1.0f;
    // A steady stream instead of a burst: with looping off, one play gives about 90 sparks over
    // its second.
    ps->rateOverTime = 90;
    ps->startLifetime = {0.25f, 0.55f};
    ps->startSpeed = {1.5f, 4.0f};
    ps->startSize = {0.08f, 0.18f};
    ps->angle = 60.0f;
    ps->gravityModifier = 0.6f;
    ps->texture = art.softDot;
    ps->blend = BlendMode::Additive;
    ps->simulationSpace = ParticleSpace::World;
    ps->startColors = {Color::FromHex(0xFFD54A), palette::kOrange};
    ps->colorOverLifetime = {{0.0f, Color::white()}, {1.0f, Color{1, 0.4f, 0.1f, 0}}};
    return ps;
}

ParticleSystem* BuildRevealSparkle(Transform* parent, Vector3 localPosition) {
    const ArtLibrary& art = ArtLibrary::Get();
    ParticleSystem* ps = Waiting("Reveal", parent, localPosition);
    ps->duration = 0.6f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 60}};
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {2.0f, 4.5f};
    ps->startSize = {0.25f, 0.45f};
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0.8f;
    ps->drag = 1.2f;
    ps->texture = art.sparkle;
    ps->blend = BlendMode::Additive;
    ps->startColors = {palette::kGold, Color::FromHex(0x9BF6FF), Color::FromHex(0xFFFFFF)};
    ps->colorOverLifetime = {{0.0f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
    return ps;
}

// Expects an object without a particle system of its own, and returns the one it adds.
ParticleSystem* AddFireTrail(GameObject& particleChild) {
    const ArtLibrary& art = ArtLibrary::Get();
    auto* ps = particleChild.AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 5.0f;
    ps->rateOverTime = 30;
    // Adds to the timed rate as the object moves: at 10 units a second, about 30 + 9 × 10 = 120
    // particles a second, so a fast trail stays dense.
    ps->rateOverDistance = 9;
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {0.2f, 0.8f};
    ps->startSize = {0.35f, 0.6f};
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0.2f;
    ps->gravityModifier = -0.2f;  // flames rise
    ps->texture = art.softDot;
    ps->blend = BlendMode::Additive;
    // World space leaves flames where they were emitted; in local space they would travel along
    // with the object and form no trail.
    ps->simulationSpace = ParticleSpace::World;
    ps->startColors = {Color::FromHex(0xFFC23A), Color::FromHex(0xFF6A1A), Color::FromHex(0xFF3A1A)};
    ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.25f}};
    ps->colorOverLifetime = {{0.0f, Color::white()}, {0.6f, Color{1, 0.7f, 0.4f, 0.8f}}, {1.0f, Color{1, 0.3f, 0.1f, 0}}};
    return ps;
}

}  // namespace swish
