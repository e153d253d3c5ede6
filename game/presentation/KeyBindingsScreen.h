#pragma once
// The KEYS screen, opened from the settings: each action with its two keys. A tap
// on a key waits for the next key press and binds it there (a key bound elsewhere
// swaps places with it); Escape cancels the wait. RESET brings the default keys back.
#include <array>

#include "engine/core/Component.h"
#include "game/controls/KeyBindings.h"

namespace vantor {
class GameObject;
class Text;
}  // namespace vantor

namespace vantor::game {

class KeyBindingsScreen : public Component {
 public:
  static inline KeyBindingsScreen* Instance = nullptr;

  GameObject* panel = nullptr;  // scene: shown while the screen is open
  // Scene: the labels of each action's key buttons.
  std::array<std::array<Text*, KeyBindings::kSlots>, KeyBindings::kActionCount> keyLabels{};

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Open();
  // Cancels a wait for a key if there is one, else closes; false when the screen was not open.
  bool Back();
  // Waits for the key to bind to an action's slot.
  void Listen(KeyBindings::Action action, int slot);
  void Cancel();
  void ResetBindings();

  bool isOpen() const;
  bool listening() const { return listenAction_ >= 0; }

 private:
  void Refresh();

  int listenAction_ = -1, listenSlot_ = 0;
};

}  // namespace vantor::game
