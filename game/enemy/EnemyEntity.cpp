/*
 * Runs the body of one enemy car. Awake fills health and armour and hangs the bars over it, Start
 * writes the nick, and Update redraws the bars, starts the armour regrowth and counts down the
 * running power-up. Physics drives the rest: FixedUpdate scans for power-ups, and a bullet's
 * collision goes through Hit to TakeDamage and, at zero health, to Die. The four timed power-ups
 * share one timer and one strip, which works because FixedUpdate refuses a second while one runs.
 */
#include "game/enemy/EnemyEntity.h"

#include <algorithm>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/BulletController.h"
#include "game/car/Shield.h"
#include "game/director/CollectableController.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/enemy/DamageNumbersManager.h"
#include "game/enemy/EnemyCarEntityCanvas.h"
#include "game/enemy/EnemyGunController.h"
#include "game/enemy/EnemyVehicle.h"

namespace vantor::game {
namespace {

// Eases in and out between 0 and 1: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5. The clamp
// lets callers pass a time that ran past its duration in the last frame.
float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// One power-up fewer in the arena; never below zero.
void CountDown(int MasterManager::*counter) {
  // The caller picks the counter through a pointer to member, so one function serves the health
  // packs and the four timed kinds. Without a director nothing is counted.
  if (auto* director = MasterManager::Instance) director->*counter = std::max(0, director->*counter - 1);
}

// The four timed power-ups share one strip, so its colour is what tells the player which of them
// is running.
const Color kShieldColor{0, 1, 1, 1};
const Color kAttackSpeedColor{1, 0.92156863f, 0.015686275f, 1};
const Color kAttackRangeColor{1, 0, 1, 1};
const Color kAttackDamageColor{1, 0, 0, 1};

}  // namespace

void EnemyEntity::Awake() {
  // In place from creation: the physics-step scan and an early hit need them.
  currentHealth = maxHealth;
  currentArmor = maxArmor;
  SetEntityBar();
  RegisterAutomation();
}

void EnemyEntity::RegisterAutomation() {
  const std::string cls = "EnemyEntity";
  // The lambdas read the fields when asked, so the reader gets the current value and not the one
  // from creation.
  Automation::RegisterField(cls, "currentHealth", this, [this] { return Automation::FormatFloat(currentHealth); });
  Automation::RegisterField(cls, "currentArmor", this, [this] { return Automation::FormatFloat(currentArmor); });
}

// The bar is made only while none is held, so a later call reuses it, but health and armour go
// back to their maximum each time.
void EnemyEntity::SetEntityBar() {
  if (EntityCanvasPrefap && !enemyCarEntityCanvasMono) {
    GameObject* bar = Instantiate(EntityCanvasPrefap, &transform());
    enemyCarEntityCanvasMono = bar->GetComponent<EnemyCarEntityCanvas>();
    enemyCarEntityCanvasRect = enemyCarEntityCanvasMono ? enemyCarEntityCanvasMono->rectTransform : nullptr;
  }
  currentHealth = maxHealth;
  currentArmor = maxArmor;
  if (!enemyCarEntityCanvasMono) return;
  enemyCarEntityCanvasMono->HealthBar->fillAmount = currentHealth / maxHealth;
  // A car without armour has maxArmor 0: the test avoids dividing by it and shows an empty bar.
  enemyCarEntityCanvasMono->ArmorBar->fillAmount = maxArmor > 0 ? currentArmor / maxArmor : 0.0f;
  if (enemyCarEntityCanvasMono->nickText) enemyCarEntityCanvasMono->nickText->text = nickName;
}

// The nick arrives after creation, before the first frame.
void EnemyEntity::Start() {
  drawn_ = !RenderSystem::Of(world()).neverDrawn();
  if (enemyCarEntityCanvasMono && enemyCarEntityCanvasMono->nickText)
    enemyCarEntityCanvasMono->nickText->text = nickName;
}

// Without the anchor object neither the place nor the fill of the bars is refreshed.
void EnemyEntity::SetCanvasAndBars() {
  if (!wantedCanvasPosition) return;
  // Set first, because the anchor's world position is read just below to place the bars.
  wantedCanvasPosition->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  if (!enemyCarEntityCanvasMono) return;
  if (drawn_) {
    // The bars are a child of the car and would turn with it; a world rotation written again every
    // frame holds them at one angle.
    static const Quat kFacingTheCamera = math::Euler(40, 0, 0);
    enemyCarEntityCanvasRect->transform().SetPositionAndRotation(wantedCanvasPosition->transform().position(),
                                                                 kFacingTheCamera);
  }
  enemyCarEntityCanvasMono->HealthBar->fillAmount = currentHealth / maxHealth;
  enemyCarEntityCanvasMono->ArmorBar->fillAmount = maxArmor > 0 ? currentArmor / maxArmor : 0.0f;
}

void EnemyEntity::Update() {
  if (!EnemyIsAlive) return;
  SetCanvasAndBars();
  // Regrowth waits until the last hit lies armorRegenerationTime back. The routine check keeps a
  // second one from running beside the first and doubling the rate.
  if (currentArmor < 100.0f && Time::time - lastHitTime >= armorRegenerationTime &&
      !IsRoutineRunning(armorRegenerationCoroutine))
    armorRegenerationCoroutine = StartRoutine(RegenerateArmor());
  // Only one flag is up at a time, so only one of these calls takes time off the shared skillTime.
  TickSkill(isShield, kShieldSeconds, &EnemyEntity::DisableShild);
  TickSkill(isAttackRange, kSkillSeconds, &EnemyEntity::DisableAttackRange);
  TickSkill(isAttackDamage, kSkillSeconds, &EnemyEntity::DisableAttackDamage);
  TickSkill(isAttackSpeed, kSkillSeconds, &EnemyEntity::DisableAttackSpeed);
}

// The full length in seconds only scales the strip: 4 seconds left of 10 draw it at 0.4. At zero
// the expire method undoes the effect and clears the flag, which ends the ticking.
void EnemyEntity::TickSkill(bool active, float seconds, void (EnemyEntity::*expire)()) {
  if (!active) return;
  skillTime -= Time::deltaTime;
  Image* strip = enemyCarEntityCanvasMono ? enemyCarEntityCanvasMono->SkillBar : nullptr;
  if (strip) strip->fillAmount = skillTime / seconds;
  if (skillTime <= 0.0f) {
    skillTime = 0.0f;
    if (strip) strip->fillAmount = 0.0f;
    (this->*expire)();
  }
}

void EnemyEntity::FixedUpdate() {
  const Vec3 here = transform().position();
  // The capsule lies along the car: with Height 1 its end centres are 2 units apart, and the
  // radius adds about 0.54 at each end.
  const Vec3 along = transform().forward() * Height;
  const int n = Physics::OverlapCapsuleNonAlloc(here + along + ofset, here - along + ofset, kPickUpRadius, cols, mask,
                                                QueryTriggerInteraction::Collide);
  for (int i = 0; i < n; ++i) {
    Collider* c = cols[static_cast<size_t>(i)];
    // A power-up already taken in this step (by this car or another) is switched off.
    if (!c->isTrigger() || !c->gameObject().activeInHierarchy()) continue;
    GameObject& pickUp = c->gameObject();
    const std::string& tag = pickUp.tag;
    const bool timed = tag == "Shield" || tag == "AttackSpeed" || tag == "AttackRange" || tag == "AttackDamage";
    // A health pack is taken even at full health; a timed power-up is left lying while another one
    // runs.
    if (tag != "Health" && (!timed || AnyPowerUp())) continue;
    // Taken at once, switched off: no other car and no later step can take it too.
    if (!TakeCollectable(pickUp)) continue;
    if (tag == "Health") {
      HealthPicked();
      continue;
    }
    if (tag == "Shield") ShieldPicked();
    else if (tag == "AttackSpeed") AttackSpeedPicked();
    else if (tag == "AttackRange") AttackRangePicked();
    else AttackDamagePicked();
    // The flag just set would refuse another timed one, so the scan ends. Whatever else is in the
    // list waits for a later step.
    break;
  }
}

void EnemyEntity::StartSkill(float seconds, const Color& color) {
  skillTime = seconds;
  if (Image* strip = enemyCarEntityCanvasMono ? enemyCarEntityCanvasMono->SkillBar : nullptr) {
    strip->fillAmount = 1.0f;
    strip->color = color;
  }
}

void EnemyEntity::HealthPicked() {
  CountDown(&MasterManager::createdHealths);
  if (healthPickUpEffect) healthPickUpEffect->Play();
  // Capped at the maximum: 70 + 50 gives 100. The number shown over the car is 50 whatever was
  // really gained.
  currentHealth = std::min(currentHealth + kHealthPickUp, maxHealth);
  DamageNumbersManager::SpawnOver(transform(), kHealthPickUp, true);
}

void EnemyEntity::ShieldPicked() {
  CountDown(&MasterManager::createdShields);
  if (shieldEffectGameObject) shieldEffectGameObject->OpenCloseShield(true);
  // While this is set, Hit returns early, so bullets cost neither armour nor health.
  isShield = true;
  StartSkill(kShieldSeconds, kShieldColor);
}

void EnemyEntity::AttackSpeedPicked() {
  CountDown(&MasterManager::createdAttackSpeed);
  if (AttackSpeedEffect) AttackSpeedEffect->SetActive(true);
  isAttackSpeed = true;
  // A percentage of the gun's interval: at 50 a gun that fires every second fires every half
  // second.
  if (enemyGunController) enemyGunController->shootIntervalUp = 50.0f;
  StartSkill(kSkillSeconds, kAttackSpeedColor);
}

void EnemyEntity::AttackRangePicked() {
  CountDown(&MasterManager::createdAttackRange);
  if (AttackRangeEffect) AttackRangeEffect->SetActive(true);
  isAttackRange = true;
  // A percentage added to the detection radius: 1.5 becomes 1.5 * 1.5 = 2.25.
  if (enemyVehicleController) enemyVehicleController->detectionRadiusUp = 50.0f;
  StartSkill(kSkillSeconds, kAttackRangeColor);
}

void EnemyEntity::AttackDamagePicked() {
  CountDown(&MasterManager::createdAttackDamage);
  // The lasting outline of the power-up is a material value of its own; the short flash of a hit
  // writes _DamageOutline instead, so neither overwrites the other.
  if (renderer) renderer->material().SetFloat("_Outline", 1.0f);
  isAttackDamage = true;
  // Shoot applies the scale as each bullet is made, so shots already in flight keep the damage
  // they left with.
  if (enemyGunController) enemyGunController->DamageScale = 2.0f;
  StartSkill(kSkillSeconds, kAttackDamageColor);
}

void EnemyEntity::DisableShild() {
  if (shieldEffectGameObject) shieldEffectGameObject->OpenCloseShield(false);
  isShield = false;
}

void EnemyEntity::DisableAttackSpeed() {
  if (AttackSpeedEffect) AttackSpeedEffect->SetActive(false);
  isAttackSpeed = false;
  // The neutral value is 100, as the interval is multiplied by it; 0 would let the gun fire every
  // frame.
  if (enemyGunController) enemyGunController->shootIntervalUp = 100.0f;
}

void EnemyEntity::DisableAttackRange() {
  if (AttackRangeEffect) AttackRangeEffect->SetActive(false);
  isAttackRange = false;
  // The neutral value here is 0, as this percentage is added to the radius.
  if (enemyVehicleController) enemyVehicleController->detectionRadiusUp = 0.0f;
}

void EnemyEntity::DisableAttackDamage() {
  if (renderer) renderer->material().SetFloat("_Outline", 0.0f);
  isAttackDamage = false;
  if (enemyGunController) enemyGunController->DamageScale = 1.0f;
}

void EnemyEntity::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (isDie || !other) return;
  const bool fromEnemy = other->tag == "EnemyBullet";
  if (!fromEnemy && other->tag != "PlayerBullet") return;
  // The bullet is taken before the shield is looked at, since only Hit checks isShield.
  const BulletHit hit = TakeBullet(collision, transform());
  Hit(!fromEnemy, hit.damage, hit.point, hit.normal);
}

// A shielded hit changes nothing at all: it does not even restart the pause before armour regrows.
void EnemyEntity::Hit(bool fromPlayer, float damage, const Vec3& point, const Vec3& normal) {
  if (isDie || isShield) return;
  // Must be set before TakeDamage, which reads it to decide on the kill reward and reads the point
  // and normal to place the effect.
  takingDamageFromPlayer = fromPlayer;
  impactPoint = point;
  impactNormal = normal;
  // Ends an earlier flash and the regrowth. It has to come before TakeDamage: if the hit kills,
  // Die starts the shrinking routine, and stopping that would leave the car undestroyed.
  StopAllRoutines();
  armorRegenerationCoroutine = {};
  StartRoutine(DoCarColorDamageOutline(renderer, 1.0f, 0.1f, 0.0f, nullptr));
  TakeDamage(damage);
  DamageNumbersManager::SpawnOver(transform(), damage, false);
}

// Armour takes the damage first and passes on what it cannot hold: with 30 armour and 100 health,
// a hit of 50 brings armour to -20, so health drops to 80 and armour is set to 0.
void EnemyEntity::TakeDamage(float damage) {
  if (takeDamageSound) takeDamageSound->Play();
  if (takeDamageEffect) {
    takeDamageEffect->transform().SetPositionAndRotation(impactPoint, math::LookRotation(impactNormal));
    takeDamageEffect->Play();
  }
  lastHitTime = Time::time;
  // Hit has already stopped the regrowth; this covers a direct call.
  StopRoutine(armorRegenerationCoroutine);
  if (currentArmor > 0.0f) {
    currentArmor -= damage;
    if (currentArmor < 0.0f) {
      currentHealth += currentArmor;
      currentArmor = 0.0f;
    }
  } else {
    currentHealth -= damage;
  }
  if (currentHealth <= 0.0f && !isDie) {
    // Only a kill by the player counts and pays; a car shot by another enemy dies without reward.
    if (takingDamageFromPlayer) {
      if (MasterManager::Instance) MasterManager::Instance->PlayerKilledNPC();
      if (MasterPlayerManager::Instance) MasterPlayerManager::Instance->EnemyDieCashEffect(transform().position());
    }
    Die();
  }
}

void EnemyEntity::Die() {
  // Set first, so that further bullets are ignored while the car is still shrinking.
  isDie = true;
  if (enemyVehicleController) {
    enemyVehicleController->EnemyEnabled = false;
    // Its leaderboard row goes below: a fake kill after this would write to a missing row.
    enemyVehicleController->CancelInvoke("AddToKilledEnemyCount");
  }
  if (enemyGunController) enemyGunController->ShootingEnabled = false;
  MasterManager* director = MasterManager::Instance;
  if (director) director->DeleteEnemyRecord(&gameObject());
  if (director) director->UpdatePlayersLeaderboardElement();
  // The car is destroyed only when the shrinking ends, so the lines below can still use its
  // components.
  StartRoutine(ChangeScaleAndDestroy(Vec3(0.0f), 0.25f));
  if (dieEffect) {
    dieEffect->transform().SetParent(nullptr);
    dieEffect->gameObject().SetActive(true);
    dieEffect->Play();
    // Detached from the car, it would outlive it: it ends itself once played.
    Destroy(&dieEffect->gameObject(), dieEffect->main.duration + dieEffect->main.startLifetime.max);
  }
  if (dieSound) dieSound->Play();
  LeaderboardElement* row = enemyVehicleController ? enemyVehicleController->leaderboardElement.get() : nullptr;
  if (director && row) {
    auto& rows = director->createdLeaderboardElements;
    // The row leaves the director's list before it is destroyed, so the sort at the end does not
    // meet a dead row.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [row](const auto& r) { return r.get() == row; }), rows.end());
    Destroy(&row->gameObject());
  }
  if (director) director->SortItemsDescending();
}

Routine EnemyEntity::ChangeScaleAndDestroy(Vec3 target, float duration) {
  const Vec3 initial = transform().localScale();
  float t = 0.0f;
  while (t < duration) {
    t += Time::deltaTime;
    transform().SetLocalScale(initial + (target - initial) * SmoothStep(t / duration));
    co_await NextFrame();
  }
  // The last step is written exactly, whatever the frame times were, before the car goes.
  transform().SetLocalScale(target);
  Destroy(&gameObject());
}

// At the default rate of 100 a second, empty armour is full one second after regrowth begins,
// three seconds after the last hit.
Routine EnemyEntity::RegenerateArmor() {
  while (currentArmor < 100.0f) {
    currentArmor = std::min(currentArmor + armorRegenerationRate * Time::deltaTime, maxArmor);
    co_await NextFrame();
  }
  armorRegenerationCoroutine = {};
}

Routine EnemyEntity::DoCarColorDamageOutline(MeshRenderer* _renderer, float targetValue, float duration, float delay,
                                             std::function<void()> OnComplate) {
  if (!_renderer) co_return;
  MaterialPropertyBlock block;
  float s0 = 0.0f;
  co_await Seconds(delay);
  const float a = s0 + 0.5f * targetValue;
  for (float t = 0.0f; t < duration;) {
    t += Time::deltaTime;
    block.SetFloat("_DamageOutline", a + (targetValue - a) * SmoothStep(t / duration));
    _renderer->SetPropertyBlock(block);
    co_await NextFrame();
  }
  block.SetFloat("_DamageOutline", targetValue);
  s0 = targetValue;
  for (float t = 0.0f; t < duration;) {
    t += Time::deltaTime;
    block.SetFloat("_DamageOutline", s0 + (0.0f - s0) * SmoothStep(t / duration));
    _renderer->SetPropertyBlock(block);
    co_await NextFrame();
  }
  block.SetFloat("_DamageOutline", 0.0f);
  // Writes the exact zero, so no faint outline stays behind when the flash has run to its end.
  _renderer->SetPropertyBlock(block);
  if (OnComplate) OnComplate();
}

}  // namespace vantor::game
