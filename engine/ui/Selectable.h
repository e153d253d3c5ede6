#pragma once
// A control the player can press: the interactable flag and a colour tint on
// its target graphic for the pressed and disabled states.
#include "engine/ui/Graphic.h"

namespace vantor {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UiComponent {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when unset
  ColorBlock colors;

  bool pressed() const { return pressCount_ > 0; }
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

  // The tint is applied each frame after every Update; also callable at once.
  void ApplyTint();

 protected:
  Graphic* target() const;

 private:
  int pressCount_ = 0;
};

}  // namespace vantor
