/*
 * Counts presses and turns the count and the interactable flag into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace vantor {

bool Selectable::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  ++pressCount_;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // An Up without a counted Down must not take the count below zero.
  if (pressCount_ > 0) --pressCount_;
  ApplyTint();
}

void Selectable::OnDisable() {
  // Otherwise a press held while disabling could remain counted.
  pressCount_ = 0;
  if (Graphic* g = target()) g->tint = colors.normal;
}

void Selectable::ApplyTint() {
  Graphic* g = target();
  if (!g) return;
  // Disabled wins over pressed.
  g->tint = !interactable ? colors.disabled : pressed() ? colors.pressed : colors.normal;
}

}  // namespace vantor
