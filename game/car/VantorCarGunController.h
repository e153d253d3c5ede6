#pragma once
// The player's turret. Placeholder until the gun is built: it holds the firing
// switch and the calls the match director makes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor::game {

class VantorCarGunController : public Component {
 public:
  bool ShootingEnabled = false;
  float detectionRadiusUp = 0.0f;
  float shootIntervalUp = 100.0f;
  float DamageScale = 1.0f;

  // Where the current body carries the gun; the turret is mounted there once it exists.
  Ref<GameObject> weaponMount;

  void AdjustWeaponPositions(Transform& pivot) { weaponMount = &pivot.gameObject(); }
  void GunInit() {}
  void CheckForGunLevelUp(int) {}
};

}  // namespace vantor::game
