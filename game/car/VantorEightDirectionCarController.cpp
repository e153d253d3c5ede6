#include "game/car/VantorEightDirectionCarController.h"

#include "engine/physics/Rigidbody.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"

namespace vantor::game {

void VantorEightDirectionCarController::EnableJoystick() {
  if (joystick) joystick->SetEnabled(true);
}

void VantorEightDirectionCarController::StunCar() {
  CarControllingEnabled = CarMovementEnabled = BoostingEnabled = false;
  if (carRigidbody) carRigidbody->SetVelocity(Vec3(0.0f));
}

void VantorEightDirectionCarController::CarDied() {
  horizontalInput = verticalInput = 0.0f;
  if (boostButton) boostButton->ButtonIsHolding = false;
  isBoosting = false;
  if (joystick) joystick->ResetHandlePosition();
}

}  // namespace vantor::game
