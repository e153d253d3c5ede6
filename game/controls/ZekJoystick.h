#pragma once
// The on-screen stick. Placeholder until the touch controls are built: it holds
// the reading and the control flag the match director and the drive use.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor::game {

class ZekJoystick : public Component {
 public:
  bool isControl = true;

  float Horizontal() const { return input.x; }
  float Vertical() const { return input.y; }
  Vec2 Direction() const { return input; }
  void ResetHandlePosition() { input = Vec2(0.0f); }

 protected:
  Vec2 input{0.0f};
};

}  // namespace vantor::game
