#pragma once
// A single-line text field: tap to focus, type (UTF-8, any script the fonts
// cover), caret, character limit, submit with Return and end-edit on losing
// focus. Focusing selects the whole text, so typing replaces it.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiEvent.h"

namespace vantor {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;  // characters (code points); 0: no limit
  Color caretColor{0.1f, 0.1f, 0.12f, 1.0f};
  float caretWidth = 3.0f;  // units
  Color selectionColor{0.35f, 0.6f, 1.0f, 0.45f};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Trims to the limit and to one line; calls onValueChanged when the text changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }

  void ActivateInputField();
  void DeactivateInputField();
  // Applies typed text and editing keys (the interface does this for the focused field).
  void ApplyEdits(const std::vector<TextEdit>& edits);

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointerClick(PointerEventData&) override;
  void LateUpdate() override;
  void OnDisable() override;
  // Caret and selection, drawn under the label.
  void PopulateCaret(UiMesh& mesh, const UiDrawContext& context);

 private:
  friend class UiSystem;
  void Focus();
  void EndEdit(bool submitted);
  void Leave(bool submitted);
  void Replace(std::u32string chars, bool notify);
  void Insert(const std::u32string& typed);
  void RefreshLabel();

  std::u32string chars_;
  std::string text_;
  std::string textAtFocus_;
  int caret_ = 0;
  bool focused_ = false;
  bool allSelected_ = false;
  float blinkStart_ = 0.0f;
};

}  // namespace vantor
