// Termination signals against the real game: SIGTERM, SIGINT and SIGHUP end a
// headless or windowed run as a normal quit (exit 0, the save closed with what was
// written, the data folder's lock released; a sanitizer build still checks for
// leaks at that exit), also during start-up; a second signal ends it at once.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

constexpr char kQuitPoint[] = "ready for the signal";
constexpr char kStarting[] = "starting on the data folder";  // logged before the scene is built

struct SignalRun {
  fs::path dir = testing::MakeTempDir("vantor-signal");
  fs::path data = dir / "data";
  ~SignalRun() { fs::remove_all(dir); }

  // The script changes a stored setting, logs the quit point and then waits for ever.
  std::vector<std::string> Args(bool window) const {
    const std::string script = testing::WriteScript(
        dir.string(), std::string("frames 2\ncall MasterSoundManager SetMasterVolume 30\nlog ") + kQuitPoint +
                          "\nwait 3600\n");
    std::vector<std::string> args = {"--seed", "7", "--verbose", "--data-dir", data.string(), "--script", script};
    if (window) {
      args.insert(args.end(), {"--windowed", "--resolution", "640x360"});
    } else {
      args.push_back("--headless");
    }
    return args;
  }

  // As a normal quit: the save closed (its write-ahead log folded in) with the setting, the lock free again.
  void ExpectCleanQuit(const testing::GameRun& run, bool settingWritten) const {
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    EXPECT_FALSE(fs::exists(data / "settings.db-wal") && fs::file_size(data / "settings.db-wal") > 0)
        << "the save was not closed";
    if (settingWritten) {
      auto store = SettingsStore::Open(data.string());
      EXPECT_EQ(store->GetInt("MASTER_VOLUME", -1), 30);
    }
    DataFolderLock lock(data.string());
    EXPECT_EQ(lock.state(), DataFolderLock::State::Held) << "the lock was not released";
  }
};

TEST(QuitSignals, EachEndsAHeadlessOrWindowedRunAsANormalQuit) {
  struct Case {
    int signal;
    bool window;
  };
  for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false}, Case{SIGTERM, true},
                       Case{SIGINT, true}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.window ? ", window" : ", headless"));
    SignalRun r;
    const auto run = testing::RunGameSignalledAfterLine(r.Args(c.window), kQuitPoint, 0.5, {c.signal});
    EXPECT_NE(run.output.find(kQuitPoint), std::string::npos) << "never reached the quit point";
    r.ExpectCleanQuit(run, true);
  }
}

// The scene is still being built when the signal comes: it is taken once the game can quit.
TEST(QuitSignals, OneDuringStartUpIsAQuitAtTheFirstFrame) {
  SignalRun r;
  const auto run = testing::RunGameSignalledAfterLine(r.Args(false), kStarting, 0.0, {SIGTERM});
  EXPECT_EQ(run.output.find(kQuitPoint), std::string::npos) << "the script ran on after the signal";
  r.ExpectCleanQuit(run, false);
}

TEST(QuitSignals, ASecondEndsTheGameAtOnce) {
  SignalRun r;
  const auto run = testing::RunGameSignalledAfterLine(r.Args(false), kStarting, 0.0, {SIGTERM, SIGTERM}, 0.05);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.output.substr(0, 4000);
  EXPECT_EQ(run.output.find(kQuitPoint), std::string::npos);
}

}  // namespace
}  // namespace vantor
