#pragma once
// Settings remembered between runs: integer and text values under text keys, in
// one SQLite file. The values live in memory, read from the file at start; every
// change is written through at once (WAL) and Save makes it durable on disk.
// Only a file SQLite calls no database or corrupt is damaged: it is moved aside
// and a fresh store started. Any other failure (a full disk, an I/O error, a
// locked or read-only file) leaves the file where it is: the run goes on with the
// values in memory, and the changes are written at the next Save or at exit once
// the file takes them again.
// Each change the file has taken is reported in one log line once committed:
//   settings: wrote "PLAYER_MONEY" = 2600     settings: wrote "NICK" = "Ace"
//   settings: wrote "KEY" deleted             settings: wrote all deleted
// so a run's log tells which values a crash must not lose.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vantor {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Opens dataDir/settings.db. When the folder cannot be used, logs one error
  // line and keeps the settings in memory for this run.
  static std::unique_ptr<SettingsStore> Open(const std::string& dataDir);
  static std::unique_ptr<SettingsStore> OpenInMemory();
  ~SettingsStore();  // a last try at the changes still waiting
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  void SetInt(std::string_view key, int value);
  // The default for a missing key; also, with one log line per key, for text or a
  // number beyond 32 bits.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // Any whole number the key holds, for a caller that bounds the value itself.
  int64_t GetWholeNumber(std::string_view key, int64_t defaultValue = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;  // likewise
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();  // flush: writes what waits, then checkpoints and syncs to disk
  // Told of every Save as it begins, with the values it flushes (checks of what a save holds).
  std::function<void(const SettingsStore&)> onSave;
  // What a key holds, as text (numbers in decimal), for tools; never logs.
  std::optional<std::string> Peek(std::string_view key) const;

  bool inMemory() const { return path_.empty(); }
  // True while changes wait in memory because the file did not take them.
  bool writesPending() const { return clearPending_ || !pending_.empty(); }
  const std::string& path() const { return path_; }

  // The store the game's code uses; set by the application and by test fixtures.
  static SettingsStore& Current();
  static SettingsStore* CurrentOrNull();
  static void SetCurrent(SettingsStore* store);

 private:
  struct Value {
    enum class Kind { Int, Text, Other } kind = Kind::Int;
    int64_t number = 0;
    std::string text;  // the text; for Other, what the file holds instead
  };
  struct Failure {
    std::string problem;
    bool damaged = false;
  };

  SettingsStore() = default;
  bool Connect(Failure& failure);  // opens path_ read-write and readies it
  bool Load(sqlite3* db, Failure& failure);
  bool LoadReadOnly();  // false when the file holds values that could not be read
  void Close();
  void Change(std::string_view key, std::optional<Value> value);
  bool WritePending();
  std::string WriteAll();  // empty, or what went wrong
  bool WriteFailed(const std::string& problem);
  // The pending changes, as about to be written ("writing") or just committed ("wrote").
  void ReportPending(std::string_view verb) const;
  static std::string Quote(std::string_view text);
  void ReportIgnored(std::string_view key, const Value& value, const char* wanted, const std::string& used) const;

  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
  bool clearPending_ = false;
  bool mayWrite_ = true;  // false when the file could not be read: this run's defaults never replace it
  bool outageReported_ = false;
  bool checkpointFailureReported_ = false;
  std::string lastProblem_;
  mutable std::set<std::string, std::less<>> ignoredKeys_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
};

}  // namespace vantor
