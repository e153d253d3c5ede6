/*
 * Invokes onClick for a pointer click or a direct Press, provided the button is interactable,
 * active and enabled.
 */
#include "engine/ui/Button.h"

namespace vantor {

bool Button::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Click || Selectable::HandlesPointer(kind);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace vantor
