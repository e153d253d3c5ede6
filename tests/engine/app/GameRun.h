#pragma once
// Runs the real game binary as a player's shell would, collecting what it prints.
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace vantor::testing {

struct GameRun {
  int exitCode = -1;   // 128 + the signal when it was killed
  std::string output;  // standard output and error together
};

// fileSizeLimit caps how far the game can grow any file (SIGXFSZ ignored), so
// its writes fail as on a full disk.
GameRun RunGame(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit = {});
// The same, but the game is killed with SIGKILL `seconds` after its output first
// holds `line` (or after `giveUp` seconds of running without it).
GameRun RunGameKilledAfterLine(const std::vector<std::string>& args, const std::string& line, double seconds,
                               double giveUp);

// The same, but `signals` are sent one after the other, `between` seconds apart, `seconds`
// after the output first holds `line`; then the game runs on until it ends.
GameRun RunGameSignalledAfterLine(const std::vector<std::string>& args, const std::string& line, double seconds,
                                  const std::vector<int>& signals, double between = 0.0, double giveUp = 600.0);

// How often part occurs in text.
size_t Count(const std::string& text, const std::string& part);

// Writes text to a script file in folder and returns its path.
std::string WriteScript(const std::string& folder, const std::string& text);

}  // namespace vantor::testing
