#pragma once
// A stand-in enemy car for trying out the player's gun until real enemies
// exist: tagged "Enemy", it takes the player's bullets, shows its bars and the
// damage numbers, counts as the player's kill when destroyed, and can shoot
// enemy bullets at the player at a steady interval.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace vantor {
class Collider;
}

namespace vantor::game {

class EnemyCarEntityCanvas;

class TargetDummy : public Component {
 public:
  float maxHealth = 60.0f;
  float health = 60.0f;
  Collider* thisCollider = nullptr;
  EnemyCarEntityCanvas* bars = nullptr;
  // Shooting at the player: off while the interval is 0.
  float shootInterval = 0.0f;
  float range = 40.0f;
  Prefab bullet;
  Transform* muzzle = nullptr;

  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDestroy() override;

 private:
  void Shoot(const Transform& target);
  float lastShot_ = -1000.0f;
};

}  // namespace vantor::game
