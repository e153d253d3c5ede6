#pragma once
// Turns stick input into motion. Placeholder until the drive is built: it holds
// the switches and references the match director sets and the calls it makes.
#include "engine/core/Component.h"

namespace vantor {
class Rigidbody;
}

namespace vantor::game {

class VantorCustomButtonController;
class ZekVariableJoystick;

class VantorEightDirectionCarController : public Component {
 public:
  bool CarControllingEnabled = false;
  bool CarMovementEnabled = false;
  bool BoostingEnabled = false;
  Rigidbody* carRigidbody = nullptr;
  ZekVariableJoystick* joystick = nullptr;
  VantorCustomButtonController* boostButton = nullptr;
  float horizontalInput = 0.0f, verticalInput = 0.0f;
  bool isBoosting = false;

  void EnableJoystick();
  void StunCar();
  void CarDied();
  void EnableTrailEffects() {}
  void DisableTrailEffects() {}
};

}  // namespace vantor::game
