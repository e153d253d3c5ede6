#include "game/controls/VantorCustomButtonController.h"

#include "engine/input/Input.h"

namespace vantor::game {

void VantorCustomButtonController::Update() {
  if (!isControl) return;
  if (Input::GetKeyDown(Key::Space)) ButtonIsHolding = true;
  if (Input::GetKeyUp(Key::Space)) ButtonIsHolding = false;
}

void VantorCustomButtonController::OnPointerDown(PointerEventData&) { ButtonIsHolding = true; }
void VantorCustomButtonController::OnPointerUp(PointerEventData&) { ButtonIsHolding = false; }

}  // namespace vantor::game
