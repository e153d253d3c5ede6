#pragma once
// A power-up lying in the arena: it spins in place until a car takes it. It can be
// taken once: the taker hides it at once, so a second car touching it in the same
// physics step (or a second step of the frame) finds nothing to take.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor::game {

class CollectableController : public Component {
 public:
  float Speed = 3.0f;  // degrees per frame about the vertical

  void Update() override;

  // True for the one taker; the power-up is gone from view at once and destroyed
  // at the end of the frame.
  bool Take();
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

// The colour of a power-up kind (by its tag): its model and the car's power-up bar.
Color CollectableColor(std::string_view tag);

// Takes a power-up object: through its controller when it has one, else by
// destroying it. False when someone else already took it.
bool TakeCollectable(GameObject& pickUp);

}  // namespace vantor::game
