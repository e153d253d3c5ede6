#pragma once
// A pressable control that calls its click listeners when tapped while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vantor {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerClick(PointerEventData&) override;
  // A click as if tapped (respects interactable).
  void Press();
};

}  // namespace vantor
