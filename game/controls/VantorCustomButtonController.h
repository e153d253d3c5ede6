#pragma once
// An on-screen button that reports whether it is held (the boost button); Space
// stands in for the finger on a keyboard.
#include "engine/core/Component.h"

namespace vantor::game {

class VantorCustomButtonController : public Component {
 public:
  bool ButtonIsHolding = false;
  bool isControl = true;

  void Update() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace vantor::game
