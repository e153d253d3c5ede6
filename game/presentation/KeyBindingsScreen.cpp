/*
 * Shows the bindings and changes them by a wait for one key. Listen records the action and slot
 * and asks Input to capture; Update collects the key, binds it and ends the wait, and Cancel drops
 * it. listenAction_ is the state they share, -1 when nothing waits, and Refresh redraws the labels
 * when that state or a binding changes here.
 */
#include "game/presentation/KeyBindingsScreen.h"

#include <string>

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/presentation/SettingsScreen.h"

namespace vantor::game {
namespace {
const Color kKeyColor(0.96f, 0.97f, 1.0f, 1.0f), kWaitingColor(0.16f, 0.84f, 1.0f, 1.0f);
}  // namespace

void KeyBindingsScreen::Awake() {
  Instance = this;
  RegisterOperation("Open", [this] { Open(); });
  RegisterOperation("Back", [this] { Back(); });
  RegisterOperation("Cancel", [this] { Cancel(); });
  RegisterOperation("ResetBindings", [this] { ResetBindings(); });
  const std::string cls = "KeyBindingsScreen";
  Automation::RegisterField(cls, "isOpen", this, [this] { return Automation::FormatBool(isOpen()); });
  // "up 1": the action and slot waiting for a key, or none.
  Automation::RegisterField(cls, "listening", this, [this] {
    if (!listening()) return std::string("none");
    return std::string(KeyBindings::FieldName(static_cast<KeyBindings::Action>(listenAction_))) + " " +
           std::to_string(listenSlot_);
  });
}

void KeyBindingsScreen::OnDestroy() {
  // A newer screen may already have taken Instance; it is left in place.
  if (Instance == this) Instance = nullptr;
}

// Nothing keeps waiting for a key once the screen is gone.
void KeyBindingsScreen::OnDisable() { Cancel(); }

bool KeyBindingsScreen::isOpen() const { return panel && panel->activeSelf(); }

void KeyBindingsScreen::Open() {
  if (isOpen()) return;
  panel->SetActive(true);
  Refresh();
}

// While a key is awaited it takes two calls to close: the first ends the wait, the second hides
// the panel. Both return true.
bool KeyBindingsScreen::Back() {
  if (!isOpen()) return false;
  if (listening())
    Cancel();
  else
    panel->SetActive(false);
  return true;
}

void KeyBindingsScreen::Listen(KeyBindings::Action action, int slot) {
  if (!isOpen()) return;
  listenAction_ = action;
  listenSlot_ = slot;
  // From the next frame: the key or tap that chose the slot is not the answer.
  Input::CaptureNextKey(true);
  Refresh();
}

void KeyBindingsScreen::Cancel() {
  if (!listening()) return;
  // listenSlot_ keeps its old value; no label matches it, since no action has number -1.
  listenAction_ = -1;
  Input::CaptureNextKey(false);
  Refresh();
}

void KeyBindingsScreen::ResetBindings() {
  Cancel();
  if (KeyBindings::Instance) KeyBindings::Instance->ResetToDefaults();
  Refresh();
}

void KeyBindingsScreen::Update() {
  // It lives over the settings: when they go (the match ended under the pause menu), it goes too.
  if (isOpen() && SettingsScreen::Instance && !SettingsScreen::Instance->isOpen()) {
    // Done before the captured key is looked at, so a press in this frame is not bound behind a
    // closed screen.
    Cancel();
    panel->SetActive(false);
  }
  if (!listening()) return;
  const Key key = Input::TakeCapturedKey();
  // No key yet; the wait goes on.
  if (key == Key::Unknown) return;
  // Escape ends the wait unbound, so it can't be chosen as a key here.
  if (key != Key::Escape && KeyBindings::Instance)
    KeyBindings::Instance->Bind(static_cast<KeyBindings::Action>(listenAction_), listenSlot_, key);
  listenAction_ = -1;
  Refresh();
}

// Redraws all the labels, because one binding can change two of them when keys swap.
void KeyBindingsScreen::Refresh() {
  if (!KeyBindings::Instance) return;
  for (int a = 0; a < KeyBindings::kActionCount; ++a) {
    const auto& keys = KeyBindings::Instance->keys(static_cast<KeyBindings::Action>(a));
    for (int s = 0; s < KeyBindings::kSlots; ++s) {
      Text* label = keyLabels[static_cast<size_t>(a)][static_cast<size_t>(s)];
      if (!label) continue;
      const bool waiting = a == listenAction_ && s == listenSlot_;
      label->text = waiting ? "PRESS A KEY" : KeyBindings::DisplayName(keys[static_cast<size_t>(s)]);
      label->color = waiting ? kWaitingColor : kKeyColor;
    }
  }
}

}  // namespace vantor::game
