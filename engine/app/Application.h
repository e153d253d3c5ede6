#pragma once
// The frame loop: platform events, one world step, present; until asked to stop.
#include <functional>
#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/app/Platform.h"

namespace vantor {

class Monkey;
class ScriptRunner;
class World;

class Application {
 public:
  Application(AppOptions options, Platform& platform);
  // Returns the process exit code: 0, or 1 when the script failed or the monkey found a rule broken.
  int Run(World& world, ScriptRunner* script, Monkey* monkey = nullptr);
  // Asks the loop to end after the current frame.
  static void Quit();

  // Called once, right after the first frame is shown: for start-up work that
  // would otherwise compete with that frame for the processors.
  std::function<void()> afterFirstFrame;

 private:
  AppOptions options_;
  Platform& platform_;
};

}  // namespace vantor
