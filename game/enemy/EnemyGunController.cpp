/*
 * Picks one gun for an enemy car and works its turret. SelectRandomGun copies the chosen entry
 * into the fields that the other methods use, so it runs in Awake before they are needed.
 * EnemyVehicle then decides when to turn and when to fire, and Shoot makes the bullet and adapts
 * it to this car.
 */
#include "game/enemy/EnemyGunController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/BulletController.h"
#include "game/car/Shield.h"
#include "game/enemy/EnemyEntity.h"

namespace vantor::game {

void EnemyGunController::Awake() { SelectRandomGun(); }

void EnemyGunController::SelectRandomGun() {
  if (guns.empty()) return;
  // The upper bound of the integer range is excluded, so the size itself is never drawn as an
  // index.
  const Gun& gun = guns[static_cast<size_t>(Random::Range(0, static_cast<int>(guns.size())))];
  if (gun.gunGameObject) gun.gunGameObject->SetActive(true);
  bulletPrefab = gun.gunBullet;
  bulletSpawnPoint = gun.gunShootPoint ? &gun.gunShootPoint->transform() : nullptr;
  shotSound = gun.gunsound;
  turretHead = gun.gunGameObject ? &gun.gunGameObject->transform() : nullptr;
  muzzleEffect = gun.muzzleEffect;
  shootInterval = gun.shootInterval;
}

void EnemyGunController::FaceTarget(const Transform& target) {
  if (!turretHead) return;
  const Vec3 v = math::Normalize(target.position() - turretHead->position());
  // Height is dropped, so the turret turns level and does not tip toward a higher or lower target.
  const Quat goal = math::LookRotation(Vec3(v.x, 0.0f, v.z));
  // Covers a share of the remaining angle: at 60 frames a second, 40 / 60 is about two thirds per
  // frame.
  turretHead->SetRotation(math::Slerp(turretHead->rotation(), goal, Time::deltaTime * turretRotateSpeed));
}

void EnemyGunController::FaceTargetForward() {
  if (!turretHead) return;
  timeElapsed += Time::deltaTime;
  const Quat r = turretHead->localRotation();
  const Vec3 e = math::EulerAngles(r);
  const float k = timeElapsed / smoothTime;
  // Works in the car's own frame, so a yaw of 0 is straight ahead however the car stands. The
  // share k grows with each call, up to 1 after smoothTime.
  turretHead->SetLocalRotation(math::Slerp(r, math::Euler(e.x, 0.0f, e.z), k));
  if (k >= 1.0f) timeElapsed = 0.0f;
}

void EnemyGunController::Shoot(const Transform& target, float distance) {
  if (!bulletPrefab || !bulletSpawnPoint) return;
  GameObject* bulletObject = Instantiate(bulletPrefab, bulletSpawnPoint->position(), bulletSpawnPoint->rotation());
  auto* bullet = bulletObject->GetComponent<BulletController>();
  ++shotsFired_;
  if (!bullet) return;
  // The bullet starts at the car's own muzzle; without these two exceptions it could strike the
  // car or the shield that fired it.
  Physics::IgnoreCollision(thisCollider, bullet->thisCollider);
  if (enemyEntity && enemyEntity->shieldEffectGameObject)
    Physics::IgnoreCollision(enemyEntity->shieldEffectGameObject->_collider, bullet->thisCollider);
  bullet->target = &target.gameObject();
  bullet->FaceTarget();
  // Changes this new bullet alone, so the scale does not build up from shot to shot.
  bullet->Damage *= DamageScale;
  if (distance < 5.0f) bullet->rEnable = 0;
  if (muzzleEffect) muzzleEffect->Play();
  if (shotSound) shotSound->Play();
}

}  // namespace vantor::game
