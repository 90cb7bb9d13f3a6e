#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/services/sqlite_save_file.h"
#include "host/log.h"
#include "host/save_store.h"

namespace sea {

// `when` as a compact UTC time, such as 20261223T051500Z.
std::string formatUtcStamp(std::chrono::system_clock::time_point when);
// The current time as formatUtcStamp writes it.
std::string currentUtcStamp();

// How long a save waits for another process to let go of the file.
constexpr int kSaveWaitMs = 5;

// The save file: one SQLite table of key/value pairs, in WAL mode with full sync, one
// transaction per save so that a save is on disk when it returns.
//
// Opening fails only when memory runs out. A file that is not a sound save database is moved
// aside (never deleted) and replaced by a fresh one; a save that cannot be written is read-only
// (openSaveFile). When no database can be used at the path at all (a folder that cannot be
// created, an unreadable file), the store keeps its values in an in-memory database instead: a
// game that cannot save is still worth playing, so this is logged once at open and again at
// every save, since that progress is lost on exit.
//
// A save runs within a frame, so it waits at most kSaveWaitMs for another process (a second
// copy of the game) to let go of the file. A save or removal that finds the file still locked
// is kept in memory, seen by every later read, and written with the next save, removal or
// flush, or at the latest when the store closes (which waits up to kOpenWaitMs once, however
// many changes wait, unless a flush has just waited in vain). The changes that wait
// are written together, in one transaction; what closing cannot write is logged by key.
//
// Not thread-safe: the game calls it from its one thread.
class SqliteSaveStore final : public SaveStore {
 public:
  // Opens or creates the database at `path`, creating parent directories as needed. A broken
  // file is moved aside to `<path>.corrupt-<utcStamp()>`.
  static std::unique_ptr<SqliteSaveStore> open(
      const std::filesystem::path& path, Log& log,
      std::function<std::string()> utcStamp = currentUtcStamp);

  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  void save(const std::string& key, bool value) override;
  bool load(const std::string& key) override;
  bool exists(const std::string& key) override;
  void remove(const std::string& key) override;
  std::string lastFailure() const override { return lastFailure_; }
  std::size_t pending() const override { return waiting_.size(); }
  void flush(int waitMs) override;
  // Every stored key with its value, in key order. A failed read is logged and ends the list.
  std::vector<std::pair<std::string, bool>> entries();

  // False when the store fell back to memory because the file could not be opened.
  bool durable() const { return durable_; }

 private:
  SqliteSaveStore(SqliteDb db, Log& log, std::filesystem::path path, bool durable);
  // Prepares the statements the store keeps; false with `error` set when that fails.
  bool prepare(std::string& error);
  static std::unique_ptr<SqliteSaveStore> inMemory(Log& log, const std::filesystem::path& path);
  // Binds `key` to the first parameter of `statement` and steps it once. Returns SQLITE_ROW or
  // SQLITE_DONE; any other outcome is logged with `action` and the key.
  int step(sqlite3_stmt* statement, const char* action, const std::string& key);
  // Saves `value` under `key`, or removes the key when there is none, together with the
  // changes still waiting for a lock.
  void write(const std::string& key, std::optional<bool> value);
  // Writes every waiting change in one transaction, waiting up to `waitMs` for the lock. What
  // finds the file locked keeps waiting; what fails otherwise is logged and dropped.
  enum class Outcome { Written, Locked, Failed };
  Outcome writeWaiting(int waitMs);
  // Writes one change once; the SQLite result code.
  int apply(const std::string& key, std::optional<bool> value);

  SqliteDb db_;
  SqliteStatement upsert_;
  SqliteStatement select_;
  SqliteStatement erase_;
  SqliteStatement list_;
  Log& log_;
  std::filesystem::path path_;
  bool durable_;
  // Changes that found the file locked, by key; a removal has no value.
  std::map<std::string, std::optional<bool>> waiting_;
  std::string lastFailure_;
  // A flush waited longer than a save does and still found the file locked: closing does not
  // wait again.
  bool waitedInVain_ = false;
};

// Where the save file lives: `$XDG_DATA_HOME/sea-escape/save.db`, or
// `$HOME/.local/share/sea-escape/save.db` when XDG_DATA_HOME is unset, empty or relative. With
// HOME unset too, the latter path is taken relative to the working directory.
std::filesystem::path defaultSavePath(const char* xdgDataHome, const char* home);

}  // namespace sea
