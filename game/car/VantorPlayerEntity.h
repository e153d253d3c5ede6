#pragma once
// The life of the player's car: health and regrowing armour with their bars over
// the car, damage from enemy bullets, the five pick-ups and their timed effects,
// invincibility under the shield, and destruction with one revive offer a match.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class AudioSource;
class GameObject;
class Image;
class Material;
class ParticleSystem;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class AimRing;
class Shield;
class VantorCarGunController;
class VantorEightDirectionCarController;

class VantorPlayerEntity : public Component {
 public:
  VantorEightDirectionCarController* carController = nullptr;
  VantorCarGunController* cargunController = nullptr;
  AimRing* aimring = nullptr;
  float maxHealth = 0.0f, maxArmor = 0.0f;
  float currentHealth = 0.0f, currentArmor = 0.0f;
  RectTransform* playerCarEntityCanvas = nullptr;
  Transform* wantedCanvasPosition = nullptr;
  Image* healthBar = nullptr;
  Image* armorBar = nullptr;
  Image* skillBar = nullptr;
  float armorRegenerationTime = 2.0f;
  float armorRegenerationRate = 100.0f;
  float lastHitTime = 0.0f;
  RoutineHandle armorRegenerationCoroutine;
  bool PlayerIsAlive = false;
  float skillTime = 0.0f;
  // The body's own paint instance, so an outline shows on this car only.
  std::shared_ptr<Material> carMaterial;
  AudioSource* takeDamageSound = nullptr;
  ParticleSystem* takeDamageEffect = nullptr;
  int dieCount = 0;
  bool dieCollisionEnabled = false;
  AudioSource* healthPickUpSound = nullptr;
  AudioSource* shieldPickUpSound = nullptr;
  AudioSource* attackSpeedPickUpSound = nullptr;
  AudioSource* attackRangePickUpSound = nullptr;
  AudioSource* attackDamagePickUpSound = nullptr;
  bool isAttacSpeed = false, isAttacRange = false, isAttacDamage = false;
  Vec3 impactPoint{0.0f}, impactNormal{0.0f};
  GameObject* weaponPivotPosition = nullptr;
  ParticleSystem* healthPickUpEffect = nullptr;
  bool isInvincible = false;
  Shield* shieldGameObject = nullptr;
  GameObject* attackSpeedEffect = nullptr;
  GameObject* attackRangeEffect = nullptr;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  void TakeDamage(float damage);
  void Die(bool returnCustomize);
  void Revive();
  void NoRevive();
  void SetCanvasAndBars();
  void EnablePlayerCarEntityCanvas();
  void DisablePlayerCarEntityCanvas();
  void EnableDieCollision();
  void HealthPicked();
  void ShieldPicked();
  void AttachSpeedPicked();
  void AttachRangePicked();
  void AttachDamagePicked();
  void DisableInvincible();
  void DisableAttacSpeed();
  void DisableAttacRange();
  void DisableAttacDamage();

  // Touching a pick-up of this tag ("Health", "Shield", "AttackSpeed", "AttackRange",
  // "AttackDamage"); the pick-up object, when there is one, is removed if taken.
  // Returns whether it was taken.
  bool TakePickUp(std::string_view tag, GameObject* pickUp);
  bool powerUpActive() const { return isInvincible || isAttacRange || isAttacSpeed || isAttacDamage; }
  const char* activePowerUp() const;

 private:
  // The 5 s shield with its sound and bar, from a pick-up or a revive.
  void RaiseShield();
  // The first destruction of a match comes here: the single place where the
  // revive offer takes over.
  void OfferRevive();
  Routine ArmorRegeneration();
  void CountDown(bool active, float full, void (VantorPlayerEntity::*end)());
  void StartSkill(const Color& color, float time);
  void SetControls(bool on);
  void RegisterOperations();
  void RegisterAutomation();
};

}  // namespace vantor::game
