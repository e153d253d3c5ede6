#pragma once
// The garage's drag area over the display car: tells the garage camera while a
// press that began on it is held. The mouse moves the camera through the
// "Mouse X" axis; a finger's horizontal drag is handed over here, in the same units.
#include "engine/ui/UiComponent.h"

namespace vantor::game {

class RotatingCarController : public UiComponent {
 public:
  bool CanRotateCamera = false;

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerDown(PointerEventData&) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData&) override;

  // The finger's horizontal movement since the last call, as "Mouse X" would read it.
  float TakeTouchDrag();

 private:
  float touchDragPixels_ = 0.0f;
};

}  // namespace vantor::game
