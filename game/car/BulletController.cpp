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

}  // namespace vantor::game
