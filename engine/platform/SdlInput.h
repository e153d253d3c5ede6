#pragma once
// Turns SDL events into the engine's input: keys by physical position, the mouse
// and touches as pointers in drawable pixels (origin bottom-left, y up), game
// controllers as the stick and the boost button.
#include <SDL.h>

#include <map>

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"

namespace vantor {

class SdlInput {
 public:
  static constexpr float kStickDeadZone = 0.15f;

  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Window size in SDL's units and drawable size in pixels (they differ on high-DPI screens).
  void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Returns true when the event was input (and has been queued).
  bool Handle(const SDL_Event& event);
  // Releases every held key and pointer, for a window that lost focus.
  void ReleaseAll();

  static Key KeyFromScancode(SDL_Scancode code);

 private:
  Vec2 MousePixels(int x, int y) const;
  Vec2 TouchPixels(float x, float y) const;
  int PointerIdFor(SDL_FingerID finger, bool create);
  void ApplyController();

  int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  Vec2 stick_{0.0f};
  bool triggerHeld_ = false;
  bool mouseHeld_ = false;
  Vec2 mouse_{0.0f};
};

}  // namespace vantor
