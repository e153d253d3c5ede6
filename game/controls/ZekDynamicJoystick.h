#pragma once
// A floating stick whose background is dragged along when the finger pulls
// farther than the move threshold (in background radii).
#include "game/controls/ZekJoystick.h"

namespace vantor::game {

class ZekDynamicJoystick : public ZekJoystick {
 public:
  float moveThreshold = 1.0f;

  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float value);

  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera) override;
};

}  // namespace vantor::game
