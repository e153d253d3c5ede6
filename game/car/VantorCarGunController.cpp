/*
 * Runs the turret after the frame's other updates: LateUpdate picks a target, turns the turret and
 * fires when the interval has passed. The gun in use is a set of fields copied from the guns list
 * by TakeLevel, so aiming and shooting need not know the level. GunInit must run before level-ups
 * are counted, as it puts the level at 0 and loads the first gun. ShootingEnabled gates the whole
 * loop and is off while one model shrinks and the next grows.
 */
#include "game/car/VantorCarGunController.h"

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/car/BulletController.h"
#include "game/car/Shield.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

void VantorCarGunController::Awake() { RegisterAutomation(); }

void VantorCarGunController::RegisterAutomation() {
  const std::string cls = "VantorCarGunController";
  Automation::RegisterField(cls, "currentGunLevel", this, [this] { return std::to_string(currentGunLevel); });
  Automation::RegisterField(cls, "ShootingEnabled", this, [this] { return Automation::FormatBool(ShootingEnabled); });
  Automation::RegisterField(cls, "shotCount", this, [this] { return std::to_string(shotCount_); });
  Automation::RegisterField(cls, "target", this,
                            [this] { return currentTarget_ ? currentTarget_->name : std::string("none"); });
  Automation::RegisterField(cls, "detectionRadiusUp", this, [this] { return Automation::FormatFloat(detectionRadiusUp); });
  Automation::RegisterField(cls, "shootIntervalUp", this, [this] { return Automation::FormatFloat(shootIntervalUp); });
  Automation::RegisterField(cls, "DamageScale", this, [this] { return Automation::FormatFloat(DamageScale); });
}

void VantorCarGunController::LateUpdate() {
  if (!ShootingEnabled) return;
  Transform* target = DetectNearestEnemy();
  currentTarget_ = target ? &target->gameObject() : nullptr;
  if (target && turretGameObject) {
    FaceTarget(*target);
    // shootIntervalUp is a percentage of the interval, with 100 meaning unchanged: an interval of
    // 1 second at 80 fires every 0.8 seconds.
    if (Time::time >= lastShootTime + shootInterval * (shootIntervalUp / 100.0f)) {
      Shoot(*target, nearestEnemyDistance);
      lastShootTime = Time::time;
    }
  } else if (turretGameObject) {
    EaseBackToStraight();
  }
}

Transform* VantorCarGunController::DetectNearestEnemy() {
  const Vec3 from = transform().position();
  // Unlike shootIntervalUp, detectionRadiusUp is a percentage added on top, with 0 meaning
  // unchanged: a radius of 20 at 20 searches 24 units. hitColliders has room for ten, and entries
  // from count onward are not from this search.
  const int count = Physics::OverlapSphereNonAlloc(from, detectionRadius * (detectionRadiusUp / 100.0f + 1.0f),
                                                   hitColliders, mask);
  Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < count; ++i) {
    Collider* c = hitColliders[static_cast<size_t>(i)];
    if (c->gameObject().tag != "Enemy") continue;
    // Distance is taken to the object's position, not to the collider's surface; on a tie the
    // earlier hit stays.
    const float d = glm::distance(from, c->transform().position());
    if (!best || d < bestDistance) {
      best = &c->transform();
      bestDistance = d;
    }
  }
  if (best) nearestEnemyDistance = bestDistance;
  return best;
}

void VantorCarGunController::FaceTarget(const Transform& target) {
  // Restarts the clock of EaseBackToStraight, so losing the target begins a fresh, slow return.
  timeElapsed = 0.0f;
  Transform& turret = turretGameObject->transform();
  const Vec3 d = math::Normalize(target.position() - turret.position());
  // Height is dropped from the direction, so the turret swings level even when the target stands
  // higher or lower.
  const Quat goal = math::LookRotation(Vec3(d.x, 0.0f, d.z), math::kUp);
  turret.SetRotation(math::Slerp(turret.rotation(), goal, math::Clamp01(Time::deltaTime * rotationSpeed)));
}

// The share t grows with time and is applied to the angle still left, so the turret starts gently
// and then speeds up its return. With smoothTime 5, one second in, a frame closes a fifth of what
// remains. Only the yaw goes to zero; the other two angles are kept.
void VantorCarGunController::EaseBackToStraight() {
  timeElapsed += Time::deltaTime;
  const float t = timeElapsed / smoothTime;
  Transform& turret = turretGameObject->transform();
  const Vec3 angles = turret.localEulerAngles();
  const Quat goal = math::Euler(angles.x, 0.0f, angles.z);
  turret.SetLocalRotation(math::Slerp(turret.localRotation(), goal, math::Clamp01(t)));
  if (t >= 1.0f) timeElapsed = 0.0f;
}

void VantorCarGunController::Shoot(Transform& target, float distance) {
  if (!bulletPrefab || !bulletSpawnPoint) return;
  GameObject* o = Instantiate(bulletPrefab, bulletSpawnPoint->position(), bulletSpawnPoint->rotation());
  auto* bullet = o->GetComponent<BulletController>();
  if (!bullet) return;
  // Set right after the spawn, since the muzzle sits close to the car and the bullet could
  // otherwise strike its own shooter.
  Physics::IgnoreCollision(thisCollider, bullet->thisCollider);
  // Our own bubble sits around the muzzle: the bullets leave through it.
  if (playerEntity && playerEntity->shieldGameObject)
    Physics::IgnoreCollision(playerEntity->shieldGameObject->_collider, bullet->thisCollider);
  bullet->target = &target.gameObject();
  bullet->FaceTarget();
  // Scales this one bullet, so a change of DamageScale affects later shots and not those in
  // flight.
  bullet->Damage *= DamageScale;
  if (distance < 5.0f) bullet->rEnable = 0;
  if (muzleParticle) muzleParticle->Play();
  if (shootSound) shootSound->Play();
  ++shotCount_;
}

// Copies one level's parts into the fields that aiming and shooting read. A gun without a shoot
// point leaves bulletSpawnPoint null, and Shoot then returns without firing.
void VantorCarGunController::TakeLevel(const Gun& gun) {
  turretGameObject = gun.gunPivotObject;
  bulletSpawnPoint = gun.gunShootPoint ? &gun.gunShootPoint->transform() : nullptr;
  bulletPrefab = gun.gunBullet;
  shootSound = gun.gunsound;
  muzleParticle = gun.muzzleEffect;
  shootInterval = gun.shootInterval;
}

void VantorCarGunController::ShowLevel() {
  // Levels count from 0 inside and from 1 on the screen.
  if (gunLevelText) gunLevelText->text = "Gun Level : " + std::to_string(currentGunLevel + 1);
}

// Every model goes back to rest, so neither a one-level list nor a swap cut short
// by the end of the last match leaves a wrong or half-grown model showing.
void VantorCarGunController::GunInit() {
  // The routines stop first, or a running tween would go on writing its scale over the one set
  // below.
  StopRoutine(shrinkRoutine_);
  StopRoutine(growRoutine_);
  for (Gun& gun : guns)
    if (gun.gunGameObject) gun.gunGameObject->SetActive(false);
  currentGunLevel = 0;
  ShowLevel();
  if (guns.empty()) return;
  Gun& first = guns[0];
  if (first.gunGameObject) {
    first.gunGameObject->SetActive(true);
    first.gunGameObject->transform().SetLocalScale(first.Scale);
  }
  TakeLevel(first);
}

void VantorCarGunController::CheckForGunLevelUp(int killedEnemies) {
  // The size is made signed before subtracting, so an empty list gives -1 and the test fails
  // instead of wrapping round. The kill count must match exactly: for a requirement of 10, 9 and
  // 11 do nothing, so callers have to report each count in turn.
  if (currentGunLevel < static_cast<int>(guns.size()) - 1 &&
      killedEnemies == guns[static_cast<size_t>(currentGunLevel + 1)].requiredKillCount) {
    if (weaponLevelUpSound) weaponLevelUpSound->Play();
    SetGunToLevel();
  }
}

bool VantorCarGunController::swapping() const {
  return IsRoutineRunning(shrinkRoutine_) || IsRoutineRunning(growRoutine_);
}

// A level-up during a swap first completes the running one at once, so two
// tweens never fight over one model.
void VantorCarGunController::FinishSwap() {
  if (!swapping()) return;
  // Stopping the grow routine also drops its callback that re-arms the gun; SetGunToLevel, which
  // calls this, starts a new one. currentGunLevel already names the gun the swap was heading for,
  // so that model ends at full size and the others hidden.
  StopRoutine(shrinkRoutine_);
  StopRoutine(growRoutine_);
  for (size_t i = 0; i < guns.size(); ++i) {
    GameObject* model = guns[i].gunGameObject;
    if (!model) continue;
    const bool current = static_cast<int>(i) == currentGunLevel;
    model->SetActive(current);
    model->transform().SetLocalScale(current ? guns[i].Scale : Vec3(0.0f));
  }
}

void VantorCarGunController::SetGunToLevel() {
  if (!gameObject().activeInHierarchy()) return;
  FinishSwap();
  ShootingEnabled = false;
  const Gun& old = guns[static_cast<size_t>(currentGunLevel)];
  if (old.gunGameObject)
    shrinkRoutine_ = StartRoutine(ChangeScaleAndDisable(&old.gunGameObject->transform(), Vec3(0.0f), 0.5f, false, 0.0f, {}));
  ++currentGunLevel;
  ShowLevel();
  const Gun& next = guns[static_cast<size_t>(currentGunLevel)];
  if (next.gunGameObject) {
    // Scaled to zero before it is shown, so it does not stand at full size beside the old gun
    // during the wait.
    next.gunGameObject->transform().SetLocalScale(Vec3(0.0f));
    next.gunGameObject->SetActive(true);
    // A car destroyed during the swap stays unarmed.
    growRoutine_ = StartRoutine(ChangeScaleAndDisable(&next.gunGameObject->transform(), next.Scale, 0.5f, true, 0.5f,
                                                      [this] { ShootingEnabled = playerEntity && playerEntity->PlayerIsAlive; }));
  } else {
    ShootingEnabled = playerEntity && playerEntity->PlayerIsAlive;
  }
  // The new gun's parts can be taken at once, because shooting stays off until its model has
  // grown; with no model to grow, it is ready immediately.
  TakeLevel(next);
}

Routine VantorCarGunController::ChangeScaleAndDisable(Transform* t, Vec3 target, float duration, bool setActive,
                                                      float delay, std::function<void()> OnComplate) {
  co_await Seconds(delay);
  // Read after the delay, so the tween starts from the scale the model has by then. The transform
  // is a plain pointer held across the waits and must outlive delay plus duration.
  const Vec3 initial = t->localScale();
  co_await Tween<Vec3>(initial, target, duration, math::SmoothStep01, TweenTime::Game,
                       [t](const Vec3& s) { t->SetLocalScale(s); });
  t->gameObject().SetActive(setActive);
  if (OnComplate) OnComplate();
}

void VantorCarGunController::AdjustWeaponPositions(Transform& pivotPosition) {
  if (playerEntity && playerEntity->weaponPivotPosition)
    playerEntity->weaponPivotPosition->transform().SetPosition(pivotPosition.position());
}

}  // namespace vantor::game
