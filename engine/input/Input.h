#pragma once
// Input state of the current frame: keys, named axes, pointers (mouse and touches)
// and game controllers. Platform backends and automation feed events through the
// Queue* calls; BeginFrame applies them at the start of the frame.
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor {

enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete, LeftShift, RightShift, LeftControl, RightControl,
  LeftAlt, RightAlt, Up, Down, Left, Right, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// Game controller buttons by position: South presses in menus, East goes back.
enum class PadButton { South, East, West, North, Start, Back, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

// One finger or the mouse. Positions in screen pixels, origin bottom-left, y up.
struct Pointer {
  int id = 0;              // mouse: -1; touches: their finger id; automation: any
  Vec2 position{0.0f};
  Vec2 delta{0.0f};        // movement during this frame
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

class Input {
 public:
  static constexpr int kMousePointerId = -1;

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  // The controller's boost: its right trigger or its south button, held, gone down or
  // let go this frame.
  static bool GetControllerBoost();
  static bool GetControllerBoostDown();
  static bool GetControllerBoostUp();
  // "Horizontal" (A/D, Left/Right, left stick x), "Vertical" (S/W, Down/Up, left
  // stick y), each -1..1; "Mouse X": horizontal pointer motion this frame in
  // pixels / 20. Unknown names read 0.
  static float GetAxis(std::string_view name);
  // The keys of "Horizontal" or "Vertical" (Key::Unknown for none); false for another name.
  static bool SetAxisKeys(std::string_view axis, std::vector<Key> negative, std::vector<Key> positive);

  // While capturing, the next key going down is held back from everyone and kept
  // for TakeCapturedKey (a binding being chosen); the capture then ends.
  static void CaptureNextKey(bool on);
  static bool capturing();
  static Key TakeCapturedKey();  // Key::Unknown when none came
  static Vec2 controllerStick();  // the left stick alone, -1..1 each, y up
  static Vec2 mousePosition();
  static bool mousePresent();
  // Pointers that are held or were released this frame, in the order they went down.
  static const std::vector<Pointer>& pointers();
  static const Pointer* FindPointer(int id);

  // Feeding, from the platform or automation; applied at the next BeginFrame.
  static void QueueKey(Key key, bool down);
  static void QueuePadButton(PadButton button, bool down);
  static void QueuePointerDown(int id, Vec2 position);
  static void QueuePointerMove(int id, Vec2 position);
  static void QueuePointerUp(int id, Vec2 position);
  static void SetControllerAxes(Vec2 leftStick);  // -1..1 each, y up
  // The right trigger: held, it boosts, as the south button does (a queued South
  // press boosts by itself).
  static void SetControllerBoost(bool held);
  // Lets go of every key, controller button and pointer held (the window lost the focus).
  static void QueueReleaseAll();

  static void BeginFrame();
  static void Reset();

  static Key KeyFromName(std::string_view name);  // "W", "Space", "Up", "Alpha1", ...; Unknown otherwise
  static std::string_view KeyName(Key key);
  static PadButton PadButtonFromName(std::string_view name);  // "South", "DPadUp", ...; Count otherwise
};

}  // namespace vantor
