/*
 * Keeps one held flag that pointer events set and clear, and that Update also drives from the
 * boost keys and the controller while isControl is on.
 */
#include "game/controls/VantorCustomButtonController.h"

#include "engine/input/Input.h"
#include "game/controls/KeyBindings.h"

namespace vantor::game {

void VantorCustomButtonController::Update() {
  if (!isControl) return;
  if (KeyBindings::Pressed(KeyBindings::Boost) || Input::GetControllerBoostDown()) ButtonIsHolding = true;
  // Tested after the press, so a press and release in the same frame end as not held.
  if (KeyBindings::Released(KeyBindings::Boost) || Input::GetControllerBoostUp()) ButtonIsHolding = false;
}

void VantorCustomButtonController::OnPointerDown(PointerEventData&) { ButtonIsHolding = true; }
void VantorCustomButtonController::OnPointerUp(PointerEventData&) { ButtonIsHolding = false; }

}  // namespace vantor::game
