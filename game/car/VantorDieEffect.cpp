/*
 * Hides the car and switches off its collider at once, then sets off sound and debris 0.05 seconds
 * later.
 */
#include "game/car/VantorDieEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"

namespace vantor::game {
namespace {
constexpr float kExplosionDelay = 0.05f;
}

void VantorDieEffect::Awake() { RegisterOperation("EnableParticleEffect", [this] { EnableParticleEffect(); }); }

void VantorDieEffect::EnableDieEffect() {
  if (carCollider) carCollider->SetEnabled(false);
  if (carGameObject) carGameObject->SetActive(false);
  // The name must match the operation registered in Awake. The debris is placed where this object
  // stands when the delay ends.
  Invoke("EnableParticleEffect", kExplosionDelay);
}

void VantorDieEffect::EnableParticleEffect() {
  if (ExplosionSound) ExplosionSound->Play();
  if (!cubeExplosionParticleSystem) return;
  cubeExplosionParticleSystem->transform().SetPosition(transform().position());
  cubeExplosionParticleSystem->Play();
}

}  // namespace vantor::game
