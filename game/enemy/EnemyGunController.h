#pragma once
// The turret of one enemy car: turns toward the AI's target or settles back to
// straight ahead, and fires at the AI's cadence.
#include "engine/core/Component.h"

namespace vantor {
class Collider;
}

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

  void FaceTarget(const Transform& target);
  void FaceTargetForward();
  void Shoot(const Transform& target, float distance);

  // Shots asked for by the AI; read by scripts and tests.
  int shotsFired() const { return shotsFired_; }

 private:
  int shotsFired_ = 0;
};

}  // namespace vantor::game
