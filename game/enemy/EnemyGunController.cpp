#include "game/enemy/EnemyGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

namespace vantor::game {

void EnemyGunController::FaceTarget(const Transform& target) {
  if (!turretHead) return;
  const Vec3 v = math::Normalize(target.position() - turretHead->position());
  const Quat goal = math::LookRotation(Vec3(v.x, 0.0f, v.z));
  turretHead->SetRotation(math::Slerp(turretHead->rotation(), goal, Time::deltaTime * turretRotateSpeed));
}

void EnemyGunController::FaceTargetForward() {
  if (!turretHead) return;
  timeElapsed += Time::deltaTime;
  const Quat r = turretHead->localRotation();
  const Vec3 e = math::EulerAngles(r);
  const float k = timeElapsed / smoothTime;
  turretHead->SetLocalRotation(math::Slerp(r, math::Euler(e.x, 0.0f, e.z), k));
  if (k >= 1.0f) timeElapsed = 0.0f;
}

void EnemyGunController::Shoot(const Transform&, float) {
  // ENEMY_GUN_HOOK: bullets come with the player's gun work; until then a shot is only counted.
  ++shotsFired_;
}

}  // namespace vantor::game
