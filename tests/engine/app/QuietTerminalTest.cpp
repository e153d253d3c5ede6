// What the real game writes to the terminal: standard error carries warnings and
// errors only, every log line goes to the log file, --verbose echoes the info lines
// to standard error too, and the autopilot's match lines stay on standard output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct TerminalRun {
  int exitCode = -1;
  std::string out, err, log;
};

// One autoplayed match, ended by the script (a destruction, the revive ad, a second destruction).
TerminalRun PlayOneMatch(const fs::path& dir, const std::string& extra) {
  fs::create_directories(dir);
  const std::string script = testing::WriteScript(
      dir.string(), "wait 20\ncall VantorPlayerEntity TakeDamage 100000\nwait 15\ncall VantorPlayerEntity TakeDamage 100000\nwait 60\n");
  const std::string command = std::string(VANTOR_BINARY_PATH) + " --headless --mute --seed 5 --enemies 0 --autoplay" +
                              " --matches 1 --data-dir " + (dir / "data").string() + " --script " + script + " " +
                              extra + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
  TerminalRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(dir / "out");
  run.err = ReadAll(dir / "err");
  run.log = ReadAll(dir / "data" / "vantor-arena.log");
  return run;
}

// Starts of lines the game logs as information on every first run: the ad service's start-up, a store write,
// the match's start.
const std::vector<std::string> kInfoLines = {"Google Mobile Ads initialization complete.\n",
                                             "settings: wrote \"PLAYER_MONEY\" = ", "play\n"};

bool HasLineStarting(const std::string& text, const std::string& start) {
  return ("\n" + text).find("\n" + start) != std::string::npos;
}

void ExpectOnlyMatchLinesOnStandardOutput(const TerminalRun& run) {
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_TRUE(lines[0].starts_with("{\"match\":1,")) << lines[0];
}

TEST(QuietTerminal, StandardErrorCarriesWarningsAndErrorsOnlyAndTheLogFileEverything) {
  const fs::path dir = testing::MakeTempDir("vantor-quiet");
  const TerminalRun run = PlayOneMatch(dir, "");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectOnlyMatchLinesOnStandardOutput(run);
  for (const std::string& line : Lines(run.err))
    EXPECT_TRUE(line.starts_with("warning: ") || line.starts_with("error: ")) << "an info line on standard error: " << line;
  for (const std::string& line : kInfoLines) {
    EXPECT_FALSE(HasLineStarting(run.err, line)) << line;
    EXPECT_TRUE(HasLineStarting(run.log, line)) << line << "\n" << run.log.substr(0, 2000);
  }
  fs::remove_all(dir);
}

TEST(QuietTerminal, VerboseEchoesTheInfoLinesToStandardError) {
  const fs::path dir = testing::MakeTempDir("vantor-verbose");
  const TerminalRun run = PlayOneMatch(dir, "--verbose");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectOnlyMatchLinesOnStandardOutput(run);
  for (const std::string& line : kInfoLines) {
    EXPECT_TRUE(HasLineStarting(run.err, line)) << line << "\n" << run.err.substr(0, 2000);
    EXPECT_TRUE(HasLineStarting(run.log, line)) << line;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vantor
