/*
 * Keeps two keys per action, loads and stores them as text, and answers whether an action's keys
 * are held, pressed or released. Loading checks the text of each action and then the set as a
 * whole, so that no key sits in two slots; binding keeps that rule by swapping. Each change to the
 * keys ends in Apply, which passes the drive keys to the input axes. The static queries read the
 * live instance, or the default table when there is none.
 */
#include "game/controls/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace vantor::game {
namespace {
// This table and the two after it are indexed by Action and must keep the enum's order. These
// names are part of the store's keys, so renaming one leaves a player's stored binding unread.
constexpr std::array<const char*, KeyBindings::kActionCount> kSaveNames = {"DRIVE_UP", "DRIVE_DOWN", "DRIVE_LEFT",
                                                                           "DRIVE_RIGHT", "BOOST", "PAUSE"};
constexpr std::array<const char*, KeyBindings::kActionCount> kFieldNames = {"up", "down", "left", "right", "boost",
                                                                            "pause"};
constexpr std::array<KeyBindings::Slots, KeyBindings::kActionCount> kDefaults = {{
    {Key::W, Key::Up},
    {Key::S, Key::Down},
    {Key::A, Key::Left},
    {Key::D, Key::Right},
    {Key::Space, Key::Unknown},
    {Key::Escape, Key::Unknown},
}};
constexpr const char* kNoKey = "none";

std::string SlotName(Key key) { return key == Key::Unknown ? kNoKey : std::string(Input::KeyName(key)); }

std::string FormatSlots(const KeyBindings::Slots& slots) { return SlotName(slots[0]) + " " + SlotName(slots[1]); }

// "W Up" or "Space none"; false for anything else.
bool ParseSlots(const std::string& text, KeyBindings::Slots& out) {
  std::istringstream in(text);
  std::string words[KeyBindings::kSlots], extra;
  // Exactly two words are accepted: reading a third must fail, so "W Up S" is refused.
  if (!(in >> words[0] >> words[1]) || (in >> extra)) return false;
  for (int i = 0; i < KeyBindings::kSlots; ++i) {
    if (words[i] == kNoKey) {
      out[i] = Key::Unknown;
      continue;
    }
    out[i] = Input::KeyFromName(words[i]);
    // The key's own name must match the word, so a spelling that KeyFromName accepts but KeyName
    // would not write is refused.
    if (out[i] == Key::Unknown || Input::KeyName(out[i]) != words[i]) return false;
  }
  return true;
}

bool EachKeyOnce(const std::array<KeyBindings::Slots, KeyBindings::kActionCount>& keys) {
  std::vector<Key> seen;
  for (const auto& slots : keys)
    for (Key key : slots) {
      // Empty slots may repeat. A key given twice to the same action counts as a repeat too.
      if (key == Key::Unknown) continue;
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) return false;
      seen.push_back(key);
    }
  return true;
}
}  // namespace

void KeyBindings::Awake() {
  Instance = this;
  RegisterOperation("ResetToDefaults", [this] { ResetToDefaults(); });
  for (int a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    // The lambda reads keys_ when it is called, so scripts see later changes to the bindings.
    Automation::RegisterField("KeyBindings", FieldName(action), this, [this, action] { return FormatSlots(keys_[action]); });
  }
  Load();
}

void KeyBindings::OnDestroy() {
  // If another instance has taken over in the meantime, its pointer stays.
  if (Instance == this) Instance = nullptr;
}

void KeyBindings::Load() {
  SettingsStore& store = SettingsStore::Current();
  for (int a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    // The defaults go in first, so an action with nothing stored keeps them.
    keys_[a] = kDefaults[a];
    if (!store.HasKey(SaveKey(action))) continue;
    const std::string text = store.GetString(SaveKey(action));
    if (!ParseSlots(text, keys_[a])) {
      Log::Errorf("stored {} = \"{}\" is not two key names; using the default keys", SaveKey(action), text);
      // ParseSlots may have filled the first slot before it refused the second, so both are set
      // again.
      keys_[a] = kDefaults[a];
    }
  }
  // This can also fail between stored and default keys: a stored "S Up" for DriveUp clashes with
  // the default S of DriveDown. All actions then fall back together, while the store keeps its
  // text.
  if (!EachKeyOnce(keys_)) {
    Log::Error("stored key bindings give one key to two actions; using the default keys");
    keys_ = kDefaults;
  }
  Apply();
}

void KeyBindings::Bind(Action action, int slot, Key key) {
  if (key == Key::Unknown || slot < 0 || slot >= kSlots) return;
  Key& target = keys_[action][static_cast<size_t>(slot)];
  if (target == key) return;
  for (int a = 0; a < kActionCount; ++a)
    for (Key& other : keys_[a])
      if (other == key) {
        // The target still holds its old key here and is overwritten only after the loop. With "W
        // Up" and "S Down", binding S to the first slot of DriveUp gives "S Up" and "W Down". A
        // swap within one action is stored by the call after the loop.
        other = target;
        if (a != action) Store(static_cast<Action>(a));
      }
  target = key;
  Store(action);
  SettingsStore::Current().Save();
  Apply();
}

void KeyBindings::ResetToDefaults() {
  keys_ = kDefaults;
  // The defaults are written out as text, so a later load reads them like any other binding.
  for (int a = 0; a < kActionCount; ++a) Store(static_cast<Action>(a));
  SettingsStore::Current().Save();
  Apply();
}

void KeyBindings::Store(Action action) { SettingsStore::Current().SetString(SaveKey(action), FormatSlots(keys_[action])); }

void KeyBindings::Apply() {
  auto keysOf = [this](Action action) { return std::vector<Key>(keys_[action].begin(), keys_[action].end()); };
  // Boost and Pause have no axis and are reached through the static queries.
  Input::SetAxisKeys("Horizontal", keysOf(DriveLeft), keysOf(DriveRight));
  Input::SetAxisKeys("Vertical", keysOf(DriveDown), keysOf(DriveUp));
}

const std::array<KeyBindings::Slots, KeyBindings::kActionCount>& KeyBindings::Current() {
  return Instance ? Instance->keys_ : kDefaults;
}

bool KeyBindings::Held(Action action) {
  const Slots& slots = Current()[action];
  return std::any_of(slots.begin(), slots.end(), [](Key k) { return Input::GetKey(k); });
}

bool KeyBindings::Pressed(Action action) {
  const Slots& slots = Current()[action];
  return std::any_of(slots.begin(), slots.end(), [](Key k) { return Input::GetKeyDown(k); });
}

bool KeyBindings::Released(Action action) {
  const Slots& slots = Current()[action];
  return std::any_of(slots.begin(), slots.end(), [](Key k) { return Input::GetKeyUp(k); });
}

const KeyBindings::Slots& KeyBindings::DefaultKeys(Action action) { return kDefaults[action]; }
std::string KeyBindings::SaveKey(Action action) { return std::string("KEY_") + kSaveNames[action]; }
const char* KeyBindings::FieldName(Action action) { return kFieldNames[action]; }

std::string KeyBindings::DisplayName(Key key) {
  if (key == Key::Unknown) return "\u2014";
  const std::string_view name = Input::KeyName(key);
  // The digit keys lose their prefix: "Alpha1" shows as "1".
  if (name.starts_with("Alpha")) return std::string(name.substr(5));
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A capital starts a new word unless it is the first letter or follows a digit, so "LeftShift"
    // becomes "LEFT SHIFT".
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(name[i - 1])))
      out += ' ';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace vantor::game
