/*
 * Stores true or false under string keys in an SQLite table. A save or removal first enters the
 * map of waiting changes, and the whole map is then committed in one transaction; when another
 * process holds the lock, the map stays for a later save, removal, flush or the destructor. Reads
 * consult that map before the table, so a change shows at once even if it is not yet on disk. The
 * statements must be prepared before a store is handed out, which both ways of creating one see
 * to.
 */
#include "backends/services/sqlite_save_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <new>
#include <utility>
#include <vector>

namespace sea {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& key) {
  return "'" + key + "'";
}

// The keys of changes, quoted, for a message.
std::string keysOf(const std::map<std::string, std::optional<bool>>& changes) {
  std::string keys;
  for (const auto& [key, value] : changes)
    keys += (keys.empty() ? "" : ", ") + quoted(key);
  return keys;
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

// Leaves the four statements null; prepare must succeed before the store is used.
SqliteSaveStore::SqliteSaveStore(SqliteDb db, Log& log, fs::path path, bool durable)
    : db_(std::move(db)), log_(log), path_(std::move(path)), durable_(durable) {}

// Changes still waiting for a lock get one last, longer chance; what is left then is lost.
SqliteSaveStore::~SqliteSaveStore() {
  if (waiting_.empty()) return;
  const std::size_t count = waiting_.size();
  const std::string keys = keysOf(waiting_);
  // Waits 2000 ms, or 5 ms if a longer flush has just failed to get the lock. A Failed outcome
  // needs no message here, because writeWaiting has already logged each key.
  if (writeWaiting(waitedInVain_ ? kSaveWaitMs : kOpenWaitMs) == Outcome::Locked) {
    log_.warning("save store: " + std::to_string(count) + " change" + (count == 1 ? "" : "s") +
                 " could not be written to " + path_.string() +
                 ", which another process keeps locked, and " + (count == 1 ? "is" : "are") +
                 " lost: " + keys);
  }
}

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const fs::path& path, Log& log,
                                                       std::function<std::string()> utcStamp) {
  std::string error;
  if (SqliteDb db = openSaveFile(path, log, utcStamp, error)) {
    // Opening left a 2000 ms timeout on the connection; from here on a call may hold up the game
    // for only 5 ms.
    sqlite3_busy_timeout(db.get(), kSaveWaitMs);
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
  // The store takes the handle before the result is checked, so the throw below still closes it.
  std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(SqliteDb(raw), log, path, false));
  std::string error;
  if (rc != SQLITE_OK || !exec(raw, kCreateTable, error) || !store->prepare(error)) {
    throw std::bad_alloc();
  }
  return store;
}

bool SqliteSaveStore::prepare(std::string& error) {
  // The upsert uses ?2 twice, so one bound value serves both the insert and the update. The list
  // must stay ordered by key, since entries searches it by halving.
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
  // SQLITE_STATIC means SQLite keeps a pointer to the key and makes no copy. Callers therefore
  // hold a Rewind, which clears the binding before the key can go away and resets the statement so
  // that it can be bound again.
  int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log_.warning(std::string("save store: cannot ") + action + " " + quoted(key) + ": " +
                 sqlite3_errmsg(db_.get()));
  }
  return rc;
}

void SqliteSaveStore::save(const std::string& key, bool value) {
  write(key, value);
  // write clears lastFailure_ first, so an empty one here means the change was committed. In a
  // memory store that still counts as a failure to report, though a more specific error is left as
  // it is.
  if (lastFailure_.empty() && !durable_) {
    lastFailure_ = "kept in memory only: " + path_.string() + " could not be used";
    log_.warning("save store: " + quoted(key) + " is kept in memory only; " + path_.string() +
                 " could not be used");
  }
}

void SqliteSaveStore::remove(const std::string& key) {
  write(key, std::nullopt);
  if (lastFailure_.empty() && !durable_) {
    lastFailure_ = "kept in memory only: " + path_.string() + " could not be used";
  }
}

int SqliteSaveStore::apply(const std::string& key, std::optional<bool> value) {
  sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
  // The reset has to happen between changes too, as writeWaiting runs the same statement for
  // several keys in a row.
  Rewind rewind(statement);
  if (value) sqlite3_bind_int(statement, 2, *value ? 1 : 0);
  int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  return rc;
}

SqliteSaveStore::Outcome SqliteSaveStore::writeWaiting(int waitMs) {
  sqlite3_busy_timeout(db_.get(), waitMs);
  std::string error;
  // BEGIN IMMEDIATE takes the write lock up front, so a locked file shows here, before any change
  // is applied. Only this statement gets the caller's wait; the next line puts the short one back.
  const bool begun = exec(db_.get(), "BEGIN IMMEDIATE", error);
  sqlite3_busy_timeout(db_.get(), kSaveWaitMs);
  // The mask reduces an extended code to its primary one: 261 (SQLITE_BUSY_RECOVERY) & 0xff is 5,
  // SQLITE_BUSY.
  if (!begun && (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_BUSY) return Outcome::Locked;
  if (begun) {
    for (const auto& [key, value] : waiting_) {
      // Neither statement returns rows, so SQLITE_DONE is the one success. The first failure ends
      // the loop and leads to the rollback, so the changes are stored all together or not at all.
      if (apply(key, value) != SQLITE_DONE) {
        error = sqlite3_errmsg(db_.get());
        break;
      }
    }
    if (error.empty() && exec(db_.get(), "COMMIT", error)) {
      waiting_.clear();
      return Outcome::Written;
    }
    // The rollback reports into its own string, so that the first error is the one logged.
    std::string ignored;
    exec(db_.get(), "ROLLBACK", ignored);
  }
  lastFailure_ = error;
  for (const auto& [key, value] : waiting_) {
    log_.warning(std::string("save store: cannot ") + (value ? "save " : "remove ") + quoted(key) +
                 ": " + error);
  }
  // Dropping the changes keeps one that cannot be written from failing every later save along with
  // it.
  waiting_.clear();
  return Outcome::Failed;
}

void SqliteSaveStore::write(const std::string& key, std::optional<bool> value) {
  lastFailure_.clear();
  // The earlier changes are copied now because a successful write empties the map. The key itself
  // is left out, as its new value replaces the waiting one: if a=1 waits and a=0 is saved, only
  // a=0 is written and nothing is reported as caught up.
  std::map<std::string, std::optional<bool>> others = waiting_;
  others.erase(key);
  waiting_.insert_or_assign(key, value);
  switch (writeWaiting(kSaveWaitMs)) {
    case Outcome::Written:
      waitedInVain_ = false;
      if (!others.empty()) {
        log_.info("save store: " + keysOf(others) + " written now that the file is free");
      }
      break;
    case Outcome::Locked:
      lastFailure_ = "database is locked by another process; the change waits for the next save";
      log_.warning("save store: cannot " + std::string(value ? "save " : "remove ") + quoted(key) +
                   " yet: " + path_.string() +
                   " is locked by another process; it is written with the next save or at exit");
      break;
    case Outcome::Failed:
      // writeWaiting has already set lastFailure_ and logged the error.
      break;
  }
}

void SqliteSaveStore::flush(int waitMs) {
  if (waiting_.empty()) return;
  const std::string keys = keysOf(waiting_);
  switch (writeWaiting(waitMs)) {
    case Outcome::Written:
      waitedInVain_ = false;
      lastFailure_.clear();
      log_.info("save store: " + keys + " written now that the file is free");
      break;
    case Outcome::Locked:
      // After flush(100) finds the file locked, closing waits only 5 ms; after flush(5) the flag
      // is false and closing waits the full 2000 ms.
      waitedInVain_ = waitMs > kSaveWaitMs;
      break;
    case Outcome::Failed:
      break;
  }
}

bool SqliteSaveStore::load(const std::string& key) {
  if (auto change = waiting_.find(key); change != waiting_.end()) {
    // A waiting removal reads as false, like a key that was never saved, even while the table
    // still holds its old value. A failed read below gives false as well, after step has logged
    // it.
    return change->second.value_or(false);
  }
  Rewind rewind(select_.get());
  return step(select_.get(), "load", key) == SQLITE_ROW &&
         sqlite3_column_int64(select_.get(), 0) != 0;
}

bool SqliteSaveStore::exists(const std::string& key) {
  if (auto change = waiting_.find(key); change != waiting_.end()) return change->second.has_value();
  Rewind rewind(select_.get());
  return step(select_.get(), "look up", key) == SQLITE_ROW;
}

std::vector<std::pair<std::string, bool>> SqliteSaveStore::entries() {
  std::vector<std::pair<std::string, bool>> all;
  sqlite3_stmt* statement = list_.get();
  Rewind rewind(statement);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // Read as a blob with its byte count, so a key containing a zero byte stays whole. SQLite
    // returns null for an empty blob, hence the fallback.
    const char* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    all.emplace_back(std::string(key ? key : "", sqlite3_column_bytes(statement, 0)),
                     sqlite3_column_int64(statement, 1) != 0);
  }
  if (rc != SQLITE_DONE) {
    log_.warning(std::string("save store: cannot list the saved keys: ") +
                 sqlite3_errmsg(db_.get()));
  }
  // Lays the waiting changes over the rows read. With a=1 and c=0 in the table, and b=1 and the
  // removal of c waiting, b goes in before c and c is erased, leaving a=1, b=1. Each insertion is
  // made at the place found, so the list stays sorted for the next search. At most one of the
  // three edits runs per change, so the iterator is not used after it is invalidated.
  for (const auto& [key, value] : waiting_) {
    auto at =
        std::lower_bound(all.begin(), all.end(), key,
                         [](const auto& entry, const std::string& k) { return entry.first < k; });
    const bool listed = at != all.end() && at->first == key;
    if (value && listed) at->second = *value;
    if (value && !listed) all.emplace(at, key, *value);
    if (!value && listed) all.erase(at);
  }
  return all;
}

std::string formatUtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The stamp takes 16 characters and a terminator. It counts whole seconds, so two files moved
  // aside within one second share it, and moveAside then adds -1 to the second name.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string currentUtcStamp() {
  return formatUtcStamp(std::chrono::system_clock::now());
}

fs::path defaultSavePath(const char* xdgDataHome, const char* home) {
  // The null test must come first, since neither the dereference nor fs::path accepts a null
  // pointer.
  const bool useXdg =
      xdgDataHome != nullptr && *xdgDataHome != '\0' && fs::path(xdgDataHome).is_absolute();
  const fs::path base =
      useXdg ? fs::path(xdgDataHome) : fs::path(home ? home : "") / ".local" / "share";
  return base / "sea-escape" / "save.db";
}

}  // namespace sea
