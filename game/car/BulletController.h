#pragma once
// One bullet, of the player's gun and the enemies' alike: flies at a constant
// speed, homing on its target or straight, and is gone after its lifetime or on
// a wall. The car it hits reads its damage and removes it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Collider;
class Collision;
class Rigidbody;
}  // namespace vantor

namespace vantor::game {

class BulletController : public Component {
 public:
  Collider* thisCollider = nullptr;
  Rigidbody* bulletRigidbody = nullptr;
  float lifeTime = 1.0f;
  float Damage = 20.0f;
  float bulletSpeed = 800.0f;
  Ref<GameObject> target;
  uint32_t wall = 0;  // layers that stop it
  int r = 0;          // 0 homes, anything else flies straight
  int rEnable = 2;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Turns the bullet toward the middle of its target's body.
  void FaceTarget();

 private:
  Ref<GameObject> aimedAt_;
  Vec3 aimOffset_{0.0f};  // in the target's own space
};

// Where a bullet aimed at this object heads: the middle of its own solid collider,
// or its position without one. A car's root may sit on the road, where a bullet
// from a raised muzzle would strike the ground short of the car.
Vec3 AimOffset(const GameObject& target);

// A bullet that struck a car: its damage and where it struck.
struct BulletHit {
  float damage = 0.0f;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

// Reads the bullet of `collision` and removes it. Without a contact point the hit
// is at the struck car's position, facing up.
BulletHit TakeBullet(const Collision& collision, const Transform& struck);

}  // namespace vantor::game
