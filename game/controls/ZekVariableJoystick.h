#pragma once
// The stick of the match: fixed, floating or dynamic by mode.
#include "game/controls/ZekJoystick.h"

namespace vantor::game {

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

class ZekVariableJoystick : public ZekJoystick {
 public:
  float moveThreshold = 1.0f;
  JoystickType joystickType = JoystickType::Fixed;
  Vec2 fixedPosition{0.0f};
};

}  // namespace vantor::game
