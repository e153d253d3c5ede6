#pragma once
// The turret of one enemy car: one gun drawn from the template's list at
// creation, turned toward the AI's target or settled back to straight ahead,
// firing at the AI's cadence.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "game/car/Gun.h"

namespace vantor {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace vantor

namespace vantor::game {

class EnemyEntity;

class EnemyGunController : public Component {
 public:
  bool ShootingEnabled = true;
  Transform* turretHead = nullptr;
  float shootInterval = 1.0f;
  float shootIntervalUp = 100.0f;
  float turretRotateSpeed = 40.0f;
  Collider* thisCollider = nullptr;
  EnemyEntity* enemyEntity = nullptr;
  float timeElapsed = 0.0f;
  float smoothTime = 5.0f;
  float DamageScale = 1.0f;
  Transform* bulletSpawnPoint = nullptr;
  Prefab bulletPrefab;
  ParticleSystem* muzzleEffect = nullptr;
  AudioSource* shotSound = nullptr;
  std::vector<Gun> guns;

  void Awake() override;
  void SelectRandomGun();
  void FaceTarget(const Transform& target);
  void FaceTargetForward();
  void Shoot(const Transform& target, float distance);

  // Bullets fired; read by scripts and tests.
  int shotsFired() const { return shotsFired_; }

 private:
  int shotsFired_ = 0;
};

}  // namespace vantor::game
