#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "backends/save_store_support.h"
#include "runtime/event_journal.h"
#include "runtime/journaled_store.h"

namespace sea::test {
namespace {

// One way a save fails to reach the disk: where the store opens, whether another copy of the
// game holds the file, whether the store runs as another user than root (who writes through
// file modes), what changes once it is open, and what the `save` event's error says.
struct SaveFailure {
  const char* name;
  fs::path (*where)(const fs::path& file);
  bool otherCopyHolds;
  bool asAnotherUser;
  std::string (*afterOpening)();
  const char* error;
};

void PrintTo(const SaveFailure& f, std::ostream* os) {
  *os << f.name;
}

fs::path asItIs(const fs::path& file) {
  return file;
}

fs::path readOnly(const fs::path& file) {
  chmod(file.c_str(), 0444);
  chmod(file.parent_path().c_str(), 0777);
  return file;
}

// Below a file, where no folder can be made.
fs::path blocked(const fs::path& file) {
  writeBytes(file.parent_path() / "blocked", "a file, not a folder");
  return file.parent_path() / "blocked" / "save.db";
}

std::string nothing() {
  return {};
}

// Any write that grows a file now fails, as on a full disk.
std::string fullDisk() {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit full{0, RLIM_INFINITY};
  return setrlimit(RLIMIT_FSIZE, &full) == 0 ? "" : "setrlimit failed";
}

const SaveFailure kFailures[] = {
    {"Locked", asItIs, true, false, nothing, "locked by another process"},
    {"ReadOnly", readOnly, false, true, nothing, "readonly"},
    {"DiskFull", asItIs, false, false, fullDisk, "disk I/O error"},
    {"InMemory", blocked, false, false, nothing, "kept in memory only"},
};

class SaveFailureEvents : public SqliteSaveStoreTest,
                          public testing::WithParamInterface<SaveFailure> {};

// Whatever keeps a change from the disk, its event in the driver's journal says why.
TEST_P(SaveFailureEvents, EachSaveAndDeleteEventCarriesItsError) {
  open()->save("kept", true);
  const SaveFailure& kind = GetParam();
  const fs::path at = kind.where(file);
  std::optional<WriteLock> lock;
  if (kind.otherCopyHolds) {
    lock.emplace(file);
    ASSERT_TRUE(lock->held());
  }

  const std::string seen = inChild([&] {
    if (kind.asAnotherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      return std::string("cannot leave root");
    }
    FakeLog log;
    auto store = SqliteSaveStore::open(at, log, fixedClock());
    if (std::string trouble = kind.afterOpening(); !trouble.empty()) return trouble;
    EventJournal journal;
    journal.enable();
    JournaledStore journaled(*store, journal);
    journaled.save("doesHaveTape", true);
    journaled.remove("kept");
    std::string errors;
    for (const auto& e : journal.take())
      errors += e["type"].get<std::string>() + ": " + e.value("error", "(none)") + "\n";
    return errors;
  });
  std::istringstream lines(seen);
  for (const char* type : {"save", "delete"}) {
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind(std::string(type) + ": ", 0), 0u) << seen;
    EXPECT_NE(line.find(kind.error), std::string::npos) << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveFailureEvents, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sea::test
