#pragma once
// A marker placed from the stick's deflection: local (2 |v|, 0, 2 h), facing world +Z.
#include "engine/core/Component.h"

namespace vantor::game {

class ZekJoystick;

class LookTarget : public Component {
 public:
  ZekJoystick* joystick = nullptr;

  void Update() override;
};

}  // namespace vantor::game
