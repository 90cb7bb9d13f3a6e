/*
 * Runs the game's driver against conditions that make its work fail: a locked save file, a save
 * path that cannot exist, a full device and a full event journal. The first three start the real
 * binary, either as a DriverProcess that is sent one command at a time or through runGame with the
 * whole input at once, and look for the failure in the JSON answers. The journal test uses
 * GameFixture instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "backends/save_store_support.h"
#include "runtime/event_journal.h"
#include "support/driver_process.h"
#include "support/game_fixture.h"
#include "support/process.h"

namespace sea::test {
namespace {

// The save events of an events answer.
std::vector<nlohmann::json> savesIn(const nlohmann::json& answer) {
  std::vector<nlohmann::json> saves;
  for (const auto& e : answer["events"]) {
    if (e["type"] == "save") saves.push_back(e);
  }
  return saves;
}

// With exec the game takes the place of the shell, so the process the test holds and the exit
// status it reads are the game's own. The single quotes allow spaces in a path, but not another
// single quote.
std::string gameCommand(const fs::path& save) {
  return "exec '" + std::string(SEA_BINARY) + "' --driver --save '" + save.string() + "'";
}

TEST(DriverFailures, ASaveThatFindsTheFileLockedIsReportedAndWrittenLater) {
  ScratchDir dir;
  const fs::path save = dir.path() / "save.db";
  DriverProcess game(gameCommand(save), (dir.path() / "stderr.txt").string());
  ASSERT_TRUE(game.send("advance 1.1"));
  // Asking for events also empties the journal, so the answer after the press holds no save from
  // the start of the game.
  ASSERT_TRUE(game.send("events"));
  {
    // The lock lasts until the end of this block, which covers the press and its save.
    WriteLock lock(save);
    ASSERT_TRUE(lock.held());
    ASSERT_TRUE(game.send("press StaIma"));
    auto events = game.send("events");
    ASSERT_TRUE(events);
    auto saves = savesIn(*events);
    ASSERT_EQ(saves.size(), 1u) << events->dump();
    EXPECT_EQ(saves[0]["key"], "doesHaveSaisyo");
    EXPECT_NE(saves[0].value("error", "").find("locked"), std::string::npos) << saves[0].dump();
    // The running game already has the new value although the file does not.
    EXPECT_EQ(game.send("store")->at("keys"), (nlohmann::json{{"doesHaveSaisyo", true}}));
  }
  ASSERT_TRUE(game.send("call Item.PushButtonTapeGet"));
  auto events = game.send("events");
  ASSERT_TRUE(events);
  for (const auto& e : savesIn(*events))
    EXPECT_FALSE(e.contains("error")) << e.dump();
  EXPECT_EQ(game.finish(), 0);
  // doesHaveSaisyo is the key whose save failed under the lock; the later save carried it into the
  // file along with its own.
  EXPECT_EQ(column(save, "SELECT key FROM kv ORDER BY key"),
            (std::vector<std::string>{"doesHaveConSta", "doesHaveSaisyo", "doesHaveTape"}));
}

TEST(DriverFailures, EverySaveKeptOnlyInMemorySaysSo) {
  ScratchDir dir;
  // A regular file stands where the save path needs a folder, so save.db can be neither opened nor
  // created below it.
  std::ofstream(dir.path() / "plain") << "not a folder";
  auto run = runGame("--driver --save '" + (dir.path() / "plain" / "save.db").string() + "'",
                     "advance 1.1\npress StaIma\nevents\n", dir.path());
  // Each input line gets one answer, so the events are at index 2.
  ASSERT_EQ(run.answers.size(), 3u) << run.errors;
  auto saves = savesIn(run.answers[2]);
  ASSERT_EQ(saves.size(), 1u) << run.answers[2].dump();
  EXPECT_NE(saves[0].value("error", "").find("kept in memory only"), std::string::npos)
      << saves[0].dump();
}

// On Linux /dev/full can be opened but fails writes with ENOSPC, so this reaches the error of the
// writing and not that of the opening.
TEST(DriverFailures, AScreenshotThatCannotBeWrittenIsAnError) {
  ScratchDir dir;
  auto run = runGame("--driver --save '" + (dir.path() / "s.db").string() + "'",
                     "screenshot /dev/full\n", dir.path());
  ASSERT_EQ(run.answers.size(), 1u) << run.errors;
  EXPECT_FALSE(run.answers[0]["ok"].get<bool>()) << run.answers[0].dump();
  EXPECT_NE(run.answers[0].value("error", "").find("'/dev/full': No space left on device"),
            std::string::npos)
      << run.answers[0].dump();
}

class DriverJournal : public GameFixture {};

TEST_F(DriverJournal, KeepsTheNewestEventsAndSaysHowManyWereDropped) {
  must("events");
  const std::size_t extra = 25;
  for (std::size_t k = 0; k < EventJournal::kCapacity + extra; ++k) {
    // Each call adds one event, and odd and even calls play different sounds, so the slot tells
    // which calls were kept. With 25 dropped the first one left is k = 25, an odd one.
    cmd(k % 2 ? "call Item.PushButtonMenuF" : "call Item.PushButtonMenu");
  }
  auto answer = must("events");
  ASSERT_EQ(answer["events"].size(), EventJournal::kCapacity);
  EXPECT_EQ(answer["dropped"], extra);
  // The oldest went: the first kept is the sound of call number `extra`, a closing one.
  EXPECT_EQ(answer["events"][0]["slot"], "se3") << answer["events"][0].dump();
  EXPECT_EQ(answer["events"][EventJournal::kCapacity - 1]["slot"], "se5");
  // The count of dropped events goes out with the answer that reports it and then starts again.
  EXPECT_FALSE(must("events").contains("dropped"));
}

}  // namespace
}  // namespace sea::test
