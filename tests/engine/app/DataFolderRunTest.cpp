// The real game against faults from outside its control: a full disk, a second
// copy on the same data folder, stored values it cannot use, bad script numbers.
#include <gtest/gtest.h>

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

struct RunFolder {
  fs::path work = testing::MakeTempDir("vantor-run");
  fs::path data = work / "data";
  ~RunFolder() { fs::remove_all(work); }
  // verbose: the info lines (the script's own log lines among them) in the output too.
  testing::GameRun Run(const std::string& script, std::optional<rlim_t> fileSizeLimit = {}, bool verbose = false) {
    std::string path = testing::WriteScript(work.string(), script);
    // The frame cap ends a run that would otherwise wait for ever.
    std::vector<std::string> args = {"--headless", "--seed", "7", "--frames", "20000", "--data-dir", data.string(),
                                     "--script", path};
    if (verbose) args.push_back("--verbose");
    return testing::RunGame(args, fileSizeLimit);
  }
  int Aside() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(data)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
  }
};

using testing::Count;

TEST(GameRunFaults, AFullDiskAtStartKeepsTheSaveAndThePlayerPlaysOnItsValues) {
  RunFolder f;
  {
    auto s = SettingsStore::Open(f.data.string());
    s->SetInt("PLAYER_MONEY", 2700);
    s->SetInt("PLAYER_GEM", 120);
    s->SetString("PLAYER_NICK", "Ace");
  }
  // A match of just over ten seconds earns 50 coins and 5 gems; with the disk
  // full they live in memory and the store reads them back.
  auto run = f.Run(R"(frames 2
expect MasterPlayerManager PlayerMoney 2700
expect MasterPlayerManager PlayerNick Ace
wait 5.3
tap Canvas/WelcomePanel/TapButton
wait 3.2
tap Canvas/GaragePanel/PlayButton
wait 1.4
expect MasterManager countTime true
wait 10.5
call MasterManager PlayerIsDead false
wait 8
expect-store PLAYER_MONEY 2750
expect-store PLAYER_GEM 125
)",
                   0);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "cannot write"), 1u) << run.output;
  EXPECT_EQ(f.Aside(), 0);
  {
    auto s = SettingsStore::Open(f.data.string());
    EXPECT_EQ(s->GetInt("PLAYER_MONEY"), 2700);  // space never came back: the save is as it was
    EXPECT_EQ(s->GetString("PLAYER_NICK"), "Ace");
  }
  // With space again the next run starts from the save, not from a first-run wallet.
  run = f.Run("frames 2\nexpect MasterPlayerManager PlayerMoney 2700\nexpect MasterPlayerManager PlayerGem 120\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GameRunFaults, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
  RunFolder f;
  fs::create_directories(f.data);
  DataFolderLock firstCopy(f.data.string());
  ASSERT_EQ(firstCopy.state(), DataFolderLock::State::Held);
  auto run = f.Run("frames 2\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(Count(run.output, "\n"), 1u) << run.output;
  EXPECT_NE(run.output.find("already running"), std::string::npos) << run.output;
  int files = 0;
  for (auto& e : fs::directory_iterator(f.data)) files += e.path().filename() != DataFolderLock::kFileName;
  EXPECT_EQ(files, 0) << "the second copy wrote into the folder";
}

TEST(GameRunFaults, StoredValuesTheGameCannotUseFallBackAndNameTheirKey) {
  RunFolder f;
  {
    auto s = SettingsStore::Open(f.data.string());
    s->SetString("PLAYER_MONEY", "abc");
    s->SetInt("CURRENT_CAR_INDEX", 99);
    s->SetInt("Scout_UNLOCKED", 1);
    s->SetInt("Scout_MATERIAL_INDEX", 42);
    s->SetString("SOUND_EFFECTS_ON", "loud");
  }
  auto run = f.Run(R"(frames 2
expect MasterPlayerManager PlayerMoney 0
expect MasterPlayerManager CurrentCarIndex 0
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One line each names the key (the store's reports of what it writes aside).
  std::string named;
  for (size_t at = 0, end; (end = run.output.find('\n', at)) != std::string::npos; at = end + 1)
    if (run.output.compare(at, 12, "settings: wr") != 0) named += run.output.substr(at, end - at + 1);
  for (const char* key : {"PLAYER_MONEY", "CURRENT_CAR_INDEX", "Scout_MATERIAL_INDEX", "SOUND_EFFECTS_ON"})
    EXPECT_EQ(Count(named, key), 1u) << key << "\n" << run.output;
  EXPECT_EQ(f.Aside(), 0);
}

TEST(GameRunFaults, ABadNumberInAScriptFailsTheRunNamingFileLineAndWord) {
  for (const char* line : {"wait nan", "wait inf", "frames 99999999999999"}) {
    RunFolder f;
    auto run = f.Run(std::string("frames 1\n") + line + "\nlog reached the end\n", {}, true);
    std::string word = std::string(line).substr(std::string(line).find(' ') + 1);
    EXPECT_EQ(run.exitCode, 1) << line << "\n" << run.output;
    EXPECT_NE(run.output.find("run.script:2: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("'" + word + "'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("reached the end"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace vantor
