#include "backends/services/sqlite_save_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace sea {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqliteCloser::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// The table's columns as pragma_table_info reports them: name, type, notnull, pk.
const std::vector<std::string> kColumns = {"key TEXT 1 1", "value INTEGER 1 0"};
// How long a call waits for another process (a second copy of the game) to release its lock.
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string quoted(const std::string& key) {
  return "'" + key + "'";
}

// Runs a query and returns each row as its columns joined by spaces. `rc` is SQLITE_OK or the
// code of the failure.
std::vector<std::string> query(sqlite3* db, const char* sql, int& rc) {
  std::vector<std::string> rows;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return rows;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
      if (i > 0) row += ' ';
      if (const unsigned char* text = sqlite3_column_text(raw, i)) {
        row += reinterpret_cast<const char*>(text);
      }
    }
    rows.push_back(std::move(row));
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return rows;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows)
    text += (text.empty() ? "" : ", ") + row;
  return text;
}

enum class Contents { Ours, Empty, Broken, Unreachable };

struct Finding {
  Contents contents;
  std::string detail;
};

// A failed read either shows the bytes are no database of ours (they get moved aside), or that
// they could not be reached (locked, I/O error, out of memory), which must leave the file alone.
Finding failedRead(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool broken = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {broken ? Contents::Broken : Contents::Unreachable, sqlite3_errmsg(db)};
}

Finding examine(sqlite3* db) {
  int rc = SQLITE_OK;
  const std::vector<std::string> verdict = query(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return failedRead(db, rc);
  if (verdict != std::vector<std::string>{"ok"}) {
    return {Contents::Broken, "integrity check: " + joined(verdict)};
  }
  const std::vector<std::string> objects = query(
      db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rc);
  if (rc != SQLITE_OK) return failedRead(db, rc);
  if (objects.empty()) return {Contents::Empty, {}};
  if (objects != std::vector<std::string>{"table kv"}) {
    return {Contents::Broken, "unexpected schema: " + joined(objects)};
  }
  const std::vector<std::string> columns =
      query(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv')", rc);
  if (rc != SQLITE_OK) return failedRead(db, rc);
  if (columns != kColumns) return {Contents::Broken, "unexpected columns: " + joined(columns)};
  return {Contents::Ours, {}};
}

SqliteDb connect(const fs::path& path, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return {};
  }
  // Until the file is known to be ours, closing must not fold its WAL into it: a broken or
  // foreign database reaches its new name exactly as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

fs::path suffixed(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

bool present(const fs::path& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing what is at `to`; 0 or the errno of the failure.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

struct Moved {
  fs::path target;
  std::string error;
};

// Moves the database and its side files to `<path>.corrupt-<stamp>`, or to the first
// `<path>.corrupt-<stamp>-<n>` under which none of them exists yet.
Moved moveAside(const fs::path& path, const std::string& stamp) {
  constexpr int kAttempts = 1000;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const fs::path target =
        suffixed(path, ".corrupt-" + stamp + (attempt > 0 ? "-" + std::to_string(attempt) : ""));
    bool taken = present(target);
    for (const char* side : kSideFiles)
      taken = taken || present(suffixed(target, side));
    if (taken) continue;
    const int error = renameNoReplace(path, target);
    if (error == EEXIST) continue;
    if (error != 0) {
      return {target, "could not be moved to " + target.string() + ": " + std::strerror(error)};
    }
    for (const char* side : kSideFiles) {
      const fs::path from = suffixed(path, side);
      if (!present(from)) continue;
      if (const int sideError = renameNoReplace(from, suffixed(target, side))) {
        return {target, "was moved to " + target.string() + " but " + from.string() +
                            " could not follow: " + std::strerror(sideError)};
      }
    }
    return {target, {}};
  }
  return {{}, "could not be moved aside: every name for it is taken"};
}

// Opens the database at `path` and makes sure it is ours, replacing a broken file with a fresh
// one. Null with `error` set when there is no usable database at the path.
SqliteDb openOnDisk(const fs::path& path, Log& log, const std::function<std::string()>& utcStamp,
                    std::string& error) {
  if (path.has_parent_path()) {
    std::error_code failure;
    fs::create_directories(path.parent_path(), failure);
    if (failure) {
      error = "cannot create " + path.parent_path().string() + ": " + failure.message();
      return {};
    }
  }
  SqliteDb db = connect(path, error);
  if (!db) return {};
  Finding found = examine(db.get());
  if (found.contents == Contents::Broken) {
    db.reset();
    const Moved moved = moveAside(path, utcStamp());
    if (!moved.error.empty()) {
      error = "not a sound save database (" + found.detail + ") and " + moved.error;
      return {};
    }
    log.warning("save store: " + path.string() + " is not a sound save database (" + found.detail +
                "); moved it to " + moved.target.string() + " and starting afresh");
    db = connect(path, error);
    if (!db) return {};
    found = examine(db.get());
  }
  if (found.contents != Contents::Ours && found.contents != Contents::Empty) {
    error = found.detail;
    return {};
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    if (found.contents == Contents::Empty) {
      error = "the file is empty and read-only";
      return {};
    }
    log.warning("save store: " + path.string() + " is read-only; progress will not be saved");
    return db;
  }
  int rc = SQLITE_OK;
  const std::vector<std::string> mode = query(db.get(), "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db.get());
    return {};
  }
  if (mode != std::vector<std::string>{"wal"}) {
    log.warning("save store: " + path.string() + " stays in " + joined(mode) + " journal mode");
  }
  if (!exec(db.get(), "PRAGMA synchronous=FULL", error)) return {};
  if (found.contents == Contents::Empty && !exec(db.get(), kCreateTable, error)) return {};
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return db;
}

// Returns a statement to its initial state when a call is done with it, so that it holds no
// read lock and no pointer to the caller's key.
class Rewind {
 public:
  explicit Rewind(sqlite3_stmt* statement) : statement_(statement) {}
  ~Rewind() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Rewind(const Rewind&) = delete;
  Rewind& operator=(const Rewind&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

SqliteSaveStore::SqliteSaveStore(SqliteDb db, Log& log, fs::path path, bool durable)
    : db_(std::move(db)), log_(log), path_(std::move(path)), durable_(durable) {}

SqliteSaveStore::~SqliteSaveStore() = default;

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const fs::path& path, Log& log,
                                                       std::function<std::string()> utcStamp) {
  std::string error;
  if (SqliteDb db = openOnDisk(path, log, utcStamp, error)) {
    std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(std::move(db), log, path, true));
    if (store->prepare(error)) {
      log.info("save store: using " + path.string());
      return store;
    }
  }
  log.warning("save store: cannot use " + path.string() + " (" + error +
              "); progress is kept in memory only and lost on exit");
  return inMemory(log, path);
}

// A database in memory can only fail to open or prepare when memory has run out.
std::unique_ptr<SqliteSaveStore> SqliteSaveStore::inMemory(Log& log, const fs::path& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(SqliteDb(raw), log, path, false));
  std::string error;
  if (rc != SQLITE_OK || !exec(raw, kCreateTable, error) || !store->prepare(error)) {
    throw std::bad_alloc();
  }
  return store;
}

bool SqliteSaveStore::prepare(std::string& error) {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&upsert_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"},
      {&select_, "SELECT value FROM kv WHERE key = ?1"},
      {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&list_, "SELECT key, value FROM kv ORDER BY key"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) {
      error = sqlite3_errmsg(db_.get());
      return false;
    }
  }
  return true;
}

int SqliteSaveStore::step(sqlite3_stmt* statement, const char* action, const std::string& key) {
  int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log_.warning(std::string("save store: cannot ") + action + " " + quoted(key) + ": " +
                 sqlite3_errmsg(db_.get()));
  }
  return rc;
}

void SqliteSaveStore::save(const std::string& key, bool value) {
  Rewind rewind(upsert_.get());
  sqlite3_bind_int(upsert_.get(), 2, value ? 1 : 0);
  if (step(upsert_.get(), "save", key) != SQLITE_DONE) return;
  if (!durable_) {
    log_.warning("save store: " + quoted(key) + " is kept in memory only; " + path_.string() +
                 " could not be used");
  }
}

bool SqliteSaveStore::load(const std::string& key) {
  Rewind rewind(select_.get());
  return step(select_.get(), "load", key) == SQLITE_ROW &&
         sqlite3_column_int64(select_.get(), 0) != 0;
}

bool SqliteSaveStore::exists(const std::string& key) {
  Rewind rewind(select_.get());
  return step(select_.get(), "look up", key) == SQLITE_ROW;
}

void SqliteSaveStore::remove(const std::string& key) {
  Rewind rewind(erase_.get());
  step(erase_.get(), "remove", key);
}

std::vector<std::pair<std::string, bool>> SqliteSaveStore::entries() {
  std::vector<std::pair<std::string, bool>> all;
  sqlite3_stmt* statement = list_.get();
  Rewind rewind(statement);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    all.emplace_back(std::string(key ? key : "", sqlite3_column_bytes(statement, 0)),
                     sqlite3_column_int64(statement, 1) != 0);
  }
  if (rc != SQLITE_DONE) {
    log_.warning(std::string("save store: cannot list the saved keys: ") +
                 sqlite3_errmsg(db_.get()));
  }
  return all;
}

std::string formatUtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string currentUtcStamp() {
  return formatUtcStamp(std::chrono::system_clock::now());
}

fs::path defaultSavePath(const char* xdgDataHome, const char* home) {
  const bool useXdg =
      xdgDataHome != nullptr && *xdgDataHome != '\0' && fs::path(xdgDataHome).is_absolute();
  const fs::path base =
      useXdg ? fs::path(xdgDataHome) : fs::path(home ? home : "") / ".local" / "share";
  return base / "sea-escape" / "save.db";
}

}  // namespace sea
