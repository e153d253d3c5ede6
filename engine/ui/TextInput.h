#pragma once
// Typed text and editing keys for the focused input field. While a field has
// focus, the platform's text events are captured: SDL's text input is started
// and an SDL event watch collects the typed text and editing keys (with key
// repeat), so no window backend has to forward them. Automation and tests
// queue edits directly.
#include <string>
#include <vector>

namespace vantor {

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

struct TextEdit {
  std::string text;  // typed text (UTF-8) when not a key
  bool isKey = false;
  EditKey key = EditKey::Submit;
};

class TextInput {
 public:
  static void QueueText(std::string utf8);
  static void QueueKey(EditKey key);
  // The queued edits, oldest first; the queue is emptied.
  static std::vector<TextEdit> Take();
  static void Clear();

  // Called by the interface when a field gains or loses focus.
  static void BeginCapture();
  static void EndCapture();
  static bool capturing();
};

}  // namespace vantor
