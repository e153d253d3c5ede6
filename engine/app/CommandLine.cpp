/*
 * Turns the command line into an AppOptions and works out the two values that also depend on the
 * system: the data folder and the safe area. AddEngineOptions ties flags to fields,
 * ParseCommandLine fills them or yields an exit code, and the two Resolve functions read the
 * result, so they belong after a successful parse. ResolveSafeArea also reads Screen, so the
 * surface size must be set by then.
 */
#include "engine/app/CommandLine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace vantor {

// The parser keeps references to the fields of o, and two callbacks capture o itself, so o must
// live until parsing is over. A ValidationError thrown in a callback is a CLI::ParseError and ends
// in the last handler of ParseCommandLine.
void AddEngineOptions(CLI::App& cli, AppOptions& o) {
  cli.set_version_flag("--version", std::string("vantor-arena ") + VANTOR_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or sound device");
  cli.add_option("--seed", o.seed, "Seed of the random generator, for reproducible runs");
  cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds instead of the real clock")
      ->check(CLI::Range(0.0001f, 0.3334f));
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", o.seconds, "Run this many seconds of frame time, then exit (unscaled: a paused game still counts; simulated time when headless)")->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", o.dataDir, "Folder for the saved settings and the log");
  // The pointer is kept for excludes() below, which makes --script together with --monkey a parse
  // error.
  auto* script = cli.add_option("--script", o.script, "Run an automation script")->check(CLI::ExistingFile);
  cli.add_option("--monkey", o.monkeySeconds,
                 "Play by random input for this many seconds (unscaled), checking the game's rules every frame; "
                 "with --seed to play a run again")
      ->check(CLI::Range(0.001f, 1.0e7f))
      ->excludes(script);
  auto* full = cli.add_flag("--fullscreen", o.fullscreen, "Start full-screen");
  cli.add_flag("--windowed", o.windowed, "Start in a window")->excludes(full);
  cli.add_option_function<std::string>(
         "--resolution",
         [&o](const std::string& text) {
           int w = 0, h = 0;
           char x = 0;
           // 1280x720 passes, 1280*720 fails on the separator and 32x720 on the minimum of 64. The
           // fields are written after this check, so a refused value leaves them as they were.
           if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
               w > 16384 || h > 16384)
             throw CLI::ValidationError("--resolution", "expected WIDTHxHEIGHT, for example 1280x720");
           o.width = w;
           o.height = h;
           // CreatePlatform copies this to windowSizeGiven, so a stored size does not replace the
           // one given here.
           o.sizeGiven = true;
         },
         "Window size, WIDTHxHEIGHT")
      ->type_name("WxH");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG (with --frames)");
  cli.add_flag("--mute", o.mute, "Start with all sound off");
  cli.add_flag("--verbose", o.verbose, "Echo the log's info lines to standard error (warnings and errors always go there)");
  cli.add_option_function<std::string>(
         "--safe-area",
         [&o](const std::string& text) {
           std::array<int, 4> insets{};
           char tail = 0;
           // The extra %c catches trailing text: 0,0,90,0 reads four values, while 0,0,90,0px
           // reads a fifth and is refused.
           if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &insets[0], &insets[1], &insets[2], &insets[3], &tail) != 4 ||
               std::any_of(insets.begin(), insets.end(), [](int v) { return v < 0 || v > 4096; }))
             throw CLI::ValidationError("--safe-area", "expected LEFT,TOP,RIGHT,BOTTOM in pixels, for example 0,0,90,0");
           o.safeArea = insets;
         },
         "Simulate a notch: the safe area leaves out these pixels at the left, top, right and bottom")
      ->type_name("L,T,R,B");
}

Rect ResolveSafeArea(const AppOptions& options) {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  float left = 0, top = 0, right = 0, bottom = 0;
  if (options.safeArea) {
    const auto& s = *options.safeArea;
    left = static_cast<float>(s[0]), top = static_cast<float>(s[1]);
    right = static_cast<float>(s[2]), bottom = static_cast<float>(s[3]);
  } else if (Screen::fullScreen && SDL_WasInit(SDL_INIT_VIDEO)) {
    // A full-screen game keeps clear of what the system reserves (panels, a notch),
    // scaled from the display's size to the drawing surface.
    SDL_Rect all, usable;
    // If either query fails or the display is empty, the insets stay 0 and the whole surface
    // counts as usable.
    if (SDL_GetDisplayBounds(0, &all) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && all.w > 0 && all.h > 0) {
      const float sx = w / static_cast<float>(all.w), sy = h / static_cast<float>(all.h);
      left = static_cast<float>(usable.x - all.x) * sx;
      // On a 2560x1440 display whose usable part starts 40 down, with a 1280x720 surface, sy is
      // 0.5, top is 20 and the result is 0, 0, 1280, 700.
      top = static_cast<float>(usable.y - all.y) * sy;
      right = static_cast<float>(all.x + all.w - usable.x - usable.w) * sx;
      bottom = static_cast<float>(all.y + all.h - usable.y - usable.h) * sy;
    }
  }
  // Screen rectangles start at the bottom left.
  const float width = std::max(0.0f, w - left - right), height = std::max(0.0f, h - top - bottom);
  // The bottom inset becomes y. Insets larger than the surface give a size of zero, not a negative
  // one, and the origin stops at the surface's edge.
  return {std::min(left, w), std::min(bottom, h), width, height};
}

int ParseCommandLine(CLI::App& cli, int argc, char** argv) {
  // The help and version requests derive from ParseError, so their handlers must come first;
  // otherwise --help would be reported as an error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vantor-arena: " << e.what() << "\n\n" << cli.help();
    return 2;
  }
  return -1;
}

std::string ResolveDataDir(const AppOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  char* pref = SDL_GetPrefPath("", "vantor-arena");
  if (!pref) return ".";
  std::string path = pref;
  // SDL allocated the string, so it is copied into path before being freed here.
  SDL_free(pref);
  return path;
}

}  // namespace vantor
