#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sea {

// Frees SQLite handles.
struct SqliteCloser {
  void operator()(sqlite3* db) const;
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

// `when` as a compact UTC time, such as 20261223T051500Z.
std::string formatUtcStamp(std::chrono::system_clock::time_point when);
// The current time as formatUtcStamp writes it.
std::string currentUtcStamp();

// The save file: one SQLite table of key/value pairs, in WAL mode with full sync, one
// transaction per save so that a save is on disk when it returns.
//
// Opening fails only when memory runs out. A file that is not a sound save database is moved
// aside (never deleted) and replaced by a fresh one. When no database can be used at the path at
// all (unwritable directory, locked or unreadable file), the store keeps its values in an
// in-memory database instead: a game that cannot save is still worth playing, so this is logged
// once at open and again at every save, since that progress is lost on exit.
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

  SqliteDb db_;
  SqliteStatement upsert_;
  SqliteStatement select_;
  SqliteStatement erase_;
  SqliteStatement list_;
  Log& log_;
  std::filesystem::path path_;
  bool durable_;
};

// Where the save file lives: `$XDG_DATA_HOME/sea-escape/save.db`, or
// `$HOME/.local/share/sea-escape/save.db` when XDG_DATA_HOME is unset, empty or relative. With
// HOME unset too, the latter path is taken relative to the working directory.
std::filesystem::path defaultSavePath(const char* xdgDataHome, const char* home);

}  // namespace sea
