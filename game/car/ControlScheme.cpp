/*
 * Switches the player's car between two drives and remembers the choice. Start and SetScheme both
 * end in Apply, which moves the boost gauge across, enables one drive and disables the other.
 * While turn-and-tilt is chosen, HandOver keeps copying flags and parts from the disabled drive,
 * which stays the source for both.
 */
#include "game/car/ControlScheme.h"

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/car/VantorCarController.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/ZekVariableJoystick.h"

namespace vantor::game {

void ControlScheme::Awake() {
  Automation::RegisterField("ControlScheme", "scheme", this, [this] { return std::to_string(scheme); });
  RegisterOperation<int>("SetScheme", [this](int value) { SetScheme(value); });
  RegisterOperation("ToggleScheme", [this] { ToggleScheme(); });
}

void ControlScheme::Start() {
  scheme = SettingsStore::Current().GetInt(CONTROL_SCHEME_SAVE_KEY, EightDirection) == TurnAndTilt ? TurnAndTilt
                                                                                                   : EightDirection;
  // Apply is called directly, since the value just read needs no saving.
  Apply();
}

void ControlScheme::SetScheme(int value) {
  scheme = value == TurnAndTilt ? TurnAndTilt : EightDirection;
  SettingsStore& store = SettingsStore::Current();
  store.SetInt(CONTROL_SCHEME_SAVE_KEY, scheme);
  store.Save();
  Apply();
}

void ControlScheme::Apply() {
  // Without both drives nothing is switched and onChanged is not called.
  if (!eightDirection || !turnAndTilt) return;
  const bool tilt = scheme == TurnAndTilt;
  if (tilt) {
    // The other drive's gauge is the one on screen; carry it over.
    turnAndTilt->currentBoost = eightDirection->currentBoost;
    // Flags and parts are handed over before the drive is enabled below.
    HandOver();
  } else {
    turnAndTilt->CarControllingEnabled = turnAndTilt->CarMovementEnabled = turnAndTilt->BoostingEnabled = false;
    eightDirection->currentBoost = turnAndTilt->currentBoost;
  }
  eightDirection->SetEnabled(!tilt);
  turnAndTilt->SetEnabled(tilt);
  // The body leans only for a stick that snaps to full left or right.
  if (eightDirection->joystick) eightDirection->joystick->SetSnapX(tilt);
  if (onChanged) onChanged(scheme);
}

// currentBoost is left out of this copy: repeated every frame, it would overwrite the gauge that
// the active drive is draining or refilling.
void ControlScheme::HandOver() {
  VantorCarController& to = *turnAndTilt;
  const VantorEightDirectionCarController& from = *eightDirection;
  to.CarControllingEnabled = from.CarControllingEnabled;
  to.CarMovementEnabled = from.CarMovementEnabled;
  to.BoostingEnabled = from.BoostingEnabled;
  to.carRigidbody = from.carRigidbody;
  to.joystick = from.joystick;
  to.boostButton = from.boostButton;
  to.boostButtonImage = from.boostButtonImage;
  to.leftWheel = from.leftWheel;
  to.rightWheel = from.rightWheel;
  // This drive's trails are the streaks of the other one, not its smoke emitters, which are called
  // leftTrail and rightTrail there.
  to.leftTrail = from.leftTR;
  to.rightTrail = from.rightTR;
  to.carModel = bodyParent;
}

void ControlScheme::Update() {
  if (scheme == TurnAndTilt && eightDirection && turnAndTilt) HandOver();
}

void ControlScheme::FixedUpdate() {
  // Physics steps do not run one to one with frames, so the flags are refreshed here too.
  if (scheme == TurnAndTilt && eightDirection && turnAndTilt) HandOver();
}

}  // namespace vantor::game
