#pragma once
// A stick whose background is hidden until a touch, then shows under the finger
// and stays there until release.
#include "game/controls/ZekJoystick.h"

namespace vantor::game {

class ZekFloatingJoystick : public ZekJoystick {
 public:
  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace vantor::game
