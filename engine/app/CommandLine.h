#pragma once
// The engine's command-line flags; the game adds its own to the same parser.
#include <CLI/CLI.hpp>

#include "engine/app/AppOptions.h"

namespace vantor {

void AddEngineOptions(CLI::App& cli, AppOptions& options);
// Parses; returns -1 to go on, otherwise the exit code (0 for --help and
// --version, 2 for bad flags after printing the usage).
int ParseCommandLine(CLI::App& cli, int argc, char** argv);
// The folder for the store and the log: --data-dir or the user's data folder.
std::string ResolveDataDir(const AppOptions& options);

}  // namespace vantor
