#pragma once
// What both drives share: the stick and the hold button that read them, and the
// boost gauge. Holding the button ramps a push along the car's nose and drains
// the gauge; an emptied gauge locks the push until it has refilled past a floor.
#include "engine/core/Component.h"

namespace vantor {
class Image;
class Rigidbody;
}  // namespace vantor

namespace vantor::game {

class VantorCustomButtonController;
class ZekVariableJoystick;

class BoostedDrive : public Component {
 public:
  bool CarControllingEnabled = false;
  bool CarMovementEnabled = false;
  bool BoostingEnabled = false;
  Rigidbody* carRigidbody = nullptr;
  ZekVariableJoystick* joystick = nullptr;
  VantorCustomButtonController* boostButton = nullptr;
  float horizontalInput = 0.0f, verticalInput = 0.0f;
  float regenerateSpeed = 7.0f;
  float drainSpeed = 100.0f;
  float boostThreshold = 0.0f;
  float maxBoostStrength = 1000.0f;
  float maxBoost = 100.0f;
  float boostStrength = 0.0f;
  float currentBoost = 0.0f;
  Image* boostButtonImage = nullptr;
  bool isBoosting = false;
  bool disableBoost = false;

  void Start() override;
  void StunCar();

 protected:
  enum class BoostStep { Refilling, Held, Pushing };

  // Reads the stick and whether the held button may boost.
  void ReadControls();
  // The gauge shows out of a fixed 100, whatever the full gauge is.
  void ShowGauge();
  // One step of the gauge and the push, ramping by `rampPerSecond`.
  BoostStep StepBoost(float rampPerSecond);
};

}  // namespace vantor::game
