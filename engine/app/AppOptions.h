#pragma once
// What the command line asks of one run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

struct AppOptions {
  bool headless = false;
  std::optional<uint64_t> seed;
  float fixedDt = 0.0f;       // 0: real frame times (headless runs default to 1/60)
  int frames = -1;            // stop after this many frames
  float seconds = -1.0f;      // stop after this much unscaled time
  std::string dataDir;        // empty: the user's data folder
  std::string script;         // automation script to run
  float monkeySeconds = 0.0f; // > 0: random play for this long (unscaled time), checking the game's rules
  bool fullscreen = false;
  bool windowed = false;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;     // --resolution was given: it wins over a stored window size
  std::string screenshot;     // written after the last frame of --frames
  bool mute = false;
  bool verbose = false;       // info lines on standard error as well as in the log file
  std::optional<std::array<int, 4>> safeArea;  // simulated notch: insets left, top, right, bottom in pixels
};

}  // namespace vantor
