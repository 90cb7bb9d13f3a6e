/*
 * Fills a save through one run of the game, then locks the file and starts a second run that
 * resets it, to follow changes that can't be written at once. The lock is held to the end,
 * released during play or released during the quit, and that choice decides what is expected. The
 * keys seen in the delete events tie the phases together: they are counted during play and, if the
 * lock is never released, looked up by name in the error output after the exit. The file itself is
 * read before the lock is taken and again once it is gone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/save_store_support.h"
#include "support/driver_process.h"
#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::set<std::string> keysIn(const fs::path& file) {
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return keys;
}

// When the other copy releases the file. Only Never ends with lost changes; the other two must
// leave an empty save.
enum class LetGo { Never, WhilePlaying, AsTheGameQuits };

struct LockCase {
  const char* name;
  LetGo letGo;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveLock : public testing::TestWithParam<LockCase> {
 protected:
  DriverProcess start() {
    // With exec the shell is replaced by the game, so the process that is driven and waited for is
    // the game itself.
    return DriverProcess(
        "exec '" + std::string(SEA_BINARY) + "' --driver --save '" + save.string() + "'",
        errors.string());
  }

  // Must stay declared before the two paths, which are initialised from it.
  ScratchDir dir;
  fs::path save = dir.path() / "save.db";
  fs::path errors = dir.path() / "stderr.txt";
};

// Two copies of the game on one save: while the other holds the file, a reset makes a change
// for every key, the player is told they wait, and each is either written once the file is free
// or named as lost; quitting takes a few seconds however many wait.
TEST_P(SaveLock, ChangesThatFindTheFileLockedAreWrittenOrReportedAndQuittingNeverHangs) {
  const std::vector<std::string> items = {"Tape", "Maki", "Match", "Nipa", "Nabe"};
  {
    // This run has to exit before the lock is taken, so that its keys are in the file for the
    // reset to delete.
    DriverProcess first = start();
    for (const std::string& item : items)
      ASSERT_TRUE(first.send("call Item.PushButton" + item + "Get"));
    ASSERT_EQ(first.finish(), 0);
  }
  const std::set<std::string> before = keysIn(save);
  ASSERT_GE(before.size(), items.size());

  auto other = std::make_unique<WriteLock>(save);
  ASSERT_TRUE(other->held());
  DriverProcess game = start();
  ASSERT_TRUE(game.send("advance 1.1"));
  ASSERT_TRUE(game.send("call Item.PushButtonSaku"));
  auto reset = game.send("events");
  ASSERT_TRUE(reset);
  // A set, so a key deleted twice counts once.
  std::set<std::string> changed;
  for (const auto& e : (*reset)["events"]) {
    if (e["type"] != "delete") continue;
    changed.insert(e["key"].get<std::string>());
    EXPECT_NE(e.value("error", "").find("locked"), std::string::npos) << e.dump();
  }
  EXPECT_EQ(changed.size(), 42u);

  // The notice says they wait, in the events and on screen, clear of every control.
  ASSERT_TRUE(game.send("advance 0.5"));
  auto told = game.send("events");
  ASSERT_TRUE(told);
  std::string noticeState;
  // The last notice wins; with none the state stays empty and the check fails.
  for (const auto& e : (*told)["events"])
    if (e["type"] == "saveNotice") noticeState = e["state"];
  EXPECT_EQ(noticeState, "waiting") << told->dump();
  const fs::path shot = dir.path() / "waiting.png";
  ASSERT_TRUE(game.send("screenshot " + shot.string()));
  auto buttons = game.send("buttons");
  ASSERT_TRUE(buttons);
  const Image frame = loadPng(shot);
  // The pixel and the limit below are canvas coordinates: the mark at y 1868 lies under 1836,
  // where every button must have ended.
  ASSERT_EQ(frame.height, 1920);
  // The strip below the inventory bar, its amber mark at the left end.
  EXPECT_TRUE(near(frame.at(72, 1868), {245, 176, 38}, 30));
  for (const auto& b : (*buttons)["buttons"])
    EXPECT_LT(b["y"].get<float>() + b["h"].get<float>(), 1836) << b.dump();

  if (GetParam().letGo == LetGo::WhilePlaying) {
    other->release();
    ASSERT_TRUE(game.send("advance 1.5"));
    auto saved = game.send("events");
    ASSERT_TRUE(saved);
    for (const auto& e : (*saved)["events"])
      if (e["type"] == "saveNotice") noticeState = e["state"];
    EXPECT_EQ(noticeState, "saved") << saved->dump();
  }
  ASSERT_TRUE(game.write("quit\n"));
  const auto quitAt = Clock::now();
  std::thread letter;
  if (GetParam().letGo == LetGo::AsTheGameQuits) {
    // Released from a second thread because this one is blocked in finish() while the game quits.
    letter = std::thread([&] {
      std::this_thread::sleep_for(500ms);
      other->release();
    });
  }
  EXPECT_EQ(game.finish(), 0);
  const std::chrono::duration<double> quitting = Clock::now() - quitAt;
  // Joined after the time is taken, so the wait isn't counted, and before the lock it uses is
  // destroyed.
  if (letter.joinable()) letter.join();
  EXPECT_LT(quitting.count(), 4.0);

  // In the Never case the lock lasts until here, past the game's exit, so no late write can slip
  // in.
  other.reset();
  const std::string said = bytesOf(errors);
  if (GetParam().letGo == LetGo::Never) {
    EXPECT_NE(said.find("42 changes could not be written"), std::string::npos) << said;
    for (const std::string& key : changed)
      EXPECT_NE(said.find("'" + key + "'"), std::string::npos) << key;
    EXPECT_EQ(keysIn(save), before) << "the file is left as the other copy keeps it";
  } else {
    EXPECT_EQ(said.find("could not be written"), std::string::npos) << said;
    EXPECT_EQ(keysIn(save), std::set<std::string>{}) << "the reset reached the file";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveLock,
                         testing::Values(LockCase{"NeverLetGo", LetGo::Never},
                                         LockCase{"LetGoWhilePlaying", LetGo::WhilePlaying},
                                         LockCase{"LetGoAsTheGameQuits", LetGo::AsTheGameQuits}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sea::test
