#include "backends/services/sqlite_save_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "backends/services/sqlite_save_snapshot.h"

namespace sea {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqliteCloser::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// Created only where it is missing: two copies of the game may create the same new file.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

namespace {

namespace fs = std::filesystem;

// The table's columns as pragma_table_info reports them: name, type, notnull, pk.
const std::vector<std::string> kColumns = {"key TEXT 1 1", "value INTEGER 1 0"};
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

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
  int code = SQLITE_OK;  // the primary result code of a failed read
};

// A failed read either shows the bytes are no database of ours (they get moved aside), or that
// they could not be reached (locked, read-only, I/O error, out of memory), which must leave the
// file alone.
Finding failedRead(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool broken = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {broken ? Contents::Broken : Contents::Unreachable, sqlite3_errmsg(db), primary};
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
  const std::vector<std::string> odd = query(
      db, "SELECT quote(key) FROM kv WHERE typeof(value) <> 'integer' OR value NOT IN (0, 1)", rc);
  if (rc != SQLITE_OK) return failedRead(db, rc);
  if (!odd.empty()) return {Contents::Broken, "values other than 0 or 1 under " + joined(odd)};
  return {Contents::Ours, {}};
}

// `path` as an SQLite URI with `options`, for the opens that need them.
std::string fileUri(const fs::path& path, const char* options) {
  std::string uri = "file:";
  for (const unsigned char c : path.native()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + options;
}

SqliteDb connect(const std::string& name, int flags, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return {};
  }
  // Until the file is known to be ours, closing must not fold its WAL into it: a broken or
  // foreign database reaches its new name exactly as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, kOpenWaitMs);
  return db;
}

SqliteDb connectReadWrite(const fs::path& path, std::string& error) {
  return connect(path.native(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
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

// Connects to the file at `path` and examines it, moving a broken file aside for a fresh one.
// The connection is null when it cannot be made.
std::pair<SqliteDb, Finding> connectAndExamine(const fs::path& path, Log& log,
                                               const std::function<std::string()>& utcStamp,
                                               std::string& error) {
  SqliteDb db = connectReadWrite(path, error);
  if (!db) return {};
  Finding found = examine(db.get());
  if (found.contents != Contents::Broken) return {std::move(db), found};
  db.reset();
  const Moved moved = moveAside(path, utcStamp());
  if (!moved.error.empty()) {
    error = "not a sound save database (" + found.detail + ") and " + moved.error;
    return {};
  }
  log.warning("save store: " + path.string() + " is not a sound save database (" + found.detail +
              "); moved it to " + moved.target.string() + " and starting afresh");
  db = connectReadWrite(path, error);
  if (!db) return {};
  return {std::move(db), examine(db.get())};
}

// A sound save whose folder cannot be written to (so SQLite may not make the files a WAL
// database keeps beside it) is read read-only in place, or else from a copy with its WAL.
SqliteDb openReadOnly(const fs::path& path, std::string& error) {
  const std::function<SqliteDb()> ways[] = {
      [&] {
        return connect(fileUri(path, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
      },
      [&] { return openSaveSnapshot(path, error); },
  };
  for (const auto& open : ways) {
    SqliteDb db = open();
    if (!db) continue;
    const Finding found = examine(db.get());
    if (found.contents == Contents::Ours) return db;
    error = found.contents == Contents::Unreachable ? found.detail
                                                    : "read-only and not a sound save database";
  }
  return {};
}

// Sets a fresh or sound file up for saving: full sync, WAL journal, the table (in small pages).
enum class SetUp { Done, Busy, Failed };

SetUp setUpForSaving(sqlite3* db, const fs::path& path, bool empty, Log& log, std::string& error) {
  int rc = SQLITE_OK;
  // Each commit is synced before it returns, from the first: a save is on disk when it returns.
  if (!exec(db, "PRAGMA synchronous=FULL", error)) return SetUp::Failed;
  // A new file gets small pages: a save writes one page and its frame header to the WAL, and a
  // frame of a 1 KiB page mostly fits in one block of the disk. The table is a few pages.
  if (empty && !exec(db, "PRAGMA page_size=1024", error)) return SetUp::Failed;
  const std::vector<std::string> mode = query(db, "PRAGMA journal_mode=WAL", rc);
  if ((rc & 0xff) == SQLITE_BUSY) return SetUp::Busy;
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return SetUp::Failed;
  }
  if (mode != std::vector<std::string>{"wal"}) {
    log.warning("save store: " + path.string() + " stays in " + joined(mode) + " journal mode");
  }
  if (!empty) return SetUp::Done;
  // Taking the write lock first, so that a second copy creating the table at the same moment
  // waits instead of failing.
  if (!exec(db, "BEGIN IMMEDIATE", error)) {
    return (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY ? SetUp::Busy : SetUp::Failed;
  }
  if (!exec(db, kCreateTable, error) || !exec(db, "COMMIT", error)) {
    std::string ignored;
    exec(db, "ROLLBACK", ignored);
    return SetUp::Failed;
  }
  return SetUp::Done;
}

}  // namespace

SqliteDb openSaveFile(const fs::path& path, Log& log, const std::function<std::string()>& utcStamp,
                      std::string& error) {
  if (path.has_parent_path()) {
    std::error_code failure;
    fs::create_directories(path.parent_path(), failure);
    if (failure) {
      error = "cannot create " + path.parent_path().string() + ": " + failure.message();
      return {};
    }
  }
  // A second copy of the game may hold the file for a moment while it creates or converts it;
  // SQLite then reports it busy without waiting, so the whole opening is tried again.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenWaitMs);
  for (;;) {
    auto [db, found] = connectAndExamine(path, log, utcStamp, error);
    if (!db) return {};
    const bool busy = found.contents == Contents::Unreachable && found.code == SQLITE_BUSY;
    const bool unwritable = found.contents == Contents::Unreachable &&
                            (found.code == SQLITE_READONLY || found.code == SQLITE_CANTOPEN);
    const std::string readOnly =
        "save store: " + path.string() + " is read-only; progress will not be saved";
    if (unwritable) {
      db = openReadOnly(path, error);
      if (db) log.warning(readOnly);
      return std::move(db);
    }
    if (found.contents != Contents::Unreachable && sqlite3_db_readonly(db.get(), "main") == 1) {
      if (found.contents == Contents::Empty) {
        error = "the file is empty and read-only";
        return {};
      }
      log.warning(readOnly);
      return std::move(db);
    }
    if (!busy && found.contents == Contents::Unreachable) {
      error = found.detail;
      return {};
    }
    const SetUp setUp =
        busy ? SetUp::Busy
             : setUpForSaving(db.get(), path, found.contents == Contents::Empty, log, error);
    if (setUp == SetUp::Failed) return {};
    if (setUp == SetUp::Done) {
      const Finding ready = examine(db.get());
      if (ready.contents != Contents::Ours) {
        error = ready.detail.empty() ? "the table could not be created" : ready.detail;
        return {};
      }
      sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      return std::move(db);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "database is locked";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace sea
