#pragma once
// The particle effects of a level: confetti for a win, the burst of a basket,
// the fuse spark of a departing hoop, the reveal of the final hoop, and the
// ball's fire trail. Each is a game object carrying one ParticleSystem that
// waits (not playing) until a behaviour calls Play().

#include "platform/scene/game_object.h"

namespace swish {

class ParticleSystem;

ParticleSystem* BuildConfetti(Transform* parent, Vector3 localPosition);
ParticleSystem* BuildBasketBurst(Transform* parent, Vector3 localPosition, bool final);
ParticleSystem* BuildFuseSpark(Transform* parent, Vector3 localPosition);
ParticleSystem* BuildRevealSparkle(Transform* parent, Vector3 localPosition);
// The fire trail on a ball template's "Particle" child.
ParticleSystem* AddFireTrail(GameObject& particleChild);

}  // namespace swish
