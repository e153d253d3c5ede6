/*
 * Checks the settings store as a key-value file: values and types across a reopen, deletion,
 * recovery from damaged files, the change lines it logs, and what survives a killed process. Most
 * tests open a store on a temporary folder, change it, destroy it and open the folder again, so
 * the second store can answer only from the file. Log listeners catch the lines the store writes
 * along the way, and are removed before the locals they capture go away.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Declare it before any store opened from it: locals are destroyed in reverse order, so the store
// closes its files before the folder is removed.
struct StoreDir {
  fs::path dir = testing::MakeTempDir("vantor-store");
  ~StoreDir() { fs::remove_all(dir); }
  std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.string()); }
};

TEST(SettingsStore, ValuesSurviveAReopen) {
  StoreDir d;
  {
    auto s = d.Open();
    ASSERT_FALSE(s->inMemory());
    s->SetInt("PLAYER_MONEY", 2500);
    s->SetInt("PLAYER_MONEY", 2600);
    s->SetString("PLAYER_NICK", "Player42 'quoted'; DROP TABLE settings; --");
    // An empty text must stay distinct from a missing key, so the read below passes "x" as the
    // default and still expects "".
    s->SetString("EMPTY", "");
  }
  auto s = d.Open();
  EXPECT_EQ(s->GetInt("PLAYER_MONEY"), 2600);
  EXPECT_EQ(s->GetString("PLAYER_NICK"), "Player42 'quoted'; DROP TABLE settings; --");
  EXPECT_TRUE(s->HasKey("EMPTY"));
  EXPECT_EQ(s->GetString("EMPTY", "x"), "");
}

TEST(SettingsStore, MissingKeysAndOtherTypesReadAsTheDefault) {
  auto s = SettingsStore::OpenInMemory();
  s->SetString("NICK", "abc");
  s->SetInt("MONEY", 5);
  EXPECT_EQ(s->GetInt("NICK", -1), -1);
  EXPECT_EQ(s->GetString("MONEY", "none"), "none");
  EXPECT_EQ(s->GetInt("ABSENT", 100), 100);
  EXPECT_FALSE(s->HasKey("ABSENT"));
  s->SetInt("NICK", 3);  // a key changes type when written with the other type
  EXPECT_EQ(s->GetInt("NICK", -1), 3);
}

TEST(SettingsStore, DeleteAllAndDeleteKey) {
  StoreDir d;
  auto s = d.Open();
  s->SetInt("A", 1);
  s->SetInt("B", 2);
  s->DeleteKey("A");
  EXPECT_FALSE(s->HasKey("A"));
  EXPECT_TRUE(s->HasKey("B"));
  s->DeleteAll();
  s->Save();
  EXPECT_FALSE(s->HasKey("B"));
  // Closes this store first, so the check after it reads what reached the file rather than values
  // held in memory.
  s.reset();
  EXPECT_FALSE(d.Open()->HasKey("B"));
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  StoreDir d;
  { std::ofstream(d.dir / "settings.db") << "this is not a database, just some bytes of a broken save file....."; }
  std::vector<std::string> errors;
  Log::SetQuiet(true);
  Log::SetListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto s = d.Open();
  Log::SetListener(nullptr);
  ASSERT_FALSE(s->inMemory());
  s->SetInt("X", 1);
  EXPECT_EQ(s->GetInt("X"), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("damaged"), std::string::npos);
  int aside = 0;
  for (auto& entry : fs::directory_iterator(d.dir))
    if (entry.path().filename().string().starts_with("settings.db.damaged-")) {
      ++aside;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // rfind from position 0 can match only at the start, so this is a prefix check on the
      // preserved bytes.
      EXPECT_EQ(text.rfind("this is not a database", 0), 0u);  // kept as it was
    }
  EXPECT_EQ(aside, 1);
}

// Found by fuzzing: a file whose rows are out of key order passes SQLite's quick
// check, and an update then lands beside the old row while reads find the old value.
TEST(SettingsStore, RowsOutOfKeyOrderAreDamage) {
  StoreDir d;
  fs::copy_file(VANTOR_FUZZ_CORPUS_DIR "/store/rows_out_of_order.db", d.dir / "settings.db");
  Log::SetQuiet(true);
  {
    // The scope closes the store before the folder is listed and opened again; the 1234 expected
    // below must then come from the fresh file.
    auto s = d.Open();
    s->SetInt("PLAYER_MONEY", 1234);
    s->Save();
  }
  Log::SetQuiet(false);
  int aside = 0;
  for (auto& entry : fs::directory_iterator(d.dir)) aside += entry.path().filename().string().starts_with("settings.db.damaged-");
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(d.Open()->GetInt("PLAYER_MONEY"), 1234);
}

// Every committed change is announced before and reported after the commit, in
// lines that read back exactly; a change the file did not take is not reported.
TEST(SettingsStore, EachCommittedChangeIsReported) {
  StoreDir d;
  std::vector<std::string> lines;
  Log::SetQuiet(true);
  Log::SetListener([&](LogLevel, std::string_view line) {
    // The prefix stops at "wr" to catch both "settings: writing" and "settings: wrote", in the
    // order they were logged.
    if (line.starts_with("settings: wr")) lines.emplace_back(line);
  });
  {
    auto s = d.Open();
    s->SetInt("PLAYER_MONEY", 2600);
    s->SetString("PLAYER_NICK", "A \"quoted\"\nname\\");
    s->DeleteKey("PLAYER_MONEY");
    s->DeleteAll();
  }
  // The listener is still set here, and the expected list has no line for X: a store in memory
  // commits nothing to a file, so it reports nothing.
  auto memory = SettingsStore::OpenInMemory();
  memory->SetInt("X", 1);
  Log::SetListener(nullptr);
  Log::SetQuiet(false);
  EXPECT_EQ(lines, (std::vector<std::string>{"settings: writing \"PLAYER_MONEY\" = 2600",
                                             "settings: wrote \"PLAYER_MONEY\" = 2600",
                                             R"(settings: writing "PLAYER_NICK" = "A \"quoted\"\nname\\")",
                                             R"(settings: wrote "PLAYER_NICK" = "A \"quoted\"\nname\\")",
                                             "settings: writing \"PLAYER_MONEY\" deleted",
                                             "settings: wrote \"PLAYER_MONEY\" deleted", "settings: writing all deleted",
                                             "settings: wrote all deleted"}));
}

TEST(SettingsStore, UnusableFolderFallsBackToMemoryWithOneError) {
  StoreDir d;
  // A regular file stands where a parent folder is needed, so "file/sub" cannot be created,
  // whatever rights the test runs with.
  fs::path blocker = d.dir / "file";
  { std::ofstream(blocker) << "x"; }
  int errors = 0;
  Log::SetQuiet(true);
  Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  auto s = SettingsStore::Open((blocker / "sub").string());
  Log::SetListener(nullptr);
  EXPECT_TRUE(s->inMemory());
  EXPECT_EQ(errors, 1);
  s->SetInt("K", 4);
  EXPECT_EQ(s->GetInt("K"), 4);
}

TEST(SettingsStore, EveryCommittedValueSurvivesAKilledProcess) {
  StoreDir d;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Log::SetQuiet(true);
    auto s = SettingsStore::Open(d.dir.string());
    for (int i = 0;; ++i) {
      s->SetInt("KEY_" + std::to_string(i), i);
      s->SetString("NICK", "n" + std::to_string(i));
      // The index goes out only after both of its writes returned, so receiving i means that KEY_i
      // and the nick "n" + i must be in the file. The child loops until it is killed and never
      // closes its store.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent must drop its own write end, or the second read loop would never see the end of the
  // pipe and would block once the child is dead.
  close(fds[1]);
  int last = -1, value;
  while (last < 300 && read(fds[0], &value, sizeof value) == sizeof value) last = value;
  // The child may have sent more indices before it died. They still wait in the pipe, so the loop
  // after waitpid drains them, and last becomes the highest index reported.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
  close(fds[0]);
  ASSERT_GE(last, 300);

  auto s = d.Open();
  ASSERT_FALSE(s->inMemory());
  for (int i = 0; i <= last; ++i) ASSERT_EQ(s->GetInt("KEY_" + std::to_string(i), -1), i) << "key " << i;
  std::string nick = s->GetString("NICK");
  // The kill can land after the nick was written but before its index was sent. With last = 305,
  // both "n305" and "n306" are right.
  EXPECT_TRUE(nick == "n" + std::to_string(last) || nick == "n" + std::to_string(last + 1)) << nick;
}

}  // namespace
}  // namespace vantor
