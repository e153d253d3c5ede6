/*
 * Puts three background behaviours on top of the base stick. In fixed mode the background rests at
 * its recorded place; in the other two it appears under the touch and hides on release, and
 * dynamic mode also lets it be dragged along. Each touch override does its background work first
 * and then passes the same data to the base class.
 */
#include "game/controls/ZekVariableJoystick.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void ZekVariableJoystick::SetMoveThreshold(float value) { moveThreshold = std::abs(value); }

void ZekVariableJoystick::Start() {
  ZekJoystick::Start();
  // Recorded before SetMode, which in fixed mode writes this position straight back; the other
  // order would send the background to the default zero position.
  if (background) fixedPosition = background->anchoredPosition();
  SetMode(joystickType);
}

void ZekVariableJoystick::SetMode(JoystickType type) {
  joystickType = type;
  if (type == JoystickType::Fixed) {
    if (background) background->SetAnchoredPosition(fixedPosition);
    SetBackgroundVisible(true);
  } else {
    SetBackgroundVisible(false);
  }
}

void ZekVariableJoystick::OnPointerDown(PointerEventData& eventData) {
  if (joystickType != JoystickType::Fixed) ShowBackgroundAt(eventData.position);
  ZekJoystick::OnPointerDown(eventData);
}

void ZekVariableJoystick::OnPointerUp(PointerEventData& eventData) {
  if (joystickType != JoystickType::Fixed) SetBackgroundVisible(false);
  ZekJoystick::OnPointerUp(eventData);
}

void ZekVariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera) {
  if (joystickType == JoystickType::Dynamic) DragBackgroundAlong(magnitude, normalised, radius, moveThreshold);
  ZekJoystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace vantor::game
