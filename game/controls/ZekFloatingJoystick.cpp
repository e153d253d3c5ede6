/*
 * Shows the stick's background at the touch and hides it on release; it is placed before the base
 * class handles the press, which measures the finger from the background's centre.
 */
#include "game/controls/ZekFloatingJoystick.h"

#include "engine/ui/PointerEventData.h"

namespace vantor::game {

void ZekFloatingJoystick::Start() {
  ZekJoystick::Start();
  SetBackgroundVisible(false);
}

void ZekFloatingJoystick::OnPointerDown(PointerEventData& eventData) {
  ShowBackgroundAt(eventData.position);
  ZekJoystick::OnPointerDown(eventData);
}

void ZekFloatingJoystick::OnPointerUp(PointerEventData& eventData) {
  SetBackgroundVisible(false);
  ZekJoystick::OnPointerUp(eventData);
}

}  // namespace vantor::game
