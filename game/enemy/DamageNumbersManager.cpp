#include "game/enemy/DamageNumbersManager.h"

#include "engine/app/Automation.h"
#include "engine/core/World.h"

namespace vantor::game {

void DamageNumbersManager::Awake() {
  instance = this;
  RegisterAutomation();
}

void DamageNumbersManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

FloatingNumber* DamageNumbersManager::Spawn(const Prefab& number, const FloatingNumberSettings& settings,
                                            const Vec3& position, float value, Transform* follow) {
  FloatingNumber* spawned = FloatingNumber::Spawn(number, position, value, follow);
  if (spawned) spawned->ApplySettings(settings);
  return spawned;
}

FloatingNumber* DamageNumbersManager::SpawnOver(Transform& car, float value, bool heal) {
  DamageNumbersManager* numbers = instance;
  if (!numbers) return nullptr;
  return Spawn(heal ? numbers->_HealNumber : numbers->_DamageNumber,
               heal ? numbers->_HealNumberSettings : numbers->_DamageNumberSettings, car.position() + Vec3(0, 3, 0),
               value, &car);
}

void DamageNumbersManager::RegisterAutomation() {
  Automation::RegisterField("DamageNumbersManager", "liveNumbers", this, [this] {
    return std::to_string(world().FindObjectsOfType<FloatingNumber>().size());
  });
}

}  // namespace vantor::game
