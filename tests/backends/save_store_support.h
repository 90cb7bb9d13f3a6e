#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/services/sqlite_save_store.h"
#include "support/process.h"

// What the save store's tests share: a log that keeps its lines, scratch folders, SQL run
// outside the store, and children that report what their store saw.

namespace sea::test {

namespace fs = std::filesystem;

class FakeLog final : public Log {
 public:
  void info(std::string_view text) override { infos.emplace_back(text); }
  void warning(std::string_view text) override { warnings.emplace_back(text); }

  std::vector<std::string> infos;
  std::vector<std::string> warnings;
};

// A fresh directory under the test temp dir, removed with all it holds.
class TempDir {
 public:
  TempDir() {
    std::string pattern = testing::TempDir() + "save-store-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

constexpr const char* kStamp = "20261223T051500Z";

inline std::function<std::string()> fixedClock() {
  return [] { return std::string(kStamp); };
}

inline fs::path suffixed(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a database through a connection of its own, outside the store.
inline void runSql(const fs::path& file, const std::string& sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Every row of a one-column query, read through a connection of its own.
inline std::vector<std::string> column(const fs::path& file, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    rows.emplace_back(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                      sqlite3_column_bytes(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Runs `body` in a forked child and returns the text it produced; the child exits right after.
inline std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string report = body();
    const bool sent =
        write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
    report.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return report;
}

inline std::string lines(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts)
    all += text + "\n";
  return all;
}

class SqliteSaveStoreTest : public testing::Test {
 protected:
  std::unique_ptr<SqliteSaveStore> open() { return SqliteSaveStore::open(file, log, fixedClock()); }

  TempDir dir;
  fs::path file = dir.path() / "save.db";
  FakeLog log;
};

// What a store in a child process saw: the result of its last load and its warnings.
struct ChildReport {
  std::string load;
  std::vector<std::string> warnings;
};

inline std::string encode(bool loaded, const FakeLog& log) {
  return "load " + std::to_string(loaded) + "\n" + lines(log.warnings);
}

inline ChildReport decode(const std::string& text) {
  ChildReport report;
  std::istringstream in(text);
  std::getline(in, report.load);
  std::string line;
  while (std::getline(in, line))
    report.warnings.push_back(line);
  return report;
}

// A second connection that holds the write lock, as another copy of the game in the middle of a
// save would, until released.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    char* error = nullptr;
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &error) == SQLITE_OK;
    sqlite3_free(error);
  }
  ~WriteLock() { release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool held() const { return held_; }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace sea::test
