#pragma once

#include <filesystem>
#include <string>

#include "backends/services/sqlite_save_file.h"

namespace sea {

// What the save database at `path` holds with its WAL, as a read-only database in memory.
//
// SQLite reads a WAL only through its -shm index, which it cannot make beside a database in a
// folder it may not write to; opened as immutable it would ignore the WAL and hide every save
// made since the last checkpoint. So the database and its WAL are copied to a temporary folder,
// read from there and the folder removed. Null with `error` set when that fails.
SqliteDb openSaveSnapshot(const std::filesystem::path& path, std::string& error);

}  // namespace sea
