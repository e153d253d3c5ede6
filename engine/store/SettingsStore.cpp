#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace vantor {
namespace fs = std::filesystem;

namespace {
SettingsStore* g_current = nullptr;

// Long enough to ride out another connection's checkpoint, short enough that a
// file someone else keeps locked does not freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite deletes the journal files of a file it cannot read as a database, so a
// foreign file is recognised by its header before SQLite opens it.
bool HasForeignHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return false;  // absent, unreadable (SQLite says why) or a new empty database
  return in.gcount() < static_cast<std::streamsize>(sizeof header) ||
         std::memcmp(header, "SQLite format 3", sizeof header) != 0;
}

// PRAGMA integrity_check's text is "ok" when healthy; other rows, or a damage code on
// the way, mean damaged; any other error is a failure to read, not damage. The full
// check, not the quick one: rows out of key order pass the quick check, and there an
// update lands beside the old row while reads still find the old value.
bool IntegrityCheck(sqlite3* db, std::string& problem, bool& damaged) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
  bool ok = rc == SQLITE_OK;
  while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string line = text ? reinterpret_cast<const char*>(text) : "";
    if (line != "ok") {
      ok = false;
      damaged = true;
      problem = line;
    }
  }
  if (ok && rc != SQLITE_DONE) ok = false;
  if (!ok && problem.empty()) {
    problem = sqlite3_errmsg(db);
    damaged = IsDamage(sqlite3_extended_errcode(db));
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

// A file name as an SQLite URI: the characters that would start a query, a
// fragment or an escape are escaped themselves.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}
}  // namespace

SettingsStore& SettingsStore::Current() {
  if (!g_current) throw std::logic_error("no settings store is open");
  return *g_current;
}
SettingsStore* SettingsStore::CurrentOrNull() { return g_current; }
void SettingsStore::SetCurrent(SettingsStore* store) { g_current = store; }

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    Log::Errorf("settings: cannot use the data folder {} ({}); settings are kept in memory for this run", dataDir,
                ec ? ec.message() : "not a folder");
    return OpenInMemory();
  }
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->path_ = (fs::path(dataDir) / kFileName).string();
  const std::string& path = store->path_;
  Failure failure;
  bool ready = store->Connect(failure) && store->Load(store->db_, failure);
  if (!ready && failure.damaged) {
    store->Close();
    std::string aside = MoveAside(path);
    if (aside.empty()) {
      Log::Errorf("settings: {} is damaged ({}) and cannot be moved aside; settings are kept in memory for this run",
                  path, failure.problem);
      return OpenInMemory();
    }
    Log::Errorf("settings: {} is damaged ({}); moved it to {} and started a fresh store", path, failure.problem, aside);
    failure = {};
    ready = store->Connect(failure);
  }
  if (ready) return store;
  // Not damage: the file stays as it is and the run plays on what can be read.
  store->Close();
  store->mayWrite_ = store->LoadReadOnly();
  if (store->mayWrite_) {
    store->WriteFailed(failure.problem);
    return store;
  }
  store->outageReported_ = true;
  Log::Errorf("settings: cannot read {} ({}); playing on with defaults in memory and leaving the file as it is", path,
              failure.problem);
  return store;
}

bool SettingsStore::Connect(Failure& failure) {
  if (HasForeignHeader(path_)) {
    failure = {"file is not a database", true};
    return false;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    failure = {db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), IsDamage(rc)};
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (!IntegrityCheck(db_, failure.problem, failure.damaged)) {
    Close();
    return false;
  }
  bool ready =
      Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=NORMAL") &&
      Exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
      sqlite3_prepare_v3(db_,
                         "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                         nullptr) == SQLITE_OK;
  if (!ready) {
    failure = {sqlite3_errmsg(db_), IsDamage(sqlite3_extended_errcode(db_))};
    Close();
  }
  return ready;
}

// Reads every row; all or nothing, so that a key that could not be read never
// looks absent (the game would write a first-run value over it).
bool SettingsStore::Load(sqlite3* db, Failure& failure) {
  values_.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Value v;
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER: v.number = sqlite3_column_int64(stmt, 1); break;
      case SQLITE_TEXT: v = {Value::Kind::Text, 0, ColumnText(stmt, 1)}; break;
      case SQLITE_FLOAT: v = {Value::Kind::Other, 0, "the real number " + ColumnText(stmt, 1)}; break;
      case SQLITE_BLOB: v = {Value::Kind::Other, 0, "binary data"}; break;
      default: v = {Value::Kind::Other, 0, "no value"}; break;
    }
    values_.insert_or_assign(ColumnText(stmt, 0), std::move(v));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return true;
  failure = {sqlite3_errmsg(db), IsDamage(sqlite3_extended_errcode(db))};
  values_.clear();
  return false;
}

// With a full disk SQLite may not even make its shared-memory file; a file
// whose journal is empty then reads the same as an unchanging one.
bool SettingsStore::LoadReadOnly() {
  bool sizesKnown = true;
  auto bytes = [&sizesKnown](const std::string& file) -> uintmax_t {
    std::error_code ec;
    uintmax_t n = fs::file_size(file, ec);
    if (ec) sizesKnown = sizesKnown && ec == std::errc::no_such_file_or_directory;
    return ec ? 0 : n;
  };
  const uintmax_t fileBytes = bytes(path_), journalBytes = bytes(path_ + "-wal");
  if (sizesKnown && fileBytes == 0 && journalBytes == 0) return true;  // nothing a write could replace
  std::vector<std::string> ways{path_};
  if (sizesKnown && journalBytes == 0) ways.push_back(FileUri(path_) + "?immutable=1");
  for (const std::string& way : ways) {
    sqlite3* db = nullptr;
    Failure ignored;
    bool loaded = sqlite3_open_v2(way.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                  Load(db, ignored);
    sqlite3_close(db);
    if (loaded) return true;
  }
  return false;
}

void SettingsStore::Close() {
  for (sqlite3_stmt* s : {upsert_, delete_}) sqlite3_finalize(s);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SettingsStore::~SettingsStore() {
  if (!inMemory()) {
    const size_t waiting = pending_.size() + (clearPending_ ? 1 : 0);
    if (!WritePending() && mayWrite_)
      Log::Errorf("settings: {} still cannot be written ({}); {} changes of this run are lost", path_, lastProblem_,
                  waiting);
    if (db_) Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
  }
  Close();
  if (g_current == this) g_current = nullptr;
}

void SettingsStore::Change(std::string_view key, std::optional<Value> value) {
  if (value)
    values_.insert_or_assign(std::string(key), *value);
  else if (auto it = values_.find(key); it != values_.end())
    values_.erase(it);
  if (inMemory()) return;
  const bool waiting = writesPending();
  pending_.insert_or_assign(std::string(key), std::move(value));
  if (!waiting) WritePending();  // during an outage, changes wait for the next Save
}

bool SettingsStore::WritePending() {
  if (!writesPending()) return true;
  if (!mayWrite_) return false;
  Failure failure;
  if (!db_ && !Connect(failure)) return WriteFailed(failure.problem);
  const size_t count = pending_.size() + (clearPending_ ? 1 : 0);
  // Announced first: a kill between the commit and its report leaves the file one
  // announced change ahead of what was reported, never holding anything unsaid.
  ReportPending("writing");
  if (std::string problem = WriteAll(); !problem.empty()) {
    Exec(db_, "ROLLBACK");
    Close();  // the next try starts from a fresh connection
    return WriteFailed(problem);
  }
  ReportPending("wrote");
  pending_.clear();
  clearPending_ = false;
  if (outageReported_) {
    outageReported_ = false;
    Log::Infof("settings: {} takes changes again; wrote the {} kept in memory", path_, count);
  }
  return true;
}

std::string SettingsStore::WriteAll() {
  // One change (the usual case) commits by itself; several go in one transaction.
  const bool batch = clearPending_ || pending_.size() > 1;
  if (batch && !Exec(db_, "BEGIN IMMEDIATE")) return sqlite3_errmsg(db_);
  if (clearPending_ && !Exec(db_, "DELETE FROM settings")) return sqlite3_errmsg(db_);
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_ : delete_;
    BindText(stmt, 1, key);
    if (value && value->kind == Value::Kind::Int) sqlite3_bind_int64(stmt, 2, value->number);
    if (value && value->kind != Value::Kind::Int) BindText(stmt, 2, value->text);
    int rc = sqlite3_step(stmt);
    std::string problem = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    if (!problem.empty()) return problem;
  }
  return !batch || Exec(db_, "COMMIT") ? "" : sqlite3_errmsg(db_);
}

// Text in double quotes with backslash escapes, so a report line reads back exactly.
std::string SettingsStore::Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

void SettingsStore::ReportPending(std::string_view verb) const {
  if (clearPending_) Log::Infof("settings: {} all deleted", verb);
  for (const auto& [key, value] : pending_) {
    if (!value)
      Log::Infof("settings: {} {} deleted", verb, Quote(key));
    else
      Log::Infof("settings: {} {} = {}", verb, Quote(key),
                 value->kind == Value::Kind::Int ? std::to_string(value->number) : Quote(value->text));
  }
}

bool SettingsStore::WriteFailed(const std::string& problem) {
  lastProblem_ = problem;
  if (!outageReported_) {
    outageReported_ = true;
    Log::Errorf("settings: cannot write {} ({}); playing on with the values in memory, trying again at each save and "
                "at exit",
                path_, problem);
  }
  return false;
}

void SettingsStore::SetInt(std::string_view key, int value) { Change(key, Value{Value::Kind::Int, value, {}}); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Change(key, Value{Value::Kind::Text, 0, std::string(value)});
}

void SettingsStore::ReportIgnored(std::string_view key, const Value& value, const char* wanted,
                                  const std::string& used) const {
  if (!ignoredKeys_.insert(std::string(key)).second) return;  // once per key and run
  std::string held = value.kind == Value::Kind::Int    ? std::to_string(value.number)
                     : value.kind == Value::Kind::Text ? fmt::format("the text \"{:.40}\"", value.text)
                                                       : value.text;
  Log::Errorf("settings: stored {} holds {}, not {}; ignored, using {}", key, held, wanted, used);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const Value& v = it->second;
  if (v.kind == Value::Kind::Int && v.number >= INT_MIN && v.number <= INT_MAX) return static_cast<int>(v.number);
  ReportIgnored(key, v, "a 32-bit whole number", std::to_string(defaultValue));
  return defaultValue;
}

int64_t SettingsStore::GetWholeNumber(std::string_view key, int64_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->second.kind == Value::Kind::Int) return it->second.number;
  ReportIgnored(key, it->second, "a whole number", std::to_string(defaultValue));
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (it->second.kind == Value::Kind::Text) return it->second.text;
  ReportIgnored(key, it->second, "text", fmt::format("\"{}\"", defaultValue));
  return std::string(defaultValue);
}

std::optional<std::string> SettingsStore::Peek(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.kind == Value::Kind::Int ? std::to_string(it->second.number) : it->second.text;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

void SettingsStore::DeleteAll() {
  values_.clear();
  if (inMemory()) return;
  const bool waiting = writesPending();
  pending_.clear();
  clearPending_ = true;
  if (!waiting) WritePending();
}

void SettingsStore::Save() {
  if (onSave) onSave(*this);
  if (inMemory() || !WritePending() || !db_) return;
  // A full checkpoint syncs the log and the database file: durable across power loss.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK &&
      !checkpointFailureReported_) {
    checkpointFailureReported_ = true;
    Log::Errorf("settings: flushing {} to disk failed ({}); the changes are kept in its journal", path_,
                sqlite3_errmsg(db_));
  }
}

}  // namespace vantor
