#pragma once
// What the application loop needs of its surroundings: a window or nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace vantor {

class World;

// A window's size in window units (a high-DPI drawable may hold more pixels).
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

class Platform {
 public:
  // The newest platform is the running game's: settings reach the window through it.
  Platform() { current_ = this; }
  virtual ~Platform() {
    if (current_ == this) current_ = nullptr;
  }
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  // Null while no platform exists (the game's behaviour tests).
  static Platform* Current() { return current_; }

  // Turns pending platform events into input state; false once quitting was asked for.
  virtual bool PumpEvents() = 0;
  // Shows the drawn frame and paces the loop to the target frame rate.
  virtual void Present() = 0;
  virtual bool headless() const = 0;
  // Called once the world exists, before the first frame (drawing, sound set-up).
  virtual void Attach(World& /*world*/) {}
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
  // The window loses or regains the focus, as when the player switches away and back:
  // delivered the way the system's own notice is, at the next PumpEvents.
  virtual void SimulateFocus(bool hasFocus) = 0;

  // The window's size, and the usable part of the display it is on; zero without a window.
  virtual WindowSize windowSize() const { return {}; }
  virtual WindowSize displaySize() const { return {}; }
  // Resizes the window and the drawing surface with it. False, with nothing changed,
  // without a window or in full screen (leaving full screen brings back the old size).
  virtual bool SetWindowSize(WindowSize /*size*/) { return false; }
  // The size was asked for on the command line, so a stored choice does not replace it.
  bool windowSizeGiven = false;

 private:
  static inline Platform* current_ = nullptr;
};

class HeadlessPlatform : public Platform {
 public:
  bool PumpEvents() override;
  void Present() override {}
  bool headless() const override { return true; }
  void Attach(World& world) override { world_ = &world; }
  void SimulateFocus(bool hasFocus) override { focusNotices_.push_back(hasFocus); }

 private:
  World* world_ = nullptr;
  std::vector<bool> focusNotices_;
};

// A window when asked for and possible, otherwise headless.
std::unique_ptr<Platform> CreatePlatform(const AppOptions& options);

}  // namespace vantor
