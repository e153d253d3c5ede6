/*
 * Passes the pointer's events on one ghost to the editor: a press selects, each drag step moves
 * without storing, and the end of the drag stores once.
 */
#include "game/presentation/TouchLayoutHandle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace vantor::game {

bool TouchLayoutHandle::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
         kind == PointerEventKind::EndDrag;
}

void TouchLayoutHandle::OnPointerDown(PointerEventData&) { editor->Select(control); }

// Pointer pixels to interface units through the canvas's scale.
void TouchLayoutHandle::OnDrag(PointerEventData& data) {
  const Canvas* canvas = GetComponentInParent<Canvas>();
  // At a factor of 1.5, a drag of 30 pixels moves 20 units. A missing canvas or a factor of zero
  // counts as 1.
  const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : 1.0f;
  editor->MoveBy(control, data.delta / (scale > 0.0f ? scale : 1.0f));
}

void TouchLayoutHandle::OnEndDrag(PointerEventData&) { editor->Commit(); }

}  // namespace vantor::game
