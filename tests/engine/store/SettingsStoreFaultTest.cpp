// Faults from outside that are not damage: a full disk (a file-size limit with
// SIGXFSZ ignored makes writes fail as on one, without root), a locked file, and
// stored values the game cannot use. The save must stay where it is, the values
// of the run stay readable, and what was earned meanwhile reaches the file once
// writes work again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {
namespace fs = std::filesystem;

struct StoreDir {
  fs::path dir = testing::MakeTempDir("vantor-store-fault");
  ~StoreDir() { fs::remove_all(dir); }
  std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.string()); }
  std::string file() const { return (dir / SettingsStore::kFileName).string(); }
  int Aside() const {
    int n = 0;
    for (auto& entry : fs::directory_iterator(dir)) n += entry.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
  }
};

// Error lines logged while it lives.
struct ErrorLines {
  std::vector<std::string> lines;
  ErrorLines() {
    Log::SetQuiet(true);
    Log::SetListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { Log::SetListener(nullptr); }
};

// The soft limit only, so the child can lift it again as when space returns.
void LimitFileSize(rlim_t bytes) {
  rlimit r{};
  getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = bytes == RLIM_INFINITY ? r.rlim_max : bytes;
  setrlimit(RLIMIT_FSIZE, &r);
}

// Runs body in a child process (the limit must not reach the test runner) and
// returns its result: 0 when every check inside passed, else the failed step.
int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

bool OnlyLine(const ErrorLines& errors, const std::string& words) {
  return errors.lines.size() == 1 && errors.lines[0].find(words) != std::string::npos;
}

TEST(SettingsStoreFault, AFullDiskAtStartLeavesTheSaveAndWritesTheRunOnceSpaceReturns) {
  enum class Space { ReturnsBeforeASave, ReturnsBeforeExit, NeverReturns };
  struct Case {
    Space space;
    int moneyAfter;
  };
  for (Case c : {Case{Space::ReturnsBeforeASave, 2750}, Case{Space::ReturnsBeforeExit, 2750},
                 Case{Space::NeverReturns, 2700}}) {
    StoreDir d;
    {
      auto s = d.Open();
      s->SetInt("PLAYER_MONEY", 2700);
      s->SetString("PLAYER_NICK", "Ace");
    }
    int failedStep = InChild([&] {
      ErrorLines errors;
      LimitFileSize(0);  // nothing can grow: not even SQLite's journal files
      auto s = d.Open();
      if (s->inMemory()) return 1;
      if (s->GetInt("PLAYER_MONEY") != 2700 || s->GetString("PLAYER_NICK") != "Ace") return 2;
      s->SetInt("PLAYER_MONEY", 2750);
      s->Save();
      if (s->GetInt("PLAYER_MONEY") != 2750 || !s->writesPending()) return 3;
      if (!OnlyLine(errors, "cannot write")) return 4;
      if (d.Aside() != 0) return 5;
      if (c.space != Space::NeverReturns) LimitFileSize(RLIM_INFINITY);
      if (c.space == Space::ReturnsBeforeASave) {
        s->Save();
        if (s->writesPending()) return 6;
      }
      return 0;
    });
    EXPECT_EQ(failedStep, 0) << static_cast<int>(c.space);
    EXPECT_EQ(d.Aside(), 0);
    auto s = d.Open();
    EXPECT_EQ(s->GetInt("PLAYER_MONEY"), c.moneyAfter) << static_cast<int>(c.space);
    EXPECT_EQ(s->GetString("PLAYER_NICK"), "Ace");
  }
}

// A run that ended without closing the store leaves its last values in the
// journal; with the disk full and no shared-memory file, nothing can read them.
// The run plays on defaults but never writes them over the save.
TEST(SettingsStoreFault, ASaveThatCannotBeReadIsNeverWrittenOver) {
  StoreDir d;
  ASSERT_EQ(InChild([&] {
              auto s = d.Open();
              s->SetInt("PLAYER_MONEY", 2700);
              _exit(0);  // as if killed: the value is only in the journal
              return 0;
            }),
            0);
  ASSERT_GT(fs::file_size(d.file() + "-wal"), 0u);
  fs::remove(d.file() + "-shm");
  int failedStep = InChild([&] {
    ErrorLines errors;
    LimitFileSize(0);
    auto s = d.Open();
    if (s->HasKey("PLAYER_MONEY")) return 1;
    if (!OnlyLine(errors, "cannot read")) return 2;
    s->SetInt("PLAYER_MONEY", 2500);  // the first-run wallet
    LimitFileSize(RLIM_INFINITY);
    s->Save();
    return 0;
  });
  EXPECT_EQ(failedStep, 0);
  EXPECT_EQ(d.Aside(), 0);
  EXPECT_EQ(d.Open()->GetInt("PLAYER_MONEY"), 2700);
}

TEST(SettingsStoreFault, ADiskFillingMidRunKeepsEveryChangeUntilSpaceReturns) {
  StoreDir d;
  int failedStep = InChild([&] {
    ErrorLines errors;
    auto s = d.Open();
    s->SetInt("PLAYER_MONEY", 2500);
    s->Save();
    // The journal may reuse what it already holds, then has to grow and cannot.
    LimitFileSize(fs::file_size(d.file()));
    int n = 0;
    while (!s->writesPending() && n < 200) s->SetString("FILL_" + std::to_string(n++), std::string(900, 'x'));
    if (!s->writesPending()) return 1;
    s->SetInt("PLAYER_MONEY", 2750);
    s->SetInt("PLAYER_GEM", 110);
    s->DeleteKey("FILL_0");
    s->Save();
    if (s->GetInt("PLAYER_MONEY") != 2750 || s->GetInt("PLAYER_GEM") != 110 || s->HasKey("FILL_0")) return 2;
    if (!s->writesPending()) return 3;
    if (!OnlyLine(errors, "cannot write")) return 4;
    LimitFileSize(RLIM_INFINITY);
    s->Save();
    if (s->writesPending()) return 5;
    s->SetInt("FILL_COUNT", n);
    return 0;
  });
  EXPECT_EQ(failedStep, 0);
  EXPECT_EQ(d.Aside(), 0);
  auto s = d.Open();
  const int written = s->GetInt("FILL_COUNT");
  EXPECT_GT(written, 0);
  EXPECT_EQ(s->GetInt("PLAYER_MONEY"), 2750);
  EXPECT_EQ(s->GetInt("PLAYER_GEM"), 110);
  EXPECT_FALSE(s->HasKey("FILL_0"));
  for (int i = 1; i < written; ++i) EXPECT_TRUE(s->HasKey("FILL_" + std::to_string(i))) << i;
}

TEST(SettingsStoreFault, ALockedFileIsNotDamage) {
  StoreDir d;
  { d.Open()->SetInt("PLAYER_MONEY", 2700); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(d.file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  ErrorLines errors;
  auto s = d.Open();
  ASSERT_FALSE(s->inMemory());
  EXPECT_EQ(s->GetInt("PLAYER_MONEY"), 2700);
  s->SetInt("PLAYER_MONEY", 2750);
  EXPECT_EQ(s->GetInt("PLAYER_MONEY"), 2750);
  EXPECT_TRUE(s->writesPending());
  EXPECT_TRUE(OnlyLine(errors, "locked")) << (errors.lines.empty() ? "" : errors.lines[0]);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  s->Save();
  EXPECT_FALSE(s->writesPending());
  s.reset();
  EXPECT_EQ(d.Open()->GetInt("PLAYER_MONEY"), 2750);
  EXPECT_EQ(d.Aside(), 0);
}

// Bytes that are no database, or a database whose pages are spoiled: moved aside,
// a fresh store, one line. Journal files beside bytes SQLite never opened go
// along; those beside a real database SQLite reads (and drops when unusable).
TEST(SettingsStoreFault, OnlyADamagedFileIsMovedAsideWithItsJournals) {
  for (bool spoiledPages : {false, true}) {
    StoreDir d;
    if (spoiledPages) {
      {
        auto s = d.Open();
        for (int i = 0; i < 50; ++i) s->SetString("KEY_" + std::to_string(i), std::string(200, 'v'));
      }
      std::fstream f(d.file(), std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(4096 + 8);
      f << std::string(2000, '\x5a');
    } else {
      std::ofstream(d.file()) << "random bytes of a broken save file, long enough to be read as a header....";
    }
    std::ofstream(d.file() + "-wal") << "journal bytes";
    std::ofstream(d.file() + "-shm") << "shared bytes";
    ErrorLines errors;
    auto s = d.Open();
    ASSERT_FALSE(s->inMemory());
    EXPECT_FALSE(s->HasKey("KEY_1"));
    s->SetInt("X", 1);
    EXPECT_FALSE(s->writesPending());
    EXPECT_TRUE(OnlyLine(errors, "damaged")) << spoiledPages;
    if (spoiledPages)
      EXPECT_GE(d.Aside(), 1);
    else
      EXPECT_EQ(d.Aside(), 3);  // the file and its two journals
  }
}

TEST(SettingsStoreFault, StoredValuesOfTheWrongKindReadAsTheDefaultAndNameTheKey) {
  StoreDir d;
  {
    auto s = d.Open();
    s->SetString("PLAYER_MONEY", "abc");
    s->SetInt("PLAYER_NICK", 42);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d.file().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "INSERT INTO settings VALUES ('PLAYER_GEM', 99999999999), ('CURRENT_CAR_INDEX', 2.5)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  ErrorLines errors;
  auto s = d.Open();
  EXPECT_EQ(s->GetInt("PLAYER_MONEY", 0), 0);
  EXPECT_EQ(s->GetInt("PLAYER_MONEY", 0), 0);  // said once
  EXPECT_EQ(s->GetInt("PLAYER_GEM", 7), 7);     // beyond a 32-bit whole number
  EXPECT_EQ(s->GetInt("CURRENT_CAR_INDEX", 0), 0);
  EXPECT_EQ(s->GetString("PLAYER_NICK", "none"), "none");
  EXPECT_EQ(s->GetInt("ABSENT", 5), 5);  // a missing key is no fault
  ASSERT_EQ(errors.lines.size(), 4u);
  for (const char* key : {"PLAYER_MONEY", "PLAYER_GEM", "CURRENT_CAR_INDEX", "PLAYER_NICK"})
    EXPECT_TRUE(std::any_of(errors.lines.begin(), errors.lines.end(),
                            [&](const std::string& l) { return l.find(key) != std::string::npos; }))
        << key;
  EXPECT_EQ(s->Peek("PLAYER_MONEY"), "abc");  // tools see what is there, without a line
  EXPECT_EQ(s->GetWholeNumber("PLAYER_GEM"), 99999999999);  // for a caller that bounds it itself
  EXPECT_EQ(s->GetWholeNumber("PLAYER_MONEY", -1), -1);
  EXPECT_EQ(errors.lines.size(), 4u);
}

}  // namespace
}  // namespace vantor
