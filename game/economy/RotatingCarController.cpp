/*
 * Turns pointer events into a held flag and a running sum of finger movement, which the camera
 * polls. Reading the sum also empties it, so movement is counted once.
 */
#include "game/economy/RotatingCarController.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace vantor::game {

namespace {
constexpr float kPixelsPerAxisUnit = 20.0f;  // the scale of the "Mouse X" axis
}

bool RotatingCarController::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::BeginDrag ||
         kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void RotatingCarController::OnPointerDown(PointerEventData&) { CanRotateCamera = true; }

void RotatingCarController::OnDrag(PointerEventData& data) {
  CanRotateCamera = true;
  // The mouse is left out because the camera already reads it from the axis; adding it here would
  // count it twice.
  if (data.pointerId != Input::kMousePointerId) touchDragPixels_ += data.delta.x;
}

void RotatingCarController::OnPointerUp(PointerEventData&) { CanRotateCamera = false; }

float RotatingCarController::TakeTouchDrag() {
  // A 60 pixel drag reads as 3 axis units.
  const float h = touchDragPixels_ / kPixelsPerAxisUnit;
  touchDragPixels_ = 0.0f;
  return h;
}

}  // namespace vantor::game
