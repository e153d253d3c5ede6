#pragma once
// The player's turret. Placeholder until the gun is built: it holds the firing
// switch and the calls the match director makes.
#include "engine/core/Component.h"

namespace vantor::game {

class VantorCarGunController : public Component {
 public:
  bool ShootingEnabled = false;
  float detectionRadiusUp = 0.0f;
  float shootIntervalUp = 100.0f;
  float DamageScale = 1.0f;

  void GunInit() {}
  void CheckForGunLevelUp(int) {}
};

}  // namespace vantor::game
