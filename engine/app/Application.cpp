/*
 * Drives a world frame by frame until a quit request, a closed platform, a finished script or
 * monkey, or a frame or time limit ends the loop. Each pass pumps events, lets the script and
 * monkey act, runs the world, presents, and only then checks the limits. The exit code is gathered
 * on the way out, after an optional screenshot.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <thread>

#include "engine/app/Frame.h"
#include "engine/app/Monkey.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vantor {
namespace {
// Run clears this on entry, so a Quit made before Run has no effect.
bool g_quit = false;
using Clock = std::chrono::steady_clock;
// Taken while the program loads, before main: the start the first frame is measured from.
const Clock::time_point g_processStart = Clock::now();
}  // namespace

void Application::Quit() { g_quit = true; }

Application::Application(AppOptions options, Platform& platform) : options_(std::move(options)), platform_(platform) {
  // Headless runs are simulations: a fixed frame time keeps them reproducible and fast.
  if (options_.fixedDt <= 0.0f && platform_.headless()) options_.fixedDt = 1.0f / 60.0f;
}

int Application::Run(World& world, ScriptRunner* script, Monkey* monkey) {
  g_quit = false;
  platform_.Attach(world);
  int frames = 0;
  auto last = Clock::now();
  int exitCode = 0;
  while (!g_quit && !QuitSignals::requested()) {
    auto frameStart = Clock::now();
    if (!platform_.PumpEvents()) break;
    // The script acts before the world runs, so the pass in which it finishes draws no further
    // frame.
    if (script) {
      script->Advance();
      if (script->finished()) {
        exitCode = script->failed() ? 1 : 0;
        break;
      }
    }
    if (monkey) monkey->BeforeFrame();
    float dt = options_.fixedDt > 0.0f ? options_.fixedDt : std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    RunFrame(world, dt);
    platform_.Present();
    ++frames;
    if (frames == 1) {
      if (!platform_.headless())
        Log::Infof("first frame shown {:.3f} s after start",
                   std::chrono::duration<double>(Clock::now() - g_processStart).count());
      if (afterFirstFrame) afterFirstFrame();
    }
    if (monkey) {
      monkey->AfterFrame();
      if (monkey->finished()) {
        exitCode = monkey->exitCode();
        break;
      }
    }
    if (options_.frames > 0 && frames >= options_.frames) break;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    if (options_.seconds > 0.0f && Time::unscaledTime >= options_.seconds - 1e-6f) break;
    if (!platform_.headless() && Time::targetFrameRate > 0) {
      auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
      auto elapsed = Clock::now() - frameStart;
      if (elapsed < budget) std::this_thread::sleep_for(budget - elapsed);
    }
  }
  // Reached however the loop ended; a failed save never replaces an earlier nonzero code.
  if (!options_.screenshot.empty() && !platform_.SaveScreenshot(options_.screenshot)) {
    Log::Errorf("could not save the screenshot {}", options_.screenshot);
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace vantor
