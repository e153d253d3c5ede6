#include "game/car/BulletController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace vantor::game {

void BulletController::Start() {
  r = rEnable > 0 ? Random::Range(0, rEnable) : 0;
  Destroy(&gameObject(), lifeTime);
}

void BulletController::FixedUpdate() {
  if (target && r == 0) transform().LookAt(target->transform().position());
  if (bulletRigidbody) bulletRigidbody->SetVelocity(transform().forward() * bulletSpeed);
}

void BulletController::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && (wall & (1u << collision.gameObject->layer))) Destroy(&gameObject());
}

BulletHit TakeBullet(const Collision& collision, const Transform& struck) {
  BulletHit hit;
  GameObject* bulletObject = collision.gameObject;
  if (!bulletObject) return hit;
  if (auto* bullet = bulletObject->GetComponent<BulletController>()) hit.damage = bullet->Damage;
  if (collision.contactCount > 0) {
    hit.point = collision.GetContact(0).point;
    hit.normal = collision.GetContact(0).normal;
  } else {
    hit.point = struck.position();
  }
  Destroy(bulletObject);
  return hit;
}

}  // namespace vantor::game
