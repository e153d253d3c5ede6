#pragma once
// What the application loop needs of its surroundings: a window or nothing.
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"

namespace vantor {

class World;

class Platform {
 public:
  virtual ~Platform() = default;
  // Turns pending platform events into input state; false once quitting was asked for.
  virtual bool PumpEvents() = 0;
  // Shows the drawn frame and paces the loop to the target frame rate.
  virtual void Present() = 0;
  virtual bool headless() const = 0;
  // Called once the world exists, before the first frame (drawing, sound set-up).
  virtual void Attach(World& /*world*/) {}
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

class HeadlessPlatform : public Platform {
 public:
  bool PumpEvents() override { return true; }
  void Present() override {}
  bool headless() const override { return true; }
};

// A window when asked for and possible, otherwise headless.
std::unique_ptr<Platform> CreatePlatform(const AppOptions& options);

}  // namespace vantor
