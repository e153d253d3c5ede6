/*
 * Steers a bullet each physics step and lets it end by lifetime, by a wall, or by the car it
 * strikes. Start settles once whether it homes; TakeBullet is the struck car's side of the
 * collision.
 */
#include "game/car/BulletController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace vantor::game {

void BulletController::Start() {
  // An rEnable of zero or less makes the bullet home.
  r = rEnable > 0 ? Random::Range(0, rEnable) : 0;
  Destroy(&gameObject(), lifeTime);
}

void BulletController::FixedUpdate() {
  if (r == 0) FaceTarget();
  if (bulletRigidbody) bulletRigidbody->SetVelocity(transform().forward() * bulletSpeed);
}

void BulletController::FaceTarget() {
  if (!target) return;
  // The collider search runs only when the target changes; the stored local offset still follows a
  // moving, turning car.
  if (aimedAt_.get() != target.get()) {
    aimedAt_ = target;
    aimOffset_ = AimOffset(*target);
  }
  transform().LookAt(target->transform().TransformPoint(aimOffset_));
}

Vec3 AimOffset(const GameObject& target) {
  for (Collider* c : target.GetComponents<Collider>())
    if (c->enabled() && !c->isTrigger()) return c->center();
  return Vec3(0.0f);
}

void BulletController::OnCollisionEnter(const Collision& collision) {
  // The layer number picks a bit: layer 3 tests the mask against 8.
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
  // Removes the object even if it has no BulletController, in which case damage stays 0.
  Destroy(bulletObject);
  return hit;
}

}  // namespace vantor::game
