#pragma once
// The keyboard's game keys: two keys for each action (either works), kept in the
// store per action ("KEY_DRIVE_UP" = "W Up"; "none" for an empty slot). Binding a
// key that another slot holds swaps the two. The drive keys feed the engine's
// "Horizontal" and "Vertical" axes; menus keep their own keys (arrows, Tab, Return,
// Escape to go back) whatever is bound here.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace vantor::game {

class KeyBindings : public Component {
 public:
  enum Action { DriveUp, DriveDown, DriveLeft, DriveRight, Boost, Pause, kActionCount };
  static constexpr int kSlots = 2;
  using Slots = std::array<Key, kSlots>;

  static inline KeyBindings* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Reads the stored keys (defaults for an action with none, or with keys that cannot be used).
  void Load();
  // Binds key to an action's slot, stored at once; where another slot held it, that one takes this slot's old key.
  void Bind(Action action, int slot, Key key);
  void ResetToDefaults();
  const Slots& keys(Action action) const { return keys_[action]; }

  // An action's keys, from the scene's bindings or, without one, the defaults.
  static bool Held(Action action);
  static bool Pressed(Action action);
  static bool Released(Action action);

  static const Slots& DefaultKeys(Action action);
  static std::string SaveKey(Action action);
  static const char* FieldName(Action action);  // "up", "down", ... as scripts read them
  // "W", "UP", "SPACE", "LEFT SHIFT", "1"; a dash for no key.
  static std::string DisplayName(Key key);

 private:
  static const std::array<Slots, kActionCount>& Current();
  void Store(Action action);
  void Apply();

  std::array<Slots, kActionCount> keys_{};
};

}  // namespace vantor::game
