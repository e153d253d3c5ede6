/*
 * Places a marker each frame from the stick; without one it stays put.
 */
#include "game/presentation/LookTarget.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/controls/ZekJoystick.h"

namespace vantor::game {

void LookTarget::Update() {
  if (!joystick) return;
  const float v = joystick->Vertical(), h = joystick->Horizontal();
  transform().SetRotation(Quat(1, 0, 0, 0));
  // v = -0.5 and h = 1 give (1, 0, 2): back and forward look alike.
  transform().SetLocalPosition({2.0f * std::fabs(v), 0.0f, 2.0f * h});
}

}  // namespace vantor::game
