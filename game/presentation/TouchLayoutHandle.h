#pragma once
// A stand-in in the touch layout editor: a press selects its control, a drag moves it.
#include "engine/ui/UiComponent.h"
#include "game/presentation/TouchLayoutEditor.h"

namespace vantor::game {

class TouchLayoutHandle : public UiComponent {
 public:
  TouchLayoutEditor* editor = nullptr;  // scene
  TouchLayoutEditor::Control control = TouchLayoutEditor::Stick;

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
};

}  // namespace vantor::game
