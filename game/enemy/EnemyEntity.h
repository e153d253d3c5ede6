/*
 * Declares the state of an enemy car's body and the steps that change it. Most fields are public
 * because they are wired from outside or read by the gun and the AI, while the pick-up and expiry
 * steps stay private, as they must run in pairs. Hit is the entry for damage and checks for death
 * and the shield; TakeDamage does not check the shield.
 */
#pragma once
// The body of one enemy car: health and armour with their overhead bar, armour
// that regrows after a pause, bullet hits, the power-ups it drives over, and its
// death.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"

namespace vantor {
class AudioSource;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class EnemyCarEntityCanvas;
class EnemyGunController;
class EnemyVehicle;
class Shield;

class EnemyEntity : public Component {
 public:
  bool EnemyIsAlive = true;
  float maxHealth = 100.0f;
  float maxArmor = 100.0f;
  float currentHealth = 0.0f;
  float currentArmor = 0.0f;
  Prefab EntityCanvasPrefap;
  // Taken from the bar's component when the bar is made, so it is null whenever that component is.
  RectTransform* enemyCarEntityCanvasRect = nullptr;
  GameObject* wantedCanvasPosition = nullptr;
  EnemyCarEntityCanvas* enemyCarEntityCanvasMono = nullptr;
  // Seconds without a hit before armour starts to regrow.
  float armorRegenerationTime = 2.0f;
  // Armour points regained per second.
  float armorRegenerationRate = 100.0f;
  float lastHitTime = 0.0f;
  // Lets Update see whether regrowth is running and lets a hit stop it.
  RoutineHandle armorRegenerationCoroutine;
  EnemyVehicle* enemyVehicleController = nullptr;
  EnemyGunController* enemyGunController = nullptr;
  // Seconds left of the one timed power-up that may run; shared by all four kinds.
  float skillTime = 0.0f;
  MeshRenderer* renderer = nullptr;
  // Reused by every scan to spare an allocation; one scan sees at most ten colliders.
  std::array<Collider*, 10> cols{};
  float Height = 1.0f;
  Vec3 ofset{0.0f};
  uint32_t mask = 0;
  // Set once by Die and not cleared; it blocks further hits and a second death.
  bool isDie = false;
  AudioSource* takeDamageSound = nullptr;
  ParticleSystem* takeDamageEffect = nullptr;
  AudioSource* dieSound = nullptr;
  ParticleSystem* dieEffect = nullptr;
  // Who fired the latest hit that counted, which decides whether a death is credited to the
  // player.
  bool takingDamageFromPlayer = false;
  Vec3 impactPoint{0.0f};
  Vec3 impactNormal{0.0f};
  std::string nickName;
  ParticleSystem* healthPickUpEffect = nullptr;
  bool isShield = false;
  bool isAttackRange = false;
  bool isAttackDamage = false;
  bool isAttackSpeed = false;
  Shield* shieldEffectGameObject = nullptr;
  GameObject* AttackRangeEffect = nullptr;
  GameObject* AttackSpeedEffect = nullptr;

  static constexpr float kPickUpRadius = 0.538336f;
  static constexpr float kHealthPickUp = 50.0f;
  // The shield runs for half as long as the other three power-ups.
  static constexpr float kShieldSeconds = 5.0f, kSkillSeconds = 10.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Uses the impact point and normal already stored, so Hit fills them in first.
  void TakeDamage(float damage);
  void SetRandomNick(const std::string& randomNick) { nickName = randomNick; }
  void SetEntityBar();
  void Die();
  Routine ChangeScaleAndDestroy(Vec3 target, float duration);
  Routine RegenerateArmor();
  Routine DoCarColorDamageOutline(MeshRenderer* _renderer, float targetValue, float duration, float delay,
                                  std::function<void()> OnComplate);
  void SetCanvasAndBars();

  // A hit by a bullet: tag "PlayerBullet" or "EnemyBullet", its damage and the first contact.
  void Hit(bool fromPlayer, float damage, const Vec3& point, const Vec3& normal);

 private:
  void HealthPicked();
  void ShieldPicked();
  void AttackSpeedPicked();
  void AttackRangePicked();
  void AttackDamagePicked();
  void DisableShild();
  void DisableAttackSpeed();
  void DisableAttackRange();
  void DisableAttackDamage();
  void StartSkill(float seconds, const Color& color);
  void TickSkill(bool active, float seconds, void (EnemyEntity::*expire)());
  // Guards the shared timer: a second timed power-up would overwrite the time left of the first.
  bool AnyPowerUp() const { return isShield || isAttackRange || isAttackDamage || isAttackSpeed; }
  void RegisterAutomation();
  bool drawn_ = true;  // a run without a window never shows the bars, so need not place them
};

}  // namespace vantor::game
