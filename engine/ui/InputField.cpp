/*
 * Keeps the edited line as code points, which the caret indexes, beside a UTF-8 copy for the label
 * and the callbacks. Typing and erasing build a whole new string and pass it to Replace, which
 * stores both forms together and reports a change. Gaining and giving up focus go through
 * UiSystem, and ending the edit fires the closing callbacks. Caret drawing depends on the label's
 * layout and may scroll the label.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace vantor {
namespace {

// One line of printable characters.
std::u32string Sanitise(std::u32string chars, int limit) {
  // Dropping control characters also removes line breaks and tabs, which keeps pasted text on one
  // line.
  std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  if (limit > 0 && chars.size() > static_cast<size_t>(limit)) chars.resize(static_cast<size_t>(limit));
  return chars;
}

}  // namespace

bool InputField::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::Click || Selectable::HandlesPointer(kind);
}

void InputField::Replace(std::u32string chars, bool notify) {
  chars = Sanitise(std::move(chars), characterLimit);
  // The caret is clamped before the early return, so it stays within the text even when nothing
  // changed.
  caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
  if (chars == chars_) return;
  chars_ = std::move(chars);
  text_ = utf8::Encode(chars_);
  caret_ = std::min(caret_, static_cast<int>(chars_.size()));
  // The label is brought up to date before listeners run, so a handler finds it matching the new
  // text.
  RefreshLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
  Replace(utf8::Decode(value), true);
  // Set after Replace, so the caret lands at the end of the text as trimmed, not of the value
  // passed in.
  caret_ = static_cast<int>(chars_.size());
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Replace(utf8::Decode(value), false);
  caret_ = static_cast<int>(chars_.size());
}

void InputField::ActivateInputField() {
  if (!interactable || !isActiveAndEnabled() || focused_) return;
  world().GetOrAddSystem<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() { Leave(false); }

void InputField::Leave(bool submitted) {
  if (!focused_) return;
  // With no UiSystem in the world there is nobody to release the focus, so the field ends the edit
  // itself.
  if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->SetFocus(nullptr, submitted);
  else EndEdit(submitted);
}

void InputField::Focus() {
  focused_ = true;
  allSelected_ = !chars_.empty();
  caret_ = static_cast<int>(chars_.size());
  // Kept so that Cancel can put back the text as it was when editing began.
  textAtFocus_ = text_;
  blinkStart_ = Time::unscaledTime;
  TextInput::Clear();
  TextInput::BeginCapture();
}

void InputField::EndEdit(bool submitted) {
  // Focus is cleared before the label refresh and the callbacks, so an empty field shows its
  // placeholder again and handlers see the field as unfocused. A submit fires onSubmit first and
  // then onEndEdit.
  focused_ = false;
  allSelected_ = false;
  TextInput::EndCapture();
  RefreshLabel();
  if (submitted) onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
}

void InputField::Insert(const std::u32string& typed) {
  std::u32string next = allSelected_ ? std::u32string() : chars_;
  int at = allSelected_ ? 0 : caret_;
  allSelected_ = false;
  std::u32string clean = Sanitise(typed, 0);
  if (characterLimit > 0) {
    // Only the new characters are cut to the room left: with a limit of 10 and 8 present, pasting
    // 5 inserts 2. Leaving this to Replace would cut the end of the existing text instead.
    size_t room = static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(next.size())));
    if (clean.size() > room) clean.resize(room);
  }
  next.insert(static_cast<size_t>(at), clean);
  caret_ = at + static_cast<int>(clean.size());
  Replace(std::move(next), true);
}

void InputField::ApplyEdits(const std::vector<TextEdit>& edits) {
  for (const TextEdit& e : edits) {
    // A value handler may take the focus away midway; the remaining edits are then dropped.
    if (!focused_) return;
    blinkStart_ = Time::unscaledTime;
    if (!e.isKey) {
      Insert(utf8::Decode(e.text));
      continue;
    }
    int size = static_cast<int>(chars_.size());
    switch (e.key) {
      case EditKey::Backspace:
      case EditKey::Delete: {
        std::u32string next = chars_;
        if (allSelected_) {
          next.clear();
          caret_ = 0;
        } else if (e.key == EditKey::Backspace && caret_ > 0) {
          // Steps back first, then erases at the new position: "abc" with the caret at 2 becomes
          // "ac" with the caret at 1.
          next.erase(static_cast<size_t>(--caret_), 1);
        } else if (e.key == EditKey::Delete && caret_ < size) {
          next.erase(static_cast<size_t>(caret_), 1);
        }
        allSelected_ = false;
        // At either end of the text nothing was erased, so Replace finds no difference and stays
        // silent.
        Replace(std::move(next), true);
        break;
      }
      // With everything selected, Left and Right collapse the selection to its start or end
      // instead of moving one character.
      case EditKey::Left: caret_ = allSelected_ ? 0 : std::max(0, caret_ - 1); allSelected_ = false; break;
      case EditKey::Right: caret_ = allSelected_ ? size : std::min(size, caret_ + 1); allSelected_ = false; break;
      case EditKey::Home: caret_ = 0; allSelected_ = false; break;
      case EditKey::End: caret_ = size; allSelected_ = false; break;
      case EditKey::Submit: Leave(true); return;
      case EditKey::Cancel:
        // Restored before leaving, so onEndEdit receives the old text.
        Replace(utf8::Decode(textAtFocus_), true);
        Leave(false);
        return;
    }
  }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Focus itself does not touch the label, so this is where the placeholder disappears after
  // focusing.
  RefreshLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::RefreshLabel() {
  if (Text* label = textComponent.get()) {
    label->text = text_;
    label->wrap = false;
  }
  if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
}

void InputField::PopulateCaret(UiMesh& mesh, const UiDrawContext& context) {
  Text* label = textComponent.get();
  if (!focused_ || !label || !label->isActiveAndEnabled()) return;
  const RectTransform* labelRect = label->rectTransform();
  if (!labelRect) return;
  Rect r = labelRect->rect();
  if (!(r.width > 0.0f && r.height > 0.0f)) return;

  // Keep the caret inside the label by scrolling the text sideways.
  const TextLayout* layout = &label->Layout(context.pixelsPerUnit);
  // The caret may stand after the last character, so the layout has to offer one more position
  // than there are characters.
  float caretX = layout->caretPositions()[static_cast<size_t>(caret_)].x;
  float scroll = label->scrollX;
  // A caret at 230 in a label 200 wide from x 0, with caret width 3, scrolls by 33 more.
  if (caretX > r.x + r.width - caretWidth) scroll += caretX - (r.x + r.width - caretWidth);
  if (caretX < r.x) scroll -= r.x - caretX;
  scroll = std::max(0.0f, scroll);
  if (scroll != label->scrollX) {
    label->scrollX = scroll;
    // The layout is fetched again because the positions read so far belong to the old scroll.
    layout = &label->Layout(context.pixelsPerUnit);
  }
  const auto& carets = layout->caretPositions();

  UiDrawContext ctx = context;
  // The quads are in the label's coordinates while the context is for this element, so go from
  // label to world to this element to clip.
  ctx.toClip = context.toClip * transform().worldToLocalMatrix() * label->transform().localToWorldMatrix();
  float baseline = carets[static_cast<size_t>(caret_)].y;
  float top = baseline + layout->ascender(), bottom = top - label->fontSize * 1.15f;
  if (allSelected_) {
    float x0 = std::max(carets.front().x, r.x), x1 = std::min(carets.back().x, r.x + r.width);
    if (x1 > x0) mesh.Add(ctx, SolidQuad(Rect{x0, bottom, x1 - x0, top - bottom}, selectionColor));
    return;
  }
  // Shown for the first half of each second since the last edit or focus, so the caret stays
  // visible while typing.
  if (std::fmod(Time::unscaledTime - blinkStart_, 1.0f) >= 0.5f) return;
  float x = std::clamp(carets[static_cast<size_t>(caret_)].x, r.x, r.x + r.width - caretWidth);
  mesh.Add(ctx, SolidQuad(Rect{x, bottom, caretWidth, top - bottom}, caretColor));
}

}  // namespace vantor
