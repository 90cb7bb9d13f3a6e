#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/log.h"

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

// The one table of a save: each key with its value, 0 or 1.
extern const char* const kCreateTable;

// How long opening, and closing with changes still waiting, wait for another process (a second
// copy of the game) to let go of the file.
constexpr int kOpenWaitMs = 2000;

// Runs SQL that returns no rows; false with `error` set on failure.
bool exec(sqlite3* db, const char* sql, std::string& error);

// Opens the save database at `path`, creating it and its folders when missing, and makes sure
// it is a sound save:
// - a file that is not one (not SQLite, damaged, another schema, values other than 0 or 1) is
//   moved aside to `<path>.corrupt-<utcStamp()>` with its side files, never overwritten, with a
//   warning naming both paths, and a fresh database takes its place;
// - a save that cannot be written (a read-only file or folder) is opened read-only with its
//   progress, with a warning;
// - two copies of the game creating the same new file both end up with it.
// Null with `error` set when no database can be used at the path.
SqliteDb openSaveFile(const std::filesystem::path& path, Log& log,
                      const std::function<std::string()>& utcStamp, std::string& error);

}  // namespace sea
