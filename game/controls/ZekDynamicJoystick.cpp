/*
 * Extends the base stick with a background that appears at the touch, hides on release and is
 * pulled along by a far drag.
 */
#include "game/controls/ZekDynamicJoystick.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

namespace vantor::game {

void ZekDynamicJoystick::SetMoveThreshold(float value) { moveThreshold = std::abs(value); }

void ZekDynamicJoystick::Start() {
  SetMoveThreshold(moveThreshold);
  ZekJoystick::Start();
  SetBackgroundVisible(false);
}

void ZekDynamicJoystick::OnPointerDown(PointerEventData& eventData) {
  // The background moves first, because the base class measures the finger from its position.
  ShowBackgroundAt(eventData.position);
  ZekJoystick::OnPointerDown(eventData);
}

void ZekDynamicJoystick::OnPointerUp(PointerEventData& eventData) {
  SetBackgroundVisible(false);
  ZekJoystick::OnPointerUp(eventData);
}

void ZekDynamicJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera) {
  // Runs before the base class limits the input to length 1.
  DragBackgroundAlong(magnitude, normalised, radius, moveThreshold);
  ZekJoystick::HandleInput(magnitude, normalised, radius, camera);
}

}  // namespace vantor::game
