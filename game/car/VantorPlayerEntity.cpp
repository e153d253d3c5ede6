/*
 * Runs the health, armour and power-up state of the player's car. Enemy bullets arrive through
 * OnCollisionEnter and go on to TakeDamage, which calls Die when health runs out; Die offers a
 * revive the first time and later goes straight to NoRevive, which deactivates the object.
 * Pick-ups from OnTriggerEnter and from the PickUp operation meet in TakePickUp. The timed ones
 * share skillTime and skillBar, so only one may run at a time; Update counts it down and calls the
 * matching Disable method.
 */
#include "game/car/VantorPlayerEntity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/car/AimRing.h"
#include "game/car/BulletController.h"
#include "game/car/CamShake.h"
#include "game/car/Shield.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/director/CollectableController.h"
#include "game/director/MasterSoundManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/director/VolumeController.h"
#include "game/enemy/DamageNumbersManager.h"

namespace vantor::game {
namespace {

// A car whose maximum is 0 shows an empty bar, never a NaN one.
float Ratio(float current, float maximum) {
  const float r = maximum > 0.0f ? current / maximum : 0.0f;
  // The clamp shows health below zero as an empty bar, and a current value that is NaN or infinite
  // gives 0 too.
  return std::isfinite(r) ? math::Clamp01(r) : 0.0f;
}

void Play(AudioSource* sound) {
  if (sound) sound->Play();
}

void SetFill(Image* bar, float fill) {
  if (bar) bar->fillAmount = fill;
}


}  // namespace

void VantorPlayerEntity::Awake() {
  RegisterOperations();
  RegisterAutomation();
}

void VantorPlayerEntity::RegisterOperations() {
  RegisterOperation("EnableDieCollision", [this] { EnableDieCollision(); });
  RegisterOperation<float>("TakeDamage", [this](float damage) { TakeDamage(damage); });
  RegisterOperation<std::string>("PickUp", [this](const std::string& tag) {
    static const std::string kinds[] = {"Health", "Shield", "AttackSpeed", "AttackRange", "AttackDamage"};
    // TakePickUp answers false both for an unknown tag and for a pick-up the car refuses, so a
    // wrong tag is singled out here. With no object passed, the usual rules on being alive and on
    // running power-ups still apply.
    if (std::find(std::begin(kinds), std::end(kinds), tag) == std::end(kinds))
      throw std::invalid_argument("no pick-up of kind \"" + tag + "\"");
    TakePickUp(tag, nullptr);
  });
  RegisterOperation<bool>("Die", [this](bool returnCustomize) { Die(returnCustomize); });
  RegisterOperation("Revive", [this] { Revive(); });
  RegisterOperation("NoRevive", [this] { NoRevive(); });
}

void VantorPlayerEntity::RegisterAutomation() {
  const std::string cls = "VantorPlayerEntity";
  // The getter keeps a copy of the member's address, so it reads the current value at each query
  // and does not depend on this local lambda after the method returns.
  auto number = [&](const char* name, const float* value) {
    Automation::RegisterField(cls, name, this, [value] { return Automation::FormatFloat(*value); });
  };
  auto flag = [&](const char* name, const bool* value) {
    Automation::RegisterField(cls, name, this, [value] { return Automation::FormatBool(*value); });
  };
  number("currentHealth", &currentHealth);
  number("currentArmor", &currentArmor);
  number("maxHealth", &maxHealth);
  number("maxArmor", &maxArmor);
  number("skillTime", &skillTime);
  flag("PlayerIsAlive", &PlayerIsAlive);
  flag("isInvincible", &isInvincible);
  flag("dieCollisionEnabled", &dieCollisionEnabled);
  Automation::RegisterField(cls, "dieCount", this, [this] { return std::to_string(dieCount); });
  Automation::RegisterField(cls, "powerUp", this, [this] { return std::string(activePowerUp()); });
  // Takes the address of the bar pointer, not the bar, so a bar assigned after Awake is still
  // found; with no bar the field reads "none".
  auto fill = [&](const char* name, Image* const* bar) {
    Automation::RegisterField(cls, name, this, [bar] { return *bar ? Automation::FormatFloat((*bar)->fillAmount) : "none"; });
  };
  fill("healthFill", &healthBar);
  fill("armorFill", &armorBar);
  fill("skillFill", &skillBar);
}

// The order decides only if several flags are set. TakePickUp refuses a second timed power-up, and
// Die clears the old ones before a revive raises its shield.
const char* VantorPlayerEntity::activePowerUp() const {
  if (isInvincible) return "Shield";
  if (isAttacRange) return "AttackRange";
  if (isAttacDamage) return "AttackDamage";
  if (isAttacSpeed) return "AttackSpeed";
  return "none";
}

void VantorPlayerEntity::Update() {
  if (!PlayerIsAlive) return;
  SetCanvasAndBars();
  // Armour starts to regrow after armorRegenerationTime seconds without a hit. The check for a
  // running routine matters: a second one would add its own share each frame and double the rate.
  if (Time::time - lastHitTime >= armorRegenerationTime && !IsRoutineRunning(armorRegenerationCoroutine) &&
      currentArmor < 100.0f && currentArmor < maxArmor)
    armorRegenerationCoroutine = StartRoutine(ArmorRegeneration());
  CountDown(isInvincible, 3.0f, &VantorPlayerEntity::DisableInvincible);
  CountDown(isAttacRange, 10.0f, &VantorPlayerEntity::DisableAttacRange);
  CountDown(isAttacDamage, 10.0f, &VantorPlayerEntity::DisableAttacDamage);
  CountDown(isAttacSpeed, 10.0f, &VantorPlayerEntity::DisableAttacSpeed);
}

// Ticks the shared skillTime for one power-up; two active flags would drain it twice per frame.
// `full` only scales the bar: an attack power-up with 6 s of its 10 left shows 0.6. When time
// drops below zero, `end` clears the flag, which stops further calls from getting past the first
// test.
void VantorPlayerEntity::CountDown(bool active, float full, void (VantorPlayerEntity::*end)()) {
  if (!active) return;
  skillTime -= Time::deltaTime;
  SetFill(skillBar, math::Clamp01(skillTime / full));
  if (skillTime < 0.0f) {
    skillTime = 0.0f;
    SetFill(skillBar, 0.0f);
    (this->*end)();
  }
}

void VantorPlayerEntity::SetCanvasAndBars() {
  // Copies the position alone and leaves the canvas's rotation as it is.
  if (playerCarEntityCanvas && wantedCanvasPosition)
    playerCarEntityCanvas->transform().SetPosition(wantedCanvasPosition->position());
  SetFill(healthBar, Ratio(currentHealth, maxHealth));
  SetFill(armorBar, Ratio(currentArmor, maxArmor));
}

Routine VantorPlayerEntity::ArmorRegeneration() {
  if (!PlayerIsAlive) co_await NextFrame();
  while (currentArmor < maxArmor) {
    // At the default rate of 100 per second, 50 missing points return in about half a second; the
    // minimum stops the last step from overshooting maxArmor.
    currentArmor = std::min(currentArmor + armorRegenerationRate * Time::deltaTime, maxArmor);
    co_await NextFrame();
  }
  armorRegenerationCoroutine = {};
}

// Armour absorbs damage first and health takes the rest. The effect is placed with impactPoint and
// impactNormal, which OnCollisionEnter fills just before; a call through the TakeDamage operation
// uses the values of the last bullet.
void VantorPlayerEntity::TakeDamage(float damage) {
  if (!PlayerIsAlive || isInvincible) return;
  Play(takeDamageSound);
  if (takeDamageEffect) {
    takeDamageEffect->transform().SetPositionAndRotation(impactPoint, math::LookRotation(impactNormal));
    takeDamageEffect->Play();
    if (VolumeController::instance) VolumeController::instance->Shake(1.0f, 0.25f);
  }
  lastHitTime = Time::time;
  // A hit ends regrowth in progress; with lastHitTime renewed, Update waits out the full delay
  // before starting it again.
  StopRoutine(armorRegenerationCoroutine);
  if (currentArmor > 0.0f) {
    currentArmor -= damage;
    if (currentArmor < 0.0f) {
      // currentArmor is negative here and holds the damage left over: 20 armour hit for 50 becomes
      // -30, so health loses 30 and armour is set back to 0.
      currentHealth += currentArmor;
      currentArmor = 0.0f;
    }
  } else {
    currentHealth -= damage;
    if (VolumeController::instance) VolumeController::instance->HealtEffect(Ratio(currentHealth, maxHealth));
  }
  if (currentHealth <= 0.0f) {
    if (MasterManager::Instance && MasterManager::Instance->inGamePauseButton)
      MasterManager::Instance->inGamePauseButton->SetActive(false);
    Die(false);
    if (VolumeController::instance) VolumeController::instance->DieEffect();
  }
}

void VantorPlayerEntity::SetControls(bool on) {
  if (!carController) return;
  if (carController->joystick) carController->joystick->isControl = on;
  if (carController->boostButton) carController->boostButton->isControl = on;
  carController->CarControllingEnabled = on;
}

void VantorPlayerEntity::Die(bool returnCustomize) {
  // Makes a repeated call harmless to the count: a further Die on a car already down neither
  // raises dieCount nor offers a second revive.
  if (!PlayerIsAlive) return;
  // Has to come before the branches below, because NoRevive returns at once while the car still
  // counts as alive.
  PlayerIsAlive = false;
  // The bubble and its collider close together, and the power-up bar empties.
  if (shieldGameObject) shieldGameObject->CloseAtOnce();
  isInvincible = false;
  skillTime = 0.0f;
  SetFill(skillBar, 0.0f);
  SetControls(false);
  if (cargunController) cargunController->ShootingEnabled = false;
  // These run whether or not the power-up was active, putting the gun, ring, outline and field of
  // view back to their resting state before a possible revive.
  DisableAttacSpeed();
  DisableAttacDamage();
  DisableAttacRange();
  DisablePlayerCarEntityCanvas();
  if (MasterManager::Instance) MasterManager::Instance->countTime = false;
  // With returnCustomize the car is shut down without a revive offer and without reporting the
  // death through NoRevive.
  if (returnCustomize) return;
  // The first destruction finds 0 and raises it to 1. Revive leaves it there, so the next one
  // takes the other branch.
  if (dieCount <= 0) {
    ++dieCount;
    OfferRevive();
  } else {
    NoRevive();
  }
}

// The first destruction of a match offers the revive; without the pop-up it is declined.
void VantorPlayerEntity::OfferRevive() {
  if (RevivePopUpController::Instance) RevivePopUpController::Instance->EnablePopUp();
  else NoRevive();
}

// Only a car that is down but still in the scene (the offer is open) comes back.
void VantorPlayerEntity::Revive() {
  if (PlayerIsAlive || !gameObject().activeInHierarchy()) return;
  currentHealth = maxHealth;
  currentArmor = maxArmor;
  EnablePlayerCarEntityCanvas();
  if (MasterSoundManager::Instance) MasterSoundManager::Instance->EnableInGameEffects();
  if (VolumeController::instance) VolumeController::instance->NormalEffect();
  PlayerIsAlive = true;
  SetControls(true);
  if (cargunController) cargunController->ShootingEnabled = true;
  if (MasterManager::Instance) MasterManager::Instance->countTime = true;
  // The revive's shield comes from no pick-up: the arena's count of shields stays true.
  RaiseShield();
}

void VantorPlayerEntity::NoRevive() {
  // The object is deactivated below, so a second call stops here and a later Revive is refused by
  // the same test.
  if (PlayerIsAlive || !gameObject().activeInHierarchy()) return;
  if (MasterManager::Instance) MasterManager::Instance->PlayerIsDead(false);
  gameObject().SetActive(false);
  if (MasterSoundManager::Instance) MasterSoundManager::Instance->DisableInGameEffects();
}

void VantorPlayerEntity::EnablePlayerCarEntityCanvas() {
  if (playerCarEntityCanvas) playerCarEntityCanvas->gameObject().SetActive(true);
  // Until this fires, bullets and pick-ups are ignored on a car whose dieCollisionEnabled is still
  // false.
  Invoke("EnableDieCollision", 0.5f);
}

void VantorPlayerEntity::DisablePlayerCarEntityCanvas() {
  if (playerCarEntityCanvas) playerCarEntityCanvas->gameObject().SetActive(false);
}

void VantorPlayerEntity::EnableDieCollision() { dieCollisionEnabled = true; }

void VantorPlayerEntity::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!dieCollisionEnabled || !other || other->tag != "EnemyBullet") return;
  // Done before the shield and life checks, so a bullet is handed to TakeBullet even when the car
  // is shielded or already down.
  const BulletHit hit = TakeBullet(collision, transform());
  if (isInvincible) {
    if (shieldGameObject) shieldGameObject->HitShield(collision);
  } else if (PlayerIsAlive) {
    // Must be stored before TakeDamage, which reads both to place and turn its effect.
    impactPoint = hit.point;
    impactNormal = hit.normal;
    TakeDamage(hit.damage);
    DamageNumbersManager::SpawnOver(transform(), hit.damage, false);
  }
}

void VantorPlayerEntity::OnTriggerEnter(Collider& other) {
  // A car that is down (also while the revive is offered) leaves pick-ups lying.
  if (!dieCollisionEnabled || !PlayerIsAlive) return;
  TakePickUp(other.gameObject().tag, &other.gameObject());
}

bool VantorPlayerEntity::TakePickUp(std::string_view tag, GameObject* pickUp) {
  if (!PlayerIsAlive) return false;
  const bool health = tag == "Health";
  const bool timed = tag == "Shield" || tag == "AttackSpeed" || tag == "AttackRange" || tag == "AttackDamage";
  // Health is accepted at any time, even at full health. A timed pick-up is refused while another
  // runs, and the refusal comes before TakeCollectable so that the object stays for later.
  if (!health && !(timed && !powerUpActive())) return false;
  // Another car may have taken it in this very step.
  if (pickUp && !TakeCollectable(*pickUp)) return false;
  if (health) {
    HealthPicked();
    DamageNumbersManager::SpawnOver(transform(), 50.0f, true);
  } else if (tag == "Shield") {
    ShieldPicked();
  } else if (tag == "AttackSpeed") {
    // The three attack flags are set here and not in the Attach methods; calling one of those
    // directly would apply the effect with no countdown to end it.
    isAttacSpeed = true;
    AttachSpeedPicked();
  } else if (tag == "AttackRange") {
    isAttacRange = true;
    AttachRangePicked();
  } else {
    isAttacDamage = true;
    AttachDamagePicked();
  }
  return true;
}

// Overwrites the shared timer and bar, so the power-up's flag must be set as well for Update to
// count this time down.
void VantorPlayerEntity::StartSkill(const Color& color, float time) {
  if (skillBar) {
    skillBar->fillAmount = 1.0f;
    skillBar->color = color;
  }
  skillTime = time;
}

void VantorPlayerEntity::HealthPicked() {
  Play(healthPickUpSound);
  if (MasterManager::Instance) --MasterManager::Instance->createdHealths;
  if (healthPickUpEffect) healthPickUpEffect->Play();
  // Capped at the maximum: 80 of 100 becomes 100, not 130.
  currentHealth = std::min(currentHealth + 50.0f, maxHealth);
}

void VantorPlayerEntity::ShieldPicked() {
  if (MasterManager::Instance) --MasterManager::Instance->createdShields;
  RaiseShield();
}

void VantorPlayerEntity::RaiseShield() {
  Play(shieldPickUpSound);
  if (shieldGameObject) shieldGameObject->OpenCloseShield(true);
  isInvincible = true;
  StartSkill(CollectableColor("Shield"), 5.0f);
}

void VantorPlayerEntity::AttachSpeedPicked() {
  Play(attackSpeedPickUpSound);
  if (MasterManager::Instance) --MasterManager::Instance->createdAttackSpeed;
  // 100 is the resting value, put back by DisableAttacSpeed.
  if (cargunController) cargunController->shootIntervalUp = 50.0f;
  if (attackSpeedEffect) attackSpeedEffect->SetActive(true);
  StartSkill(CollectableColor("AttackSpeed"), 10.0f);
}

void VantorPlayerEntity::AttachRangePicked() {
  Play(attackRangePickUpSound);
  if (MasterManager::Instance) --MasterManager::Instance->createdAttackRange;
  // DisableAttacRange undoes this, the hidden ring and the wider view, so a change to one method
  // needs its counterpart in the other.
  if (cargunController) cargunController->detectionRadiusUp = 50.0f;
  if (aimring) aimring->gameObject().SetActive(false);
  if (attackRangeEffect) attackRangeEffect->SetActive(true);
  if (CamShake::instance) CamShake::instance->Fov80();
  StartSkill(CollectableColor("AttackRange"), 10.0f);
}

void VantorPlayerEntity::AttachDamagePicked() {
  Play(attackDamagePickUpSound);
  if (MasterManager::Instance) --MasterManager::Instance->createdAttackDamage;
  // The scale and the outline go together; DisableAttacDamage returns them to 1 and 0.
  if (cargunController) cargunController->DamageScale = 2.0f;
  if (carMaterial) carMaterial->SetFloat("_Outline", 1.0f);
  StartSkill(CollectableColor("AttackDamage"), 10.0f);
}

void VantorPlayerEntity::DisableInvincible() {
  if (shieldGameObject) shieldGameObject->OpenCloseShield(false);
  SetFill(skillBar, 0.0f);
  isInvincible = false;
}

void VantorPlayerEntity::DisableAttacSpeed() {
  SetFill(skillBar, 0.0f);
  if (cargunController) cargunController->shootIntervalUp = 100.0f;
  if (attackSpeedEffect) attackSpeedEffect->SetActive(false);
  isAttacSpeed = false;
}

void VantorPlayerEntity::DisableAttacRange() {
  SetFill(skillBar, 0.0f);
  if (cargunController) cargunController->detectionRadiusUp = 0.0f;
  // Die also comes here without a range power-up, so this must hold for a ring that was never
  // hidden.
  if (aimring) {
    aimring->RadiusUp = 0.0f;
    aimring->gameObject().SetActive(true);
  }
  if (attackRangeEffect) attackRangeEffect->SetActive(false);
  if (CamShake::instance) CamShake::instance->Fov70();
  isAttacRange = false;
}

void VantorPlayerEntity::DisableAttacDamage() {
  SetFill(skillBar, 0.0f);
  if (cargunController) cargunController->DamageScale = 1.0f;
  if (carMaterial) carMaterial->SetFloat("_Outline", 0.0f);
  isAttacDamage = false;
}

}  // namespace vantor::game
