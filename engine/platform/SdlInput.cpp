/*
 * Handle turns one SDL event at a time into calls on the static Input queue. The object keeps what
 * a single event does not carry: the surface sizes, the finger-to-pointer map, the open
 * controllers and the last stick, trigger and mouse state. Pointer positions are scaled by the
 * sizes given to SetSurface, so it has to be called before pointer events are handled and again
 * after a resize. ReleaseAll uses the same state to queue the matching releases.
 */
#include "engine/platform/SdlInput.h"

#include <cmath>

namespace vantor {
namespace {

// Sint16 reaches -32768, so the clamp keeps the lowest value at -1. What lies past the dead zone
// of 0.15 is stretched to 0..1: v = 0.575 returns (0.575 - 0.15) / 0.85 = 0.5.
float StickValue(Sint16 raw) {
  float v = std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f);
  if (std::fabs(v) < SdlInput::kStickDeadZone) return 0.0f;
  // Rescale past the dead zone so small pushes still start from zero.
  return std::copysign((std::fabs(v) - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), v);
}


// Count marks a button without a mapping, which Handle then drops.
PadButton PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return PadButton::Count;
  }
}
}  // namespace

// The controllers must be closed while SDL is still running, so this object has to go before SDL
// shuts down.
SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// The floor of 1 keeps the divisions in MousePixels from hitting zero when a size is reported as
// 0.
void SdlInput::SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
}

// SDL's y runs down from the top, so it is flipped here. With an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1100).
Vec2 SdlInput::MousePixels(int x, int y) const {
  float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window, so only the drawable size is needed.
Vec2 SdlInput::TouchPixels(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Without create, an unknown finger gives -2, which callers recognise as negative. With create,
// fingers holding 0 and 2 leave 1 for the next one.
int SdlInput::PointerIdFor(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -2;
  // The lowest id no finger holds, so ids stay small and are reused.
  auto taken = [this](int candidate) {
    for (const auto& [f, used] : fingers_)
      if (used == candidate) return true;
    return false;
  };
  int id = 0;
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlInput::ApplyController() {
  Input::SetControllerAxes(stick_);
  Input::SetControllerBoost(triggerHeld_);
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat comes from a key that is already down, so it is swallowed without queuing a
      // second press.
      if (e.key.repeat) return true;
      Key key = KeyFromScancode(e.key.keysym.scancode);
      if (key != Key::Unknown) Input::QueueKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a touch
      mouse_ = MousePixels(e.motion.x, e.motion.y);
      Input::QueuePointerMove(Input::kMousePointerId, mouse_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Buttons other than the left one count as handled but queue nothing.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      mouse_ = MousePixels(e.button.x, e.button.y);
      // Remembered so that ReleaseAll knows whether a mouse release is due.
      mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
      if (mouseHeld_)
        Input::QueuePointerDown(Input::kMousePointerId, mouse_);
      else
        Input::QueuePointerUp(Input::kMousePointerId, mouse_);
      return true;
    }
    case SDL_FINGERDOWN:
      Input::QueuePointerDown(PointerIdFor(e.tfinger.fingerId, true), TouchPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (int id = PointerIdFor(e.tfinger.fingerId, false); id >= 0)
        Input::QueuePointerMove(id, TouchPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      // The id is freed only after its release is queued, because the next finger down may take it
      // over.
      if (int id = PointerIdFor(e.tfinger.fingerId, false); id >= 0) {
        Input::QueuePointerUp(id, TouchPixels(e.tfinger.x, e.tfinger.y));
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event SDL's which is a device index, but for removal it is an instance id. The
      // map is keyed by instance id so that the removal can find its entry.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      // Stick, trigger and pad buttons are one state shared by all controllers, so removing any of
      // them puts everything to rest. Otherwise a push held while unplugging could stay in force.
      stick_ = Vec2(0.0f);
      triggerHeld_ = false;
      ApplyController();
      for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (Input::GetPadButton(static_cast<PadButton>(b))) Input::QueuePadButton(static_cast<PadButton>(b), false);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = StickValue(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = -StickValue(e.caxis.value); break;  // SDL's y points down
        // The trigger runs from 0 to 32767, so it counts as held just past half way: 16384 is not
        // held, 16385 is.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: triggerHeld_ = e.caxis.value > 16384; break;
        default: return true;
      }
      ApplyController();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (PadButton b = PadButtonOf(e.cbutton.button); b != PadButton::Count)
        Input::QueuePadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    default: return false;
  }
}

void SdlInput::ReleaseAll() {
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    if (Input::GetKey(static_cast<Key>(k))) Input::QueueKey(static_cast<Key>(k), false);
  if (mouseHeld_) Input::QueuePointerUp(Input::kMousePointerId, mouse_);
  mouseHeld_ = false;
  // Each finger is lifted where Input last saw it. Once the map is cleared, later motion or
  // release events of these fingers find no id and are ignored.
  for (const auto& [finger, id] : fingers_)
    if (const Pointer* p = Input::FindPointer(id)) Input::QueuePointerUp(id, p->position);
  fingers_.clear();
}

// The ranges are mapped by offset, so Key must list A to Z, Alpha1 to Alpha9 and F1 to F12 without
// gaps and in SDL's order: SDL_SCANCODE_C becomes Key::A + 2. SDL puts 0 after 9, hence its own
// case below.
Key SdlInput::KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    default: return Key::Unknown;
  }
}

}  // namespace vantor
