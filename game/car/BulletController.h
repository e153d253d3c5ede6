#pragma once
// One bullet, of the player's gun and the enemies' alike: flies at a constant
// speed, homing on its target or straight, and is gone after its lifetime or on
// a wall. The car it hits reads its damage and removes it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class Collider;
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
};

}  // namespace vantor::game
