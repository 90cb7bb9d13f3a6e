/*
 * Checks what the SQLite save store does when other processes use its file or its folder cannot be
 * written. Stores are run against real files, with rival games and unprivileged users played by
 * child processes that report back as text, since a failed expectation in a child would not reach
 * the test. The lock tests open the store first and only then take a WriteLock, so that saves, not
 * the opening, meet the lock. They compare what the store answers with what a separate query finds
 * in the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backends/save_store_support.h"
#include "backends/services/sqlite_save_store.h"

namespace sea::test {
namespace {

// Games started at the same moment on one path: each in a child process, released together,
// saving one key of its own and reporting whether its store used the file without a fault.
std::vector<std::string> openTogether(const fs::path& file, int games) {
  // Nothing is ever written to gate. Its readers block until every copy of the write end is
  // closed, which makes closing it a starting signal for all children at once.
  int gate[2];
  int reports[2];
  // An empty result fails the caller's check on the number of reports.
  if (pipe(gate) != 0 || pipe(reports) != 0) return {};
  std::vector<pid_t> children;
  for (int k = 0; k < games; ++k) {
    const pid_t child = fork();
    if (child == 0) {
      // Each child inherits the write end too; keeping it open would hold the gate shut for itself
      // and the others.
      close(gate[1]);
      close(reports[0]);
      char go;
      if (read(gate[0], &go, 1) != 0) _exit(1);  // released when the gate closes
      FakeLog log;
      // The inner scope closes the store before the warnings are counted, so a change still
      // waiting is written and any warning from the close is in the log. The _exit below would not
      // run the store's destructor.
      bool durable = false;
      {
        auto store = SqliteSaveStore::open(file, log, fixedClock());
        durable = store->durable();
        store->save("game-" + std::to_string(k), true);
      }
      // A save that met another game's lock waits for the close; any other warning is a fault.
      int otherWarnings = 0;
      for (const std::string& warning : log.warnings)
        otherWarnings += warning.find("is locked by another process") == std::string::npos;
      // Sent in one write far shorter than PIPE_BUF, which POSIX makes atomic, so reports of
      // different games do not mix within a line.
      const std::string report = "game " + std::to_string(k) + ": " +
                                 (durable ? "durable" : "in memory") + ", " +
                                 std::to_string(otherWarnings) + " other warnings\n";
      // _exit leaves without running the exit handlers or flushing the output buffers inherited
      // from the test process.
      _exit(write(reports[1], report.data(), report.size()) == static_cast<ssize_t>(report.size())
                ? 0
                : 1);
    }
    children.push_back(child);
  }
  close(gate[0]);
  // The parent's own write end must go, or the read loop would never see the end of the pipe.
  close(reports[1]);
  // Opens the gate, after the last fork, so that no game gets a head start.
  close(gate[1]);
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(reports[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  close(reports[0]);
  // Reaped only after the pipe is drained, so no child can be stuck writing. Exit codes are not
  // looked at: a game that failed to report shows as a missing line.
  for (pid_t child : children)
    waitpid(child, nullptr, 0);
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    found.push_back(line);
  return found;
}

TEST_F(SqliteSaveStoreTest, GamesCreatingOneNewSaveAtOnceAllSaveToIt) {
  constexpr int kTrials = 15;
  constexpr int kGames = 4;
  for (int trial = 0; trial < kTrials; ++trial) {
    // A new path for each trial, because the contest is over creating the file. Setting the
    // fixture's file also makes open() below use it.
    file = dir.path() / ("save-" + std::to_string(trial) + ".db");
    const std::vector<std::string> reports = openTogether(file, kGames);
    ASSERT_EQ(reports.size(), std::size_t{kGames}) << lines(reports);
    for (const std::string& report : reports)
      EXPECT_NE(report.find("durable, 0 other warnings"), std::string::npos) << report;
    auto store = open();
    for (int k = 0; k < kGames; ++k)
      EXPECT_TRUE(store->load("game-" + std::to_string(k))) << "trial " << trial << ", game " << k;
  }
  // This is the parent's log; the children's warnings were judged in their reports.
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

struct ReadOnlyFolder {
  const char* name;
  // Given to the database and to whichever of its side files exist; the folder itself is 0555 in
  // every case.
  mode_t fileMode;
  bool walLeftBehind;    // the last game was killed before its WAL was folded in
  bool shmGone = false;  // and the WAL's index file is gone
};

// GoogleTest calls this to show a parameter by name instead of as raw bytes.
void PrintTo(const ReadOnlyFolder& f, std::ostream* os) {
  *os << f.name;
}

class SqliteSaveStoreReadOnlyFolderTest : public SqliteSaveStoreTest,
                                          public testing::WithParamInterface<ReadOnlyFolder> {};

// Root writes through every mode bit, so the store runs in a child that gives up root.
TEST_P(SqliteSaveStoreReadOnlyFolderTest, LoadsTheProgressAndWarnsThatNothingIsSaved) {
  runSql(file,
         "PRAGMA journal_mode=WAL;"
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
         "INSERT INTO kv VALUES('doesHaveTape', 1);",
         GetParam().walLeftBehind);
  if (GetParam().shmGone) {
    // Has to happen before the folder loses its write permission, which deleting a file needs.
    ASSERT_TRUE(fs::remove(suffixed(file, "-shm")));
  }
  for (const char* side : {"", "-wal", "-shm"}) {
    if (fs::exists(suffixed(file, side))) {
      ASSERT_EQ(chmod(suffixed(file, side).c_str(), GetParam().fileMode), 0);
    }
  }
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

  const ChildReport seen = decode(inChild([&] {
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      return std::string("cannot leave root");
    FakeLog childLog;
    auto store = SqliteSaveStore::open(file, childLog, fixedClock());
    const bool durable = store->durable();
    store->save("doesHaveMaki", true);
    // One flag carries three facts: old progress loads, the store counts as durable, and the
    // refused save is not visible. This differs from a locked file, where a waiting change is seen
    // at once.
    return encode(store->load("doesHaveTape") && durable && !store->exists("doesHaveMaki"),
                  childLog);
  }));
  // Restored before the expectations, since a failed ASSERT leaves the test at once and the folder
  // must be writable again to be cleaned up.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

  EXPECT_EQ(seen.load, "load 1") << lines(seen.warnings);
  ASSERT_EQ(seen.warnings.size(), 2u) << lines(seen.warnings);
  EXPECT_NE(seen.warnings[0].find(file.string() + " is read-only"), std::string::npos)
      << seen.warnings[0];
  EXPECT_NE(seen.warnings[1].find("'doesHaveMaki'"), std::string::npos) << seen.warnings[1];
  EXPECT_EQ(column(file, "SELECT key FROM kv"), std::vector<std::string>{"doesHaveTape"});
}

// Even a file of mode 0666 is expected to be read-only here: in WAL mode SQLite needs side files,
// and the folder lets none be created.
INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreReadOnlyFolderTest,
                         testing::Values(ReadOnlyFolder{"WritableFile", 0666, false},
                                         ReadOnlyFolder{"ReadOnlyFile", 0444, false},
                                         ReadOnlyFolder{"WalLeftBehind", 0444, true},
                                         ReadOnlyFolder{"WalWithoutItsIndex", 0444, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSaveStoreTest, ASaveThatFindsTheFileLockedWaitsForTheNextSave) {
  auto store = open();
  store->save("doesHaveTape", true);
  store->save("doesHaveMaki", true);
  WriteLock lock(file);
  ASSERT_TRUE(lock.held());

  store->save("doesHaveNipa", true);
  store->remove("doesHaveMaki");
  EXPECT_NE(store->lastFailure().find("locked"), std::string::npos) << store->lastFailure();
  ASSERT_EQ(log.warnings.size(), 2u) << lines(log.warnings);
  EXPECT_NE(log.warnings[0].find("'doesHaveNipa'"), std::string::npos) << log.warnings[0];
  EXPECT_NE(log.warnings[1].find("'doesHaveMaki'"), std::string::npos) << log.warnings[1];
  // The game sees its changes at once; the disk gets them once the lock is gone.
  EXPECT_TRUE(store->load("doesHaveNipa"));
  EXPECT_FALSE(store->exists("doesHaveMaki"));
  // Merged from both sources: the tape from the disk, the waiting nipa added and the waiting
  // removal of maki applied.
  const std::vector<std::pair<std::string, bool>> seen = {{"doesHaveNipa", true},
                                                          {"doesHaveTape", true}};
  EXPECT_EQ(store->entries(), seen);
  lock.release();
  // Releasing the lock writes nothing by itself, so the file still holds the state from before it.
  EXPECT_EQ(column(file, "SELECT key FROM kv ORDER BY key"),
            (std::vector<std::string>{"doesHaveMaki", "doesHaveTape"}));

  // This save carries the two waiting changes along: nipa appears and maki goes, with no further
  // warning.
  store->save("doesHaveMatch", true);
  EXPECT_EQ(store->lastFailure(), "");
  EXPECT_EQ(column(file, "SELECT key FROM kv ORDER BY key"),
            (std::vector<std::string>{"doesHaveMatch", "doesHaveNipa", "doesHaveTape"}));
  EXPECT_EQ(log.warnings.size(), 2u) << lines(log.warnings);
}

TEST_F(SqliteSaveStoreTest, AChangeStillWaitingIsWrittenWhenTheStoreCloses) {
  auto store = open();
  {
    WriteLock lock(file);
    ASSERT_TRUE(lock.held());
    store->save("doesHaveTape", true);
    EXPECT_FALSE(store->lastFailure().empty());
  }
  // The lock is gone by now, so the close can write. The single warning is the one from the save
  // that met the lock.
  store.reset();
  EXPECT_EQ(column(file, "SELECT key FROM kv"), std::vector<std::string>{"doesHaveTape"});
  EXPECT_EQ(log.warnings.size(), 1u) << lines(log.warnings);
}

// A reset while another copy of the game holds the file leaves a change for every key.
std::vector<std::string> manyKeys() {
  // Distinct keys, so each save adds a waiting change of its own instead of replacing an earlier
  // one.
  std::vector<std::string> keys;
  for (int k = 0; k < 42; ++k)
    keys.push_back("doesHave" + std::to_string(k));
  return keys;
}

TEST_F(SqliteSaveStoreTest, ClosingWithManyChangesWaitingWaitsOnceAndNamesWhatIsLost) {
  auto store = open();
  WriteLock lock(file);
  ASSERT_TRUE(lock.held());
  for (const std::string& key : manyKeys())
    store->save(key, true);
  EXPECT_EQ(store->pending(), 42u);

  const auto start = std::chrono::steady_clock::now();
  store.reset();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // One wait for the whole batch: waiting for each change in turn would take 42 times kOpenWaitMs.
  // The lower bound leaves a tenth for timing slack.
  EXPECT_LT(took.count(), 3.0);
  EXPECT_GE(took.count(), kOpenWaitMs / 1000.0 * 0.9) << "it gave the other copy its chance";
  ASSERT_FALSE(log.warnings.empty());
  const std::string& last = log.warnings.back();
  EXPECT_NE(last.find("42 changes could not be written"), std::string::npos) << last;
  // The quotes matter: without them doesHave1 would also be found inside doesHave10.
  for (const std::string& key : manyKeys())
    EXPECT_NE(last.find("'" + key + "'"), std::string::npos) << key;
  lock.release();
  EXPECT_TRUE(column(file, "SELECT key FROM kv").empty());
}

TEST_F(SqliteSaveStoreTest, ChangesWaitingAreWrittenTogetherOnceTheFileIsFree) {
  auto store = open();
  // Held by pointer so that another thread can release it in the middle of a flush.
  auto lock = std::make_unique<WriteLock>(file);
  ASSERT_TRUE(lock->held());
  for (const std::string& key : manyKeys())
    store->save(key, true);
  // A flush that finds the file locked keeps them; one that finds it free writes them all.
  store->flush(kSaveWaitMs);
  EXPECT_EQ(store->pending(), 42u);
  EXPECT_FALSE(store->lastFailure().empty());
  // Frees the file 300 ms into the wait, so the flush succeeds only if it keeps trying for longer
  // than that.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lock.reset();
  });
  store->flush(kOpenWaitMs);
  releaser.join();
  EXPECT_EQ(store->pending(), 0u);
  EXPECT_EQ(store->lastFailure(), "");
  EXPECT_EQ(column(file, "SELECT key FROM kv").size(), 42u);
  EXPECT_TRUE(store->load("doesHave41"));
}

}  // namespace
}  // namespace sea::test
