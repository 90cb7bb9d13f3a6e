/*
 * Copies a save database and its WAL into a scratch folder, opens the copy there, and carries its
 * content into a memory database through SQLite's backup interface. Only the memory database
 * leaves the function; the copies and their connection end with it. Each step that fails sets the
 * error and gives up with a null handle.
 */
#include "backends/services/sqlite_save_snapshot.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <system_error>

namespace sea {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with all it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string& error) {
    std::error_code failure;
    // When the temporary folder cannot be found, the failure is tested before mkdtemp runs.
    // mkdtemp writes the chosen name over the X's, so the string then holds the real folder.
    std::string pattern = (fs::temp_directory_path(failure) / "sea-escape-save-XXXXXX").string();
    if (!failure && mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    } else {
      error = "cannot make a temporary folder to read it in";
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Copies `from` to `to`; a missing `from` is no copy and no error when it is `optional`.
bool copyFile(const fs::path& from, const fs::path& to, bool optional, std::string& error) {
  std::error_code failure;
  if (optional && !fs::exists(from, failure)) return true;
  if (fs::copy_file(from, to, failure)) return true;
  error = "cannot copy " + from.string() + " to read it: " + failure.message();
  return false;
}

}  // namespace

SqliteDb openSaveSnapshot(const fs::path& path, std::string& error) {
  // Declared before the connections and so destroyed after them: the copy is closed before its
  // folder is removed.
  ScratchFolder folder(error);
  if (folder.path().empty()) return {};
  const fs::path copy = folder.path() / "save.db";
  if (!copyFile(path, copy, false, error) ||
      !copyFile(fs::path(path.native() + "-wal"), fs::path(copy.native() + "-wal"), true, error)) {
    return {};
  }
  sqlite3* raw = nullptr;
  // Opened for writing so that SQLite can build the -shm index beside the copy and read the WAL.
  int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteDb source(raw);
  raw = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteDb snapshot(raw);
  if (rc != SQLITE_OK) {
    error = sqlite3_errstr(rc);
    return {};
  }
  sqlite3_backup* backup = sqlite3_backup_init(snapshot.get(), "main", source.get(), "main");
  // A step of -1 copies every page in one call, so success is SQLITE_DONE and not SQLITE_OK.
  rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(snapshot.get());
  if (backup) sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    error = std::string("cannot read it: ") + sqlite3_errstr(rc);
    return {};
  }
  // It stands for a file that cannot be written: so must it.
  if (!exec(snapshot.get(), "PRAGMA query_only=1", error)) return {};
  return snapshot;
}

}  // namespace sea
