#include "engine/app/CommandLine.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>

namespace vantor {

void AddEngineOptions(CLI::App& cli, AppOptions& o) {
  cli.set_version_flag("--version", std::string("vantor-arena ") + VANTOR_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or sound device");
  cli.add_option("--seed", o.seed, "Seed of the random generator, for reproducible runs");
  cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds instead of the real clock")
      ->check(CLI::Range(0.0001f, 0.3334f));
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", o.seconds, "Run this many seconds of frame time, then exit (unscaled: a paused game still counts; simulated time when headless)")->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", o.dataDir, "Folder for the saved settings and the log");
  cli.add_option("--script", o.script, "Run an automation script")->check(CLI::ExistingFile);
  auto* full = cli.add_flag("--fullscreen", o.fullscreen, "Start full-screen");
  cli.add_flag("--windowed", o.windowed, "Start in a window")->excludes(full);
  cli.add_option_function<std::string>(
         "--resolution",
         [&o](const std::string& text) {
           int w = 0, h = 0;
           char x = 0;
           if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
               w > 16384 || h > 16384)
             throw CLI::ValidationError("--resolution", "expected WIDTHxHEIGHT, for example 1280x720");
           o.width = w;
           o.height = h;
         },
         "Window size, WIDTHxHEIGHT")
      ->type_name("WxH");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG (with --frames)");
  cli.add_flag("--mute", o.mute, "Start with all sound off");
}

int ParseCommandLine(CLI::App& cli, int argc, char** argv) {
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
  SDL_free(pref);
  return path;
}

}  // namespace vantor
