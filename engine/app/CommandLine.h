#pragma once
// The engine's command-line flags; the game adds its own to the same parser.
#include <CLI/CLI.hpp>

#include "engine/app/AppOptions.h"
#include "engine/core/Screen.h"

namespace vantor {

void AddEngineOptions(CLI::App& cli, AppOptions& options);
// Parses; returns -1 to go on, otherwise the exit code (0 for --help and
// --version, 2 for bad flags after printing the usage).
int ParseCommandLine(CLI::App& cli, int argc, char** argv);
// The folder for the store and the log: --data-dir or the user's data folder.
std::string ResolveDataDir(const AppOptions& options);
// The safe area of the drawing surface in pixels (origin bottom left): --safe-area,
// else in full screen the display's usable bounds, else the whole surface.
Rect ResolveSafeArea(const AppOptions& options);

}  // namespace vantor
