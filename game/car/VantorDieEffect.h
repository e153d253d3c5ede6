#pragma once
// The wreck of the player's car: the body disappears at once and the debris
// explosion follows a moment later where the car was.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class AudioSource;
class CapsuleCollider;
class ParticleSystem;
}  // namespace vantor

namespace vantor::game {

class VantorDieEffect : public Component {
 public:
  ParticleSystem* cubeExplosionParticleSystem = nullptr;
  Ref<GameObject> carGameObject;  // the current body's model; set at body assembly
  CapsuleCollider* carCollider = nullptr;
  AudioSource* ExplosionSound = nullptr;

  void Awake() override;
  void EnableDieEffect();

 private:
  void EnableParticleEffect();
};

}  // namespace vantor::game
