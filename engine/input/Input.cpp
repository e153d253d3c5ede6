/*
 * Turns raw key, pad and pointer events into a snapshot that stays steady for a frame. The Queue*
 * calls append to a queue in one shared State, and BeginFrame clears the previous frame's edges,
 * applies the queue in arrival order and empties it, so a queued event shows in the getters after
 * the next BeginFrame. Stick and trigger values skip the queue and are stored at once, but the
 * boost flags still wait for BeginFrame. The state has no locking, so feeding, reading and
 * BeginFrame must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace vantor {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr size_t kPadCount = static_cast<size_t>(PadButton::Count);
// Same order as PadButton: PadButtonFromName casts the index found here straight to the enum.
constexpr std::array<std::string_view, kPadCount> kPadNames = {
    "South", "East", "West", "North", "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

struct Event {
  enum Kind { KeyDown, KeyUp, PadDown, PadUp, PointerDown, PointerMove, PointerUp } kind;
  Key key = Key::Unknown;
  PadButton pad = PadButton::Count;
  int id = 0;
  Vec2 position{0.0f};
};

struct AxisKeys {
  std::vector<Key> negative, positive;
};

struct State {
  // held lasts across frames, while down and up mark changes and live for one frame.
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> down{};
  std::array<bool, kKeyCount> up{};
  std::array<bool, kPadCount> padHeld{};
  std::array<bool, kPadCount> padDown{};
  std::vector<Event> queue;
  std::vector<Pointer> pointers;
  // Last known mouse position, kept even with no button held; mouseDeltaX is measured against it.
  Vec2 mouse{0.0f};
  bool mousePresent = false;
  float mouseDeltaX = 0.0f;
  Vec2 stick{0.0f};
  bool controllerBoost = false;  // the right trigger, or whoever drives the controller
  bool boostHeld = false, boostDown = false, boostUp = false;  // the trigger or the south button
  AxisKeys horizontal{{Key::A, Key::Left}, {Key::D, Key::Right}};
  AxisKeys vertical{{Key::S, Key::Down}, {Key::W, Key::Up}};
  bool capturing = false;
  Key captured = Key::Unknown;
};

// A function-local static is built on first use, so input calls made during another file's static
// initialisation still find a constructed state.
State& S() {
  static State state;
  return state;
}

size_t Index(Key k) { return static_cast<size_t>(k); }

// Edges come from a change of held, so a repeated press while the key is held raises no second
// down. A press and release in one frame leaves held false but sets both down and up, so a quick
// tap is still seen.
void ApplyKey(State& s, Key key, bool pressed) {
  size_t i = Index(key);
  if (key == Key::Unknown || i >= kKeyCount) return;
  if (pressed && !s.held[i]) s.down[i] = true;
  if (!pressed && s.held[i]) s.up[i] = true;
  s.held[i] = pressed;
}

// The result points into the pointers vector, so adding or erasing a pointer can invalidate it.
Pointer* Find(State& s, int id) {
  for (auto& p : s.pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// Indexed by Key, so a new enumerator needs its name at the same position. Too few names still
// compile and leave empty ones at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right", "Home",
    "End", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

bool AnyHeld(const State& s, const std::vector<Key>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&s](Key k) { return k != Key::Unknown && s.held[Index(k)]; });
}

// Several held keys on one side still count as 1, and keys held on both sides cancel to 0.
float KeyAxis(const State& s, const AxisKeys& axis) {
  return (AnyHeld(s, axis.positive) ? 1.0f : 0.0f) - (AnyHeld(s, axis.negative) ? 1.0f : 0.0f);
}

}  // namespace

bool Input::GetKey(Key key) { return key != Key::Unknown && S().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Unknown && S().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Unknown && S().up[Index(key)]; }
bool Input::GetPadButton(PadButton b) { return b < PadButton::Count && S().padHeld[static_cast<size_t>(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return b < PadButton::Count && S().padDown[static_cast<size_t>(b)]; }

float Input::GetAxis(std::string_view name) {
  const State& s = S();
  // Keys and stick add up before the clamp: a negative key with the stick at 0.4 gives -0.6, a
  // positive key with the same stick gives 1.
  if (name == "Horizontal") return std::clamp(KeyAxis(s, s.horizontal) + s.stick.x, -1.0f, 1.0f);
  if (name == "Vertical") return std::clamp(KeyAxis(s, s.vertical) + s.stick.y, -1.0f, 1.0f);
  // Not clamped: 40 pixels of motion in a frame read as 2.
  if (name == "Mouse X") return s.mouseDeltaX / 20.0f;
  return 0.0f;
}

// Replaces both sides at once; an empty list leaves that side without keys.
bool Input::SetAxisKeys(std::string_view axis, std::vector<Key> negative, std::vector<Key> positive) {
  State& s = S();
  AxisKeys* keys = axis == "Horizontal" ? &s.horizontal : axis == "Vertical" ? &s.vertical : nullptr;
  if (!keys) return false;
  *keys = {std::move(negative), std::move(positive)};
  return true;
}

// Switching capture on or off also discards a captured key that was not taken yet.
void Input::CaptureNextKey(bool on) {
  S().capturing = on;
  S().captured = Key::Unknown;
}

bool Input::capturing() { return S().capturing; }

// Taking clears the stored key, so a second call returns Key::Unknown until another capture
// succeeds.
Key Input::TakeCapturedKey() { return std::exchange(S().captured, Key::Unknown); }

Vec2 Input::controllerStick() { return S().stick; }
Vec2 Input::mousePosition() { return S().mouse; }
bool Input::mousePresent() { return S().mousePresent; }
const std::vector<Pointer>& Input::pointers() { return S().pointers; }

// The pointer is good until the next BeginFrame or Reset, which may move or remove entries.
const Pointer* Input::FindPointer(int id) { return Find(S(), id); }

void Input::QueueKey(Key key, bool down) {
  S().queue.push_back({down ? Event::KeyDown : Event::KeyUp, key, PadButton::Count, 0, {}});
}
void Input::QueuePadButton(PadButton button, bool down) {
  S().queue.push_back({down ? Event::PadDown : Event::PadUp, Key::Unknown, button, 0, {}});
}
void Input::QueuePointerDown(int id, Vec2 p) { S().queue.push_back({Event::PointerDown, Key::Unknown, PadButton::Count, id, p}); }
void Input::QueuePointerMove(int id, Vec2 p) { S().queue.push_back({Event::PointerMove, Key::Unknown, PadButton::Count, id, p}); }
void Input::QueuePointerUp(int id, Vec2 p) { S().queue.push_back({Event::PointerUp, Key::Unknown, PadButton::Count, id, p}); }

void Input::SetControllerAxes(Vec2 leftStick) {
  S().stick = {std::clamp(leftStick.x, -1.0f, 1.0f), std::clamp(leftStick.y, -1.0f, 1.0f)};
}

void Input::SetControllerBoost(bool held) { S().controllerBoost = held; }

// Releases go through the queue so the next frame reports normal up edges. Stick and trigger have
// no queue and are zeroed directly.
void Input::QueueReleaseAll() {
  State& s = S();
  for (size_t k = 1; k < kKeyCount; ++k)
    if (s.held[k]) QueueKey(static_cast<Key>(k), false);
  for (size_t b = 0; b < kPadCount; ++b)
    if (s.padHeld[b]) QueuePadButton(static_cast<PadButton>(b), false);
  for (const Pointer& p : s.pointers)
    if (p.held) QueuePointerUp(p.id, p.position);
  s.stick = Vec2(0.0f);
  s.controllerBoost = false;
}

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.padDown.fill(false);
  s.mouseDeltaX = 0.0f;
  // Released pointers are dropped a frame late, so releasedThisFrame can be read for one whole
  // frame. This must run before new events are applied, or a fresh release would vanish unseen.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.held; });
  for (auto& p : s.pointers) {
    p.delta = Vec2(0.0f);
    p.pressedThisFrame = p.releasedThisFrame = false;
  }
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::KeyDown:
        // A key already held does not count as the captured one; its repeat falls through to
        // ApplyKey, which ignores it. The captured key never becomes held, so its later release
        // raises no up edge either.
        if (s.capturing && e.key != Key::Unknown && !s.held[Index(e.key)]) {
          s.captured = e.key;
          s.capturing = false;
          break;
        }
        ApplyKey(s, e.key, true);
        break;
      case Event::KeyUp: ApplyKey(s, e.key, false); break;
      case Event::PadDown:
      case Event::PadUp: {
        if (e.pad >= PadButton::Count) break;
        const size_t i = static_cast<size_t>(e.pad);
        const bool pressed = e.kind == Event::PadDown;
        if (pressed && !s.padHeld[i]) s.padDown[i] = true;
        s.padHeld[i] = pressed;
        break;
      }
      case Event::PointerDown: {
        Pointer* p = Find(s, e.id);
        if (!p) {
          // Created at the event's position, so the delta added below is zero for a new pointer.
          // An id still in the list keeps its entry and its place in the order.
          s.pointers.push_back(Pointer{e.id, e.position, Vec2(0.0f), false, false, false});
          p = &s.pointers.back();
        }
        p->delta += e.position - p->position;
        p->position = e.position;
        p->held = true;
        p->pressedThisFrame = true;
        break;
      }
      case Event::PointerMove: {
        if (e.id == kMousePointerId) {
          // s.mouse moves on after each event, so steps add up: from 100 to 110 to 130 gives 10 +
          // 20 = 30.
          s.mouseDeltaX += e.position.x - s.mouse.x;
        }
        // Moves of a pointer that is not held, such as a hovering mouse, leave the list alone.
        if (Pointer* p = Find(s, e.id); p && p->held) {
          p->delta += e.position - p->position;
          p->position = e.position;
        }
        break;
      }
      case Event::PointerUp: {
        if (Pointer* p = Find(s, e.id)) {
          p->delta += e.position - p->position;
          p->position = e.position;
          p->held = false;
          p->releasedThisFrame = true;
        }
        break;
      }
    }
    // The comparison relies on the pointer kinds coming last in Event::Kind.
    if (e.id == kMousePointerId && e.kind >= Event::PointerDown) {
      s.mouse = e.position;
      s.mousePresent = true;
    }
  }
  s.queue.clear();
  // The south button boosts like the trigger, from whatever pressed it: a real
  // controller and a script's "pad down South" take this one path. It is a button
  // of its own, not a key, so a boost bound to another key keeps the controller's.
  const bool boost = s.controllerBoost || s.padHeld[static_cast<size_t>(PadButton::South)];
  // Both edges compare with the previous frame's boostHeld, so that is overwritten last. Pressing
  // South while the trigger is held raises no second down.
  s.boostDown = boost && !s.boostHeld;
  s.boostUp = !boost && s.boostHeld;
  s.boostHeld = boost;
}

bool Input::GetControllerBoost() { return S().boostHeld; }
bool Input::GetControllerBoostDown() { return S().boostDown; }
bool Input::GetControllerBoostUp() { return S().boostUp; }

// Also drops queued events, a running capture and custom axis keys, which return to their
// defaults.
void Input::Reset() { S() = State{}; }

Key Input::KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kKeyCount; ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  // Lowercase letters and bare digits are offsets from A and Alpha0: "c" is A + 2 and "7" is
  // Alpha0 + 7. This needs those enumerators to stay consecutive.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(Index(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(Index(Key::Alpha0) + (name[0] - '0'));
  return Key::Unknown;
}

// The key must be below Key::Count, as it indexes the table directly.
std::string_view Input::KeyName(Key key) { return kNames[Index(key)]; }

PadButton Input::PadButtonFromName(std::string_view name) {
  for (size_t i = 0; i < kPadCount; ++i)
    if (kPadNames[i] == name) return static_cast<PadButton>(i);
  return PadButton::Count;
}

}  // namespace vantor
