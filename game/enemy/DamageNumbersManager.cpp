/*
 * Creates floating numbers above cars on behalf of callers that hold no manager: SpawnOver finds
 * the current one through the static instance, picks the heal or damage prefab with its settings,
 * and hands both to Spawn. A null result is normal when there is no manager or the spot is out of
 * view.
 */
#include "game/enemy/DamageNumbersManager.h"

#include "engine/app/Automation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace vantor::game {

void DamageNumbersManager::Awake() {
  instance = this;
  RegisterAutomation();
}

void DamageNumbersManager::OnDestroy() {
  // Clears the pointer only if it is still this object, so a manager that has since taken over
  // stays registered.
  if (instance == this) instance = nullptr;
}

FloatingNumber* DamageNumbersManager::Spawn(const Prefab& number, const FloatingNumberSettings& settings,
                                            const Vec3& position, float value, Transform* follow) {
  FloatingNumber* spawned = FloatingNumber::Spawn(number, position, value, follow);
  if (spawned) spawned->ApplySettings(settings);
  return spawned;
}

namespace {

// Out of sight by more than a car could drive in a number's short life.
constexpr float kSightMargin = 0.25f;

bool OutOfSight(const Vec3& at) {
  const Camera* cam = Camera::main();
  // Without a main camera nothing counts as hidden, so the number is still spawned.
  if (!cam) return false;
  const Vec3 v = cam->WorldToViewportPoint(at);
  // The view spans 0 to 1, so x or y from -0.25 to 1.25 passes; z at or below 0 lies behind the
  // camera.
  return v.z <= 0.0f || v.x < -kSightMargin || v.x > 1.0f + kSightMargin || v.y < -kSightMargin ||
         v.y > 1.0f + kSightMargin;
}

}  // namespace

FloatingNumber* DamageNumbersManager::SpawnOver(Transform& car, float value, bool heal) {
  DamageNumbersManager* numbers = instance;
  if (!numbers) return nullptr;
  const Vec3 at = car.position() + Vec3(0, 3, 0);
  if (OutOfSight(at)) return nullptr;
  return Spawn(heal ? numbers->_HealNumber : numbers->_DamageNumber,
               heal ? numbers->_HealNumberSettings : numbers->_DamageNumberSettings, at, value, &car);
}

void DamageNumbersManager::RegisterAutomation() {
  Automation::RegisterField("DamageNumbersManager", "liveNumbers", this, [this] {
    return std::to_string(world().FindObjectsOfType<FloatingNumber>().size());
  });
}

}  // namespace vantor::game
