#pragma once
// The stick of the match: fixed, floating or dynamic by mode, switchable at run time.
#include "game/controls/ZekJoystick.h"

namespace vantor::game {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

class ZekVariableJoystick : public ZekJoystick {
 public:
  float moveThreshold = 1.0f;
  JoystickType joystickType = JoystickType::Fixed;
  Vec2 fixedPosition{0.0f};  // the background's place in fixed mode, taken on the first frame

  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float value);
  void SetMode(JoystickType type);

  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera) override;
};

}  // namespace vantor::game
