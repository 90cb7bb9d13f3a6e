/*
 * Exercises a store of named true or false values against real SQLite files. Opening leads to one
 * of three outcomes: a usable file is read and written in place, a file with damaged or foreign
 * content is moved aside and replaced by an empty one, and a path that cannot be opened leaves a
 * store that lives in memory. Tests confirm the outcome by reopening the file, by reading it with
 * separate SQL or by comparing raw bytes, and they count warnings because a quiet run must log
 * none. Cases that need a kill, another user or a resource limit run in a child process, so the
 * test process keeps its own state.
 */
#include "backends/services/sqlite_save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/save_store_support.h"

namespace sea::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Has to be the instant that kStamp spells, as the UtcStamp test compares the two; kStamp is also
// the ending expected on files moved aside.
const auto kNow = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 5h + 15min;

// The inner block destroys the first store, so the second one can know its values only from the
// file.
TEST_F(SqliteSaveStoreTest, RoundTripsAndPersistsAcrossReopen) {
  {
    auto store = open();
    EXPECT_TRUE(store->durable());
    EXPECT_FALSE(store->exists("door"));
    // An absent key loads as false, just like a key saved as false; only exists tells them apart.
    EXPECT_FALSE(store->load("door"));

    store->save("door", true);
    store->save("lamp", false);
    store->save("chest", true);
    EXPECT_TRUE(store->exists("door"));
    EXPECT_TRUE(store->load("door"));
    EXPECT_TRUE(store->exists("lamp"));
    EXPECT_FALSE(store->load("lamp"));

    store->save("door", false);
    EXPECT_FALSE(store->load("door"));
    store->remove("chest");
    EXPECT_FALSE(store->exists("chest"));
    EXPECT_FALSE(store->load("chest"));
  }
  auto reopened = open();
  EXPECT_TRUE(reopened->exists("door"));
  EXPECT_FALSE(reopened->load("door"));
  EXPECT_TRUE(reopened->exists("lamp"));
  EXPECT_FALSE(reopened->exists("chest"));
  reopened->save("lamp", true);
  EXPECT_TRUE(reopened->load("lamp"));
  // Entries come sorted by key, and the removed chest leaves no trace.
  const std::vector<std::pair<std::string, bool>> entries = {{"door", false}, {"lamp", true}};
  EXPECT_EQ(reopened->entries(), entries);
  // The WAL setting is kept in the database file itself, so a separate connection can see it.
  EXPECT_EQ(column(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

TEST_F(SqliteSaveStoreTest, CreatesMissingParentDirectories) {
  file = dir.path() / "deep" / "er" / "save.db";
  // The temporary store is destroyed at the end of this statement, so the later open starts from
  // the file.
  open()->save("door", true);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(open()->load("door"));
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

TEST_F(SqliteSaveStoreTest, StoresKeysVerbatim) {
  // Quotes and semicolons would break SQL built by joining strings, and % and _ would act as
  // wildcards under LIKE. The last key needs its explicit length of 10 (3 + 1 + 6), or the string
  // would end at the NUL.
  const std::vector<std::string> keys = {
      "a'); DROP TABLE kv;--",
      "a'); DROP TABLE x;--",
      "\"double\" and 'single'",
      "semi;colon;",
      "日本語のキー",
      "100%_like",
      "",
      std::string("nul\0inside", 10),
  };
  {
    auto store = open();
    for (const std::string& key : keys)
      store->save(key, true);
  }
  auto store = open();
  for (const std::string& key : keys) {
    EXPECT_TRUE(store->load(key)) << key;
  }
  // Each of these is the beginning of a stored key. "nul", for instance, would be found if keys
  // were cut at their first NUL.
  for (const char* nearMiss : {"nul", "a", "100", "日本語"}) {
    EXPECT_FALSE(store->exists(nearMiss)) << nearMiss;
  }
  const std::set<std::string> expected(keys.begin(), keys.end());
  const std::vector<std::string> stored = column(file, "SELECT key FROM kv");
  // Compared as sets because the SELECT gives no order; the listing from entries is held to an
  // exact order below.
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), expected);
  std::vector<std::string> listed;
  for (const auto& [key, value] : store->entries()) {
    listed.push_back(key);
    EXPECT_TRUE(value) << key;
  }
  // The set sorts by bytes, so entries must do the same, with the empty key first and the Japanese
  // one last.
  EXPECT_EQ(listed, std::vector<std::string>(expected.begin(), expected.end()));
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

TEST_F(SqliteSaveStoreTest, RemovingAnAbsentKeyIsQuiet) {
  auto store = open();
  store->save("kept", true);
  store->remove("never.saved");
  store->remove("never.saved");
  EXPECT_FALSE(store->exists("never.saved"));
  EXPECT_TRUE(store->load("kept"));
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

// SIGKILL cannot be caught, so no destructor runs and the database is never closed. A value must
// therefore be readable by others as soon as save returns, not only after an orderly shutdown.
TEST_F(SqliteSaveStoreTest, SavedKeySurvivesKillOfTheWritingProcess) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(fds[0]);
    // After the fork the child has its own copy of memory, so warnings in the parent's log would
    // not show what happened here. The single byte sent below carries that verdict back.
    FakeLog childLog;
    auto store = SqliteSaveStore::open(file, childLog);
    store->save("hatch", false);
    store->save("hatch", true);
    const char ready = childLog.warnings.empty() ? 'y' : 'n';
    if (write(fds[1], &ready, 1) != 1) _exit(1);
    // Keeps the store open until the kill; leaving this scope would close the database and defeat
    // the test.
    for (;;)
      pause();
  }
  // Without this the parent would itself hold the writing end open, and read would block for ever
  // if the child died early. Now it returns 0 and the test fails cleanly.
  close(fds[1]);
  char ready = 0;
  const ssize_t got = read(fds[0], &ready, 1);
  close(fds[0]);
  // The child is killed and reaped before anything is asserted, since a failed ASSERT returns at
  // once and would leave it waiting in pause.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(ready, 'y') << "the child's store logged a warning";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = open();
  EXPECT_TRUE(store->exists("hatch"));
  EXPECT_TRUE(store->load("hatch"));
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

// One way to spoil a save file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the table.
struct BrokenFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const BrokenFile& f, std::ostream* os) {
  *os << f.name;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string randomBytes(std::size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random());
  return bytes;
}

// Ranges from bytes that are no database at all, through sound databases with the wrong tables, to
// the right table holding one wrong value. All of them must end the same way.
const BrokenFile kBrokenFiles[] = {
    {"RandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(8192)); }},
    {"ForeignSchema",
     [](const fs::path& file) {
       runSql(file,
              "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
              "INSERT INTO notes(text) VALUES('not a save');");
     }},
    {"ForeignTableBesideOurs",
     [](const fs::path& file) {
       // The first table is exactly right; the extra one alone is enough for the file to be
       // refused.
       runSql(file,
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "CREATE TABLE extra(x);");
     }},
    {"OurTableNameWrongShape",
     [](const fs::path& file) { runSql(file, "CREATE TABLE kv(key TEXT, value TEXT, extra);"); }},
    {"DamagedPage",
     [](const fs::path& file) {
       // Two thousand rows spread the table over several pages, so there is a fourth page to
       // damage.
       runSql(file,
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
              "INSERT INTO kv SELECT 'key-' || i, i % 2 FROM n;");
       std::string bytes = bytesOf(file);
       // Overwrites bytes 12288 to 16383, the fourth page at a page size of 4096. The header and
       // schema on the first page stay whole, so the damage shows only when the content is read,
       // not merely when the file is opened. A file shorter than 12288 bytes would make replace
       // throw.
       bytes.replace(3 * 4096, 4096, std::string(4096, '\x5a'));
       writeBytes(file, bytes);
     }},
    {"ValueOtherThanZeroOrOne",
     [](const fs::path& file) {
       // The first row is good, so a check that stopped there would accept the file.
       runSql(file,
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "INSERT INTO kv VALUES('doesHaveTape', 1), ('doesHaveMaki', 2);");
     }},
    {"ValueOfText",
     [](const fs::path& file) {
       // The INTEGER column does not keep text out: SQLite converts what looks like a number and
       // stores the rest as text, so the declared type proves nothing about the value.
       runSql(file,
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "INSERT INTO kv VALUES('doesHaveTape', 'yes');");
     }},
};

class SqliteSaveStoreBrokenFileTest : public SqliteSaveStoreTest,
                                      public testing::WithParamInterface<BrokenFile> {};

TEST_P(SqliteSaveStoreBrokenFileTest, MovesTheFileAsideAndStartsEmpty) {
  GetParam().make(file);
  // Taken before the store opens, to show later that the file was moved as it was, without a
  // repair or rewrite.
  const std::string original = bytesOf(file);
  ASSERT_FALSE(original.empty());
  const fs::path moved = suffixed(file, std::string(".corrupt-") + kStamp);

  auto store = open();
  // An ASSERT, because the next lines index the first warning.
  ASSERT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
  // The moved path begins with the original path, so finding that alone would prove nothing. The
  // trailing space demands the original name on its own.
  EXPECT_NE(log.warnings[0].find(file.string() + " "), std::string::npos) << log.warnings[0];
  EXPECT_NE(log.warnings[0].find(moved.string()), std::string::npos) << log.warnings[0];
  EXPECT_EQ(bytesOf(moved), original);
  EXPECT_TRUE(store->durable());
  // The damaged-page case did hold this key; nothing is salvaged into the new store.
  EXPECT_FALSE(store->exists("key-1"));

  store->save("door", true);
  EXPECT_TRUE(store->load("door"));
  // Closes the new database first, so the reopening below reads what was written to disk. It must
  // also add no warning: the replacement is a valid save.
  store.reset();
  EXPECT_TRUE(open()->load("door"));
  EXPECT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
  EXPECT_EQ(bytesOf(moved), original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreBrokenFileTest, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// With WAL, committed rows may exist only in the -wal file. Left behind, it would lie beside the
// new database of the same name, and the moved one would lack those rows.
TEST_F(SqliteSaveStoreTest, BrokenFileTakesItsWalAlong) {
  runSql(file,
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE notes(text TEXT);"
         "INSERT INTO notes VALUES('only in the wal');",
         true);
  const fs::path wal = suffixed(file, "-wal");
  const std::string walBytes = bytesOf(wal);
  // The last connection to close normally folds the log into the database and deletes it; this
  // makes sure that one is really left to be moved.
  ASSERT_FALSE(walBytes.empty());
  const std::string mainBytes = bytesOf(file);
  const fs::path moved = suffixed(file, std::string(".corrupt-") + kStamp);

  auto store = open();
  ASSERT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
  // Bytes are compared before column opens the moved database, because SQLite may fold the log in
  // and change both files.
  EXPECT_EQ(bytesOf(moved), mainBytes);
  EXPECT_EQ(bytesOf(suffixed(moved, "-wal")), walBytes);
  EXPECT_EQ(column(moved, "SELECT text FROM notes"), std::vector<std::string>{"only in the wal"});
  EXPECT_FALSE(store->exists("text"));
  store->save("door", true);
  EXPECT_TRUE(store->load("door"));
}

TEST_F(SqliteSaveStoreTest, BrokenFileNeverReplacesAnEarlierOne) {
  const fs::path taken = suffixed(file, std::string(".corrupt-") + kStamp);
  writeBytes(taken, "earlier");
  // The name ending in -1 is itself free, but a log already lies where its own would go. Moving
  // the file there would pair it with a stranger's log, so the search has to go on to -2.
  writeBytes(suffixed(taken, "-1-wal"), "stray");
  const std::string broken = randomBytes(4096);
  writeBytes(file, broken);

  auto store = open();
  const fs::path moved = suffixed(taken, "-2");
  ASSERT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
  EXPECT_NE(log.warnings[0].find(moved.string()), std::string::npos) << log.warnings[0];
  EXPECT_EQ(bytesOf(taken), "earlier");
  EXPECT_EQ(bytesOf(suffixed(taken, "-1-wal")), "stray");
  EXPECT_FALSE(fs::exists(suffixed(taken, "-1")));
  EXPECT_EQ(bytesOf(moved), broken);
  EXPECT_TRUE(store->durable());
}

// A path where no database can be opened: make prepares the directory and returns the path, and
// error is text the warning must contain.
struct UnusablePath {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
  const char* error;
};

void PrintTo(const UnusablePath& p, std::ostream* os) {
  *os << p.name;
}

// The two fail at different steps: the first when the parent directory is needed, with the
// system's message, the second in SQLite itself, with SQLite's message.
const UnusablePath kUnusablePaths[] = {
    {"ParentIsAFile",
     [](const fs::path& dir) {
       writeBytes(dir / "plain", "x");
       return dir / "plain" / "save.db";
     },
     "Not a directory"},
    {"PathIsADirectory",
     [](const fs::path& dir) {
       fs::create_directory(dir / "save.db");
       return dir / "save.db";
     },
     "unable to open database file"},
};

class SqliteSaveStoreUnusablePathTest : public SqliteSaveStoreTest,
                                        public testing::WithParamInterface<UnusablePath> {};

TEST_P(SqliteSaveStoreUnusablePathTest, KeepsPlayingInMemory) {
  file = GetParam().make(dir.path());
  auto store = open();
  ASSERT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
  EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << log.warnings[0];
  EXPECT_NE(log.warnings[0].find(GetParam().error), std::string::npos) << log.warnings[0];
  EXPECT_FALSE(store->durable());

  store->save("door", true);
  store->save("lamp", false);
  // One warning from opening and one for each save, so the player's lost progress is logged by
  // key. The removal further down adds none.
  ASSERT_EQ(log.warnings.size(), 3u) << lines(log.warnings);
  EXPECT_NE(log.warnings[1].find("'door'"), std::string::npos) << log.warnings[1];
  EXPECT_NE(log.warnings[2].find("'lamp'"), std::string::npos) << log.warnings[2];
  EXPECT_TRUE(store->load("door"));
  EXPECT_TRUE(store->exists("lamp"));
  store->remove("door");
  EXPECT_FALSE(store->exists("door"));
  EXPECT_EQ(log.warnings.size(), 3u) << lines(log.warnings);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreUnusablePathTest, testing::ValuesIn(kUnusablePaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSaveStoreTest, SaveIntoReadOnlyFileWarnsAndReturns) {
  open()->save("kept", true);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // Opens the directory to all users, so that the file's own mode is the only obstacle: SQLite
  // needs to create its -wal and -shm files beside the database.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);

  // Changing user cannot be undone, so it happens in a child. The group is given up first, because
  // after setuid the process would no longer have the right to change it.
  const ChildReport seen = decode(inChild([&] {
    // Root writes through file modes; only another user sees the file as read-only.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      return std::string("cannot leave root");
    FakeLog childLog;
    auto store = SqliteSaveStore::open(file, childLog, fixedClock());
    store->save("door.read-only", true);
    store->remove("kept");
    return encode(store->load("kept"), childLog);
  }));

  EXPECT_EQ(seen.load, "load 1");
  const std::vector<std::string>& warnings = seen.warnings;
  // One warning for opening, one for the save and one for the removal, in that order; hence the
  // indexes 1 and 2 below.
  ASSERT_EQ(warnings.size(), 3u) << lines(warnings);
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  for (const auto& [index, key] : {std::pair{1, "'door.read-only'"}, std::pair{2, "'kept'"}}) {
    EXPECT_NE(warnings[index].find(key), std::string::npos) << warnings[index];
    EXPECT_NE(warnings[index].find("readonly"), std::string::npos) << warnings[index];
  }
  // A file that cannot be written is not a broken one. The directory would have allowed the move,
  // so its absence is the store's decision.
  EXPECT_FALSE(fs::exists(suffixed(file, std::string(".corrupt-") + kStamp)));
}

TEST_F(SqliteSaveStoreTest, SaveOntoFullDiskWarnsAndKeepsOldValue) {
  open()->save("kept", true);

  const ChildReport seen = decode(inChild([&] {
    FakeLog childLog;
    // Opened before the limit is set, so that opening succeeds without a warning and only the
    // later writes fail.
    auto store = SqliteSaveStore::open(file, childLog, fixedClock());
    // Any write that grows a file now fails, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is zero. Going past it normally kills the process with SIGXFSZ; with
    // that signal ignored, the write returns an error that SQLite can report.
    const rlimit full{0, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) return std::string("setrlimit failed");
    store->save("kept", false);
    store->save("door", true);
    return encode(store->load("kept"), childLog);
  }));

  // The old value still loads: a failed save to a durable store does not linger in memory as if it
  // had worked.
  EXPECT_EQ(seen.load, "load 1");
  const std::vector<std::string>& warnings = seen.warnings;
  ASSERT_EQ(warnings.size(), 2u) << lines(warnings);
  for (const auto& [index, key] : {std::pair{0, "'kept'"}, std::pair{1, "'door'"}}) {
    EXPECT_NE(warnings[index].find(key), std::string::npos) << warnings[index];
    EXPECT_NE(warnings[index].find("disk I/O error"), std::string::npos) << warnings[index];
  }
  // The limit ended with the child, so this store reads the file normally and confirms that
  // neither failed save left anything behind.
  auto store = open();
  EXPECT_TRUE(store->load("kept"));
  EXPECT_FALSE(store->exists("door"));
}

TEST(UtcStamp, WritesUtcTimeCompactly) {
  using std::chrono::sys_days;
  // The second case is the clock's zero point. The third is a leap day with 999 ms, which must be
  // cut off: rounding up would carry into the next day.
  const std::pair<std::chrono::system_clock::time_point, const char*> cases[] = {
      {kNow, kStamp},
      {sys_days{}, "19700101T000000Z"},
      {sys_days{std::chrono::year{2028} / 2 / 29} + 23h + 59min + 59s + 999ms, "20280229T235959Z"},
  };
  for (const auto& [when, expected] : cases) {
    EXPECT_EQ(formatUtcStamp(when), expected);
  }
}

TEST(DefaultSavePath, FollowsTheXdgRule) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // The first variable counts only if it is set, not empty and absolute; otherwise the path falls
  // back to .local/share under the home directory. A trailing slash must not be doubled, and with
  // neither variable the result is relative to the working directory.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/sea-escape/save.db"},
      {"/data/", "/home/ann", "/data/sea-escape/save.db"},
      {nullptr, "/home/ann", "/home/ann/.local/share/sea-escape/save.db"},
      {"", "/home/ann", "/home/ann/.local/share/sea-escape/save.db"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/sea-escape/save.db"},
      {"/data", nullptr, "/data/sea-escape/save.db"},
      {nullptr, nullptr, ".local/share/sea-escape/save.db"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultSavePath(c.xdgDataHome, c.home).string(), c.expected)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace sea::test
