// Crash safety of the real game: it is killed with SIGKILL at random moments while
// the autopilot plays and earns, a hundred times on one data folder. After every kill the
// store must open undamaged and hold every value the game reported as written
// ("settings: wrote ..." lines in its log file), or the one it announced next
// ("settings: writing ...": a kill between a commit and its report).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr double kDestructionEvery = 15.0;
// Each kill lands at a random moment of the game's own time, so a busy machine
// slows the runs down but does not cut them short of play: the script logs a kill
// point that far in, and the kill follows within a quarter of a second of real time.
constexpr double kLatestKillPoint = 50.0, kLatestKillDelay = 0.25;
constexpr char kKillPoint[] = "kill point reached";

// The autopilot plays (it watches the revive ad, replays, visits the garage); with
// no enemy cars the script stands in for them, destroying the player's car every 15 s.
std::string StandInScript(double killPoint) {
  std::string s;
  double now = 0.0;
  for (double destruction = kDestructionEvery;; destruction += kDestructionEvery) {
    if (killPoint < destruction) {
      s += fmt::format("wait {:.3f}\nlog {}\nwait 60\n", killPoint - now, kKillPoint);
      return s;
    }
    s += fmt::format("wait {:.3f}\ncall VantorPlayerEntity TakeDamage 100000\n", destruction - now);
    now = destruction;
  }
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

// Each key's value (nullopt: deleted) as last reported written, and as announced
// since then and not yet reported. Only whole lines count.
using Values = std::map<std::string, std::optional<std::string>>;
struct Reported {
  Values written;
  Values announced;
};

// Applies one report ("all deleted", "KEY" deleted, "KEY" = VALUE) to values.
bool Apply(std::string_view report, Values& values, const std::set<std::string>& known) {
  std::string key, quoted;
  if (report == "all deleted") {
    for (const auto& k : known) values[k].reset();
  } else if (TakeQuoted(report, key) && report == " deleted") {
    values[key].reset();
  } else if (report.starts_with(" = ")) {
    report.remove_prefix(3);
    values[key] = report.starts_with('"') ? (TakeQuoted(report, quoted) ? quoted : std::string("?")) : std::string(report);
  } else {
    return false;
  }
  return true;
}

Reported ReadReported(const fs::path& log, int& lines) {
  constexpr std::string_view kWrote = "settings: wrote ", kWriting = "settings: writing ";
  Reported reported;
  std::set<std::string> known;
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  lines = 0;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string_view line(text.data() + at, end - at);
    const bool wrote = line.starts_with(kWrote);
    if (!wrote && !line.starts_with(kWriting)) continue;
    line.remove_prefix(wrote ? kWrote.size() : kWriting.size());
    std::string key;
    std::string_view rest = line;
    const bool named = TakeQuoted(rest, key);
    if (named) known.insert(key);
    if (!Apply(line, wrote ? reported.written : reported.announced, known)) {
      ADD_FAILURE() << "a report line that does not read: " << text.substr(at, end - at);
      continue;
    }
    if (!wrote) continue;
    ++lines;
    // Reported, so no longer only announced.
    if (named) reported.announced.erase(key);
    else reported.announced.clear();  // all deleted
  }
  return reported;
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
    for (const auto& [key, value] : reported.written) {
      auto found = store->Peek(key);
      auto next = reported.announced.find(key);
      if (found != value && (next == reported.announced.end() || found != next->second))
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
  std::mt19937 random(19);
  std::uniform_real_distribution<double> killPoint(0.0, kLatestKillPoint), killDelay(0.0, kLatestKillDelay);
  Log::SetQuiet(true);
  int reportedLines = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const double point = killPoint(random), delay = killDelay(random);
    const std::string script = testing::WriteScript(dir.string(), StandInScript(point));
    testing::GameRun run = testing::RunGameKilledAfterLine(
        {"--headless", "--mute", "--verbose", "--seed", std::to_string(kill + 1), "--data-dir", dataDir.string(), "--autoplay",
         "--enemies", "0", "--script", script},
        kKillPoint, delay, 600.0);
    const std::string when = fmt::format("after kill {} at {:.2f} s of play + {:.2f} s (exit {})", kill + 1, point,
                                         delay, run.exitCode);
    ASSERT_NE(run.output.find(kKillPoint), std::string::npos) << when << ": never reached\n" << run.output;
    auto faults = CheckStore(dataDir, ReadReported(dataDir / "vantor-arena.log", reportedLines));
    ASSERT_TRUE(faults.empty()) << when << ": " << faults.front() << "\n" << run.output.substr(0, 4000);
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
