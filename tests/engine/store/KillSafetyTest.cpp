// Crash safety of the real game: it is killed with SIGKILL at random moments while
// the autopilot plays and earns, a hundred times on one data folder. After every kill the
// store must open undamaged and hold every value the game reported as written
// ("settings: wrote ..." lines in its log file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr int kDestructionsPerRun = 40;
// A run lives this long at most (start-up takes a few tenths of a second).
constexpr double kShortestRun = 0.2, kLongestRun = 3.0;

// The autopilot plays (it watches the revive ad, replays, visits the garage); with
// no enemy cars the script stands in for them, destroying the player's car every 15 s.
std::string StandInScript() {
  std::string s;
  for (int i = 0; i < kDestructionsPerRun; ++i) s += "wait 15\ncall VantorPlayerEntity TakeDamage 100000\n";
  return s;
}

// Reads a double-quoted text with backslash escapes from the front of text; false when it is not one.
bool TakeQuoted(std::string_view& text, std::string& out) {
  if (text.empty() || text.front() != '"') return false;
  out.clear();
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return true;
    }
    if (text[i] == '\\' && ++i < text.size()) {
      out += text[i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return false;
}

// The last value the log reports for each key (nullopt: deleted). Only whole lines count.
using Reported = std::map<std::string, std::optional<std::string>>;
Reported ReadReported(const fs::path& log, int& lines) {
  constexpr std::string_view kPrefix = "settings: wrote ";
  Reported values;
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  lines = 0;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string_view line(text.data() + at, end - at);
    if (!line.starts_with(kPrefix)) continue;
    line.remove_prefix(kPrefix.size());
    std::string key, quoted;
    if (line == "all deleted") {
      for (auto& [k, value] : values) value.reset();
    } else if (TakeQuoted(line, key) && line == " deleted") {
      values[key].reset();
    } else if (line.starts_with(" = ")) {
      line.remove_prefix(3);
      values[key] = line.starts_with('"') ? (TakeQuoted(line, quoted) ? quoted : std::string("?")) : std::string(line);
    } else {
      ADD_FAILURE() << "a report line that does not read: " << text.substr(at, end - at);
      continue;
    }
    ++lines;
  }
  return values;
}

// Opens a copy of the folder's store files, so the check leaves the killed
// game's files as they are for the next run to recover.
std::vector<std::string> CheckStore(const fs::path& dataDir, const Reported& reported) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      faults.push_back("moved aside as damaged: " + entry.path().filename().string());
  const fs::path copy = testing::MakeTempDir("vantor-kill-check");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path file = dataDir / (std::string(SettingsStore::kFileName) + suffix);
    if (fs::exists(file)) fs::copy_file(file, copy / file.filename());
  }
  Log::SetListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) faults.push_back("opening: " + std::string(line));
  });
  {
    auto store = SettingsStore::Open(copy.string());
    for (const auto& [key, value] : reported) {
      auto found = store->Peek(key);
      if (found != value)
        faults.push_back(key + ": reported " + value.value_or("deleted") + ", found " + found.value_or("absent"));
    }
  }
  Log::SetListener(nullptr);
  fs::remove_all(copy);
  return faults;
}

TEST(KillSafety, HundredKillsLoseNothingReported) {
  const fs::path dir = testing::MakeTempDir("vantor-kill");
  const fs::path dataDir = dir / "data";
  const std::string script = testing::WriteScript(dir.string(), StandInScript());
  std::mt19937 random(19);
  std::uniform_real_distribution<double> runTime(kShortestRun, kLongestRun);
  Log::SetQuiet(true);
  int reportedLines = 0;
  Reported reported;
  for (int kill = 0; kill < kKills; ++kill) {
    const double seconds = runTime(random);
    testing::GameRun run = testing::RunGameKilledAfter(
        {"--headless", "--mute", "--seed", std::to_string(kill + 1), "--data-dir", dataDir.string(), "--autoplay",
         "--enemies", "0", "--script", script},
        seconds);
    reported = ReadReported(dataDir / "vantor-arena.log", reportedLines);
    auto faults = CheckStore(dataDir, reported);
    ASSERT_TRUE(faults.empty()) << "after kill " << kill + 1 << " at " << seconds << " s (exit " << run.exitCode
                                << "): " << faults.front() << "\n" << run.output.substr(0, 4000);
  }
  Log::SetQuiet(false);
  // The runs did play: the first one created the wallet, later ones earned (and
  // spent in the garage), each a reported write.
  std::ifstream log(dataDir / "vantor-arena.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_GT(testing::Count(text, "settings: wrote \"PLAYER_MONEY\" = "), 10u);
  EXPECT_GT(reportedLines, 100);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vantor
