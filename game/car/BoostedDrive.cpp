/*
 * Turns a held button into forward force paid for from a gauge. ReadControls sets isBoosting,
 * StepBoost acts on it and reports which way the step went, and ShowGauge draws the result, so
 * they belong in that order within a frame.
 */
#include "game/car/BoostedDrive.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"

namespace vantor::game {
namespace {
constexpr float kBoostForceFactor = 9.0f;
constexpr float kBoostUnlockLevel = 20.0f;
}  // namespace

void BoostedDrive::Start() {
  currentBoost = maxBoost;
  if (boostButtonImage) boostButtonImage->fillAmount = 1.0f;
}

void BoostedDrive::ShowGauge() {
  if (boostButtonImage) boostButtonImage->fillAmount = currentBoost / 100.0f;
}

void BoostedDrive::ReadControls() {
  if (joystick) {
    horizontalInput = joystick->Horizontal();
    verticalInput = joystick->Vertical();
  }
  isBoosting = boostButton && boostButton->ButtonIsHolding && currentBoost > boostThreshold;
}

BoostedDrive::BoostStep BoostedDrive::StepBoost(float rampPerSecond) {
  const float dt = Time::deltaTime;
  // A locked gauge refills even while the button is held. From empty, at 7 a second, the lock
  // opens after about 2.9 seconds, just past 20.
  if (!isBoosting || disableBoost) {
    boostStrength = 0.0f;
    currentBoost = std::min(currentBoost + dt * regenerateSpeed, maxBoost);
    if (currentBoost > kBoostUnlockLevel) disableBoost = false;
    return BoostStep::Refilling;
  }
  // With boosting switched off, a held button freezes both gauge and strength.
  if (!BoostingEnabled) return BoostStep::Held;
  boostStrength = math::Clamp(boostStrength + dt * rampPerSecond, 0.0f, maxBoostStrength);
  if (carRigidbody) carRigidbody->AddForce(transform().forward() * (boostStrength * kBoostForceFactor), ForceMode::Force);
  currentBoost = std::max(currentBoost - dt * drainSpeed, 0.0f);
  // At a drain of 100 a second, a full gauge of 100 gets here in about one second.
  if (currentBoost < 1.0f) disableBoost = true;
  return BoostStep::Pushing;
}

void BoostedDrive::StunCar() {
  CarControllingEnabled = CarMovementEnabled = BoostingEnabled = false;
  if (carRigidbody) carRigidbody->SetVelocity(Vec3(0.0f));
}

}  // namespace vantor::game
