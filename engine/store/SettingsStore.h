#pragma once
// Settings remembered between runs: integer and text values under text keys, in
// one SQLite file. Every write reaches the database at once (WAL); Save makes it
// durable on disk. A damaged file is moved aside and a fresh store started.
#include <memory>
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
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;  // default for a missing or text key
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();  // flush: checkpoint and sync to disk

  bool inMemory() const { return path_.empty(); }
  const std::string& path() const { return path_; }

  // The store the game's code uses; set by the application and by test fixtures.
  static SettingsStore& Current();
  static SettingsStore* CurrentOrNull();
  static void SetCurrent(SettingsStore* store);

 private:
  SettingsStore() = default;
  bool OpenDatabase(const std::string& path);  // false: unusable, closed again
  bool Prepare();
  void Close();
  void ReportWriteFailure(const char* what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
  mutable bool writeFailureReported_ = false;
};

}  // namespace vantor
