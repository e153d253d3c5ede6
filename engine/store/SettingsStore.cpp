#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"

namespace vantor {
namespace fs = std::filesystem;

namespace {
SettingsStore* g_current = nullptr;

// Reads PRAGMA quick_check's text; "ok" means healthy. Anything else, or an error
// such as SQLITE_NOTADB on the first statement, means damaged.
bool QuickCheck(sqlite3* db, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  bool ok = true;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string line = text ? reinterpret_cast<const char*>(text) : "";
    if (line != "ok") {
      ok = false;
      if (problem.empty()) problem = line;
    }
  }
  if (rc != SQLITE_DONE) {
    ok = false;
    if (problem.empty()) problem = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return ok;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Timestamp() {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a damaged database and its journal files aside; never deletes them.
std::string MoveAside(const std::string& path) {
  std::string target = path + ".damaged-" + Timestamp();
  for (int n = 2; fs::exists(target); ++n) target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return {};
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
  return target;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

SettingsStore& SettingsStore::Current() {
  if (!g_current) throw std::logic_error("no settings store is open");
  return *g_current;
}
SettingsStore* SettingsStore::CurrentOrNull() { return g_current; }
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  if (!store->OpenDatabase(":memory:")) throw std::runtime_error("cannot open an in-memory settings store");
  store->path_.clear();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::string path = (fs::path(dataDir) / kFileName).string();
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  if (ec || !fs::is_directory(dataDir)) {
    Log::Errorf("settings: cannot use the data folder {} ({}); settings are kept in memory for this run", dataDir,
                ec ? ec.message() : "not a folder");
    return OpenInMemory();
  }
  if (store->OpenDatabase(path)) {
    store->path_ = path;
    return store;
  }
  return OpenInMemory();
}

bool SettingsStore::OpenDatabase(const std::string& path) {
  bool isFile = path != ":memory:";
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      Log::Errorf("settings: cannot open {} ({}); settings are kept in memory for this run", path,
                  db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
      Close();
      return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    std::string problem;
    if (QuickCheck(db_, problem)) break;
    Close();
    if (!isFile || attempt == 1) {
      Log::Errorf("settings: {} is unusable ({}); settings are kept in memory for this run", path, problem);
      return false;
    }
    std::string aside = MoveAside(path);
    if (aside.empty()) {
      Log::Errorf("settings: {} is damaged ({}) and cannot be moved aside; settings are kept in memory for this run",
                  path, problem);
      return false;
    }
    Log::Errorf("settings: {} is damaged ({}); moved it to {} and started a fresh store", path, problem, aside);
  }
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=NORMAL") ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") ||
      !Prepare()) {
    Log::Errorf("settings: cannot write {} ({}); settings are kept in memory for this run", path, sqlite3_errmsg(db_));
    Close();
    return false;
  }
  return true;
}

bool SettingsStore::Prepare() {
  return sqlite3_prepare_v3(db_,
                            "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &select_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                            nullptr) == SQLITE_OK;
}

void SettingsStore::Close() {
  for (sqlite3_stmt* s : {upsert_, select_, delete_}) sqlite3_finalize(s);
  upsert_ = select_ = delete_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SettingsStore::~SettingsStore() {
  if (db_ && !inMemory()) Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
  Close();
  if (g_current == this) g_current = nullptr;
}

void SettingsStore::ReportWriteFailure(const char* what) const {
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  Log::Errorf("settings: {} failed ({}); later changes may not be remembered", what, sqlite3_errmsg(db_));
}

void SettingsStore::SetInt(std::string_view key, int value) {
  BindText(upsert_, 1, key);
  sqlite3_bind_int64(upsert_, 2, value);
  if (sqlite3_step(upsert_) != SQLITE_DONE) ReportWriteFailure("saving a setting");
  sqlite3_reset(upsert_);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  BindText(upsert_, 1, key);
  BindText(upsert_, 2, value);
  if (sqlite3_step(upsert_) != SQLITE_DONE) ReportWriteFailure("saving a setting");
  sqlite3_reset(upsert_);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  BindText(select_, 1, key);
  int result = defaultValue;
  if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER)
    result = static_cast<int>(sqlite3_column_int64(select_, 0));
  sqlite3_reset(select_);
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  BindText(select_, 1, key);
  std::string result(defaultValue);
  if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(select_, 0);
    result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
  }
  sqlite3_reset(select_);
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  BindText(select_, 1, key);
  bool found = sqlite3_step(select_) == SQLITE_ROW;
  sqlite3_reset(select_);
  return found;
}

void SettingsStore::DeleteKey(std::string_view key) {
  BindText(delete_, 1, key);
  if (sqlite3_step(delete_) != SQLITE_DONE) ReportWriteFailure("deleting a setting");
  sqlite3_reset(delete_);
}

void SettingsStore::DeleteAll() {
  if (!Exec(db_, "DELETE FROM settings")) ReportWriteFailure("clearing the settings");
}

void SettingsStore::Save() {
  if (inMemory()) return;
  // A full checkpoint syncs the log and the database file: durable across power loss.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
    ReportWriteFailure("flushing the settings");
}

}  // namespace vantor
