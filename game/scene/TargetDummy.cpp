/*
 * A standing target that can shoot back and counts as an enemy when it dies. Each update moves its
 * bars, then fires if the wait is over and a living player is in range; player bullets take its
 * health through the collision callback.
 */
#include "game/scene/TargetDummy.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/car/BulletController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/enemy/DamageNumbersManager.h"
#include "game/enemy/EnemyCarEntityCanvas.h"

namespace vantor::game {

void TargetDummy::Update() {
  if (bars) {
    bars->rectTransform->transform().SetPosition(transform().position() + Vec3(0, 2.2f, 0));
    // 30 of 120 health fills a quarter; the clamp covers health that a last hit took below zero.
    bars->HealthBar->fillAmount = math::Clamp01(health / maxHealth);
  }
  // An interval of zero or less makes a dummy that never shoots.
  if (shootInterval <= 0.0f || Time::time < lastShot_ + shootInterval) return;
  MasterManager* director = MasterManager::Instance;
  VantorPlayerEntity* player = director ? director->playerEntityController : nullptr;
  if (!player || !player->PlayerIsAlive) return;
  if (glm::distance(player->transform().position(), transform().position()) > range) return;
  Shoot(player->transform());
  lastShot_ = Time::time;
}

void TargetDummy::Shoot(const Transform& target) {
  if (!bullet || !muzzle) return;
  GameObject* o = Instantiate(bullet, muzzle->position(), Quat(1, 0, 0, 0));
  auto* b = o->GetComponent<BulletController>();
  // The bullet appears at the dummy's own muzzle and must not hit it.
  Physics::IgnoreCollision(thisCollider, b->thisCollider);
  b->target = &target.gameObject();
  b->FaceTarget();
  b->rEnable = 0;
}

void TargetDummy::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  // Once health is gone further bullets are ignored, so a kill is counted and paid once.
  if (!other || other->tag != "PlayerBullet" || health <= 0.0f) return;
  auto* b = other->GetComponent<BulletController>();
  const float damage = b ? b->Damage : 0.0f;
  Destroy(other);
  health -= damage;
  if (auto* numbers = DamageNumbersManager::instance)
    DamageNumbersManager::Spawn(numbers->_DamageNumber, numbers->_DamageNumberSettings,
                                transform().position() + Vec3(0, 3, 0), damage, &transform());
  if (health > 0.0f) return;
  if (MasterManager::Instance) MasterManager::Instance->PlayerKilledNPC();
  if (MasterPlayerManager::Instance) MasterPlayerManager::Instance->EnemyDieCashEffect(transform().position());
  Destroy(&gameObject());
}

void TargetDummy::OnDestroy() {
  if (bars) Destroy(&bars->gameObject());
}

}  // namespace vantor::game
