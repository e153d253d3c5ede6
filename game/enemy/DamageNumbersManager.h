#pragma once
// The four floating-number templates of the match (heal, damage, coin, gem) and
// the look applied to each number spawned from them.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/FloatingNumber.h"

namespace vantor::game {

class DamageNumbersManager : public Component {
 public:
  static inline DamageNumbersManager* instance = nullptr;

  Prefab _HealNumber, _DamageNumber, _CashNumber, _GemNumber;
  FloatingNumberSettings _HealNumberSettings, _DamageNumberSettings, _CashNumberSettings, _GemNumberSettings;

  // Templates are builders, never objects of the scene, so they cannot show by themselves.
  void Awake() override;
  void OnDestroy() override;

  // Spawns a number from `number` showing `value` at `position`, optionally following,
  // and applies `settings` to it.
  static FloatingNumber* Spawn(const Prefab& number, const FloatingNumberSettings& settings, const Vec3& position,
                               float value, Transform* follow = nullptr);
  // A heal or damage number over a car, following it; none without a manager, nor
  // over a car well out of the main camera's sight, where it would rise and fade unseen.
  static FloatingNumber* SpawnOver(Transform& car, float value, bool heal);

 private:
  void RegisterAutomation();
};

}  // namespace vantor::game
