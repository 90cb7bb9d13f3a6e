#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/driver_process.h"
#include "support/process.h"

namespace sea::test {
namespace {

namespace fs = std::filesystem;

// The items whose pick-up saves a key (and some, "doesHaveConSta" too).
const char* const kPickUps[] = {"Tape",  "Maki", "Match", "Nipa", "Nabe",   "Yakan", "Hasi",
                                "Penki", "Turi", "Kuzi",  "Kuu",  "Driver", "Datu",  "Ton",
                                "Ken",   "Kai",  "Den",   "Tai",  "Tako"};

// What a database holds, read through a connection of its own: its integrity verdict and its
// rows.
struct Contents {
  std::string integrity;
  std::map<std::string, long long> rows;
};

Contents read(const fs::path& file) {
  Contents contents;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    auto each = [db](const char* sql, auto&& row) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
      while (sqlite3_step(statement) == SQLITE_ROW)
        row(statement);
      sqlite3_finalize(statement);
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
      contents.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    each("SELECT key, value FROM kv", [&](sqlite3_stmt* s) {
      contents.rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
          sqlite3_column_int64(s, 1);
    });
  }
  sqlite3_close(db);
  return contents;
}

// One game's commands: the reset, then every pick-up in a shuffled order, each followed by
// `events` so that its answer tells which saves returned.
std::string pickUpScript(std::mt19937& random) {
  std::vector<std::string> stems(std::begin(kPickUps), std::end(kPickUps));
  std::shuffle(stems.begin(), stems.end(), random);
  std::string script = "call Item.PushButtonSaku\nevents\n";
  for (const std::string& stem : stems)
    script += "call Item.PushButton" + stem + "Get\nevents\n";
  return script;
}

// A save is acknowledged once an answer has reported it without an error.
void noteAcknowledged(const nlohmann::json& answer, std::set<std::string>& saved) {
  if (!answer.contains("events")) return;
  for (const auto& e : answer["events"]) {
    if (e["type"] == "save" && !e.contains("error")) saved.insert(e["key"].get<std::string>());
  }
}

class Durability : public ::testing::Test {
 protected:
  DriverProcess start() {
    return DriverProcess(
        "exec '" + std::string(SEA_BINARY) + "' --driver --save '" + save.string() + "'",
        (dir.path() / "stderr.txt").string());
  }

  ScratchDir dir;
  fs::path save = dir.path() / "save.db";
  std::mt19937 random{1307};
};

TEST_F(Durability, AGameKilledAtAnyMomentKeepsEveryAcknowledgedSaveAndASoundFile) {
  constexpr int kKills = 50;
  constexpr std::size_t kAnswers = 2 + 2 * std::size(kPickUps);
  // A first game runs the script to its end, to learn how long it takes.
  auto began = std::chrono::steady_clock::now();
  {
    DriverProcess game = start();
    ASSERT_TRUE(game.send("advance 0"));
    began = std::chrono::steady_clock::now();
    game.write(pickUpScript(random));
    for (std::size_t k = 0; k < kAnswers; ++k)
      ASSERT_TRUE(game.answer()) << "answer " << k;
  }
  const auto scriptMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - began)
                            .count();
  // Each game dies after a random number of its answers and a random part of one answer's
  // time: a moment amid its work that does not depend on how loaded the machine is.
  std::uniform_int_distribution<std::size_t> killAfter(0, kAnswers - 1);
  std::uniform_int_distribution<long> slackMs(0, std::max<long>(1, scriptMs / kAnswers));

  int cutShort = 0;
  std::size_t acknowledged = 0;
  for (int round = 0; round < kKills; ++round) {
    DriverProcess game = start();
    ASSERT_TRUE(game.send("advance 0")) << "round " << round << ": the game did not start";
    game.write(pickUpScript(random));
    // Answers are read up to the chosen one, then until a moment within the next, and the game
    // dies mid-work; what it had answered before dying is read too.
    std::set<std::string> saved;
    std::size_t answers = 0;
    const std::size_t target = killAfter(random);
    while (answers < target) {
      auto answer = game.answer();
      ASSERT_TRUE(answer) << "round " << round << ": answer " << answers;
      noteAcknowledged(*answer, saved);
      ++answers;
    }
    const auto killAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(slackMs(random));
    while (auto answer = game.answer(std::chrono::duration_cast<std::chrono::milliseconds>(
               killAt - std::chrono::steady_clock::now()))) {
      noteAcknowledged(*answer, saved);
      ++answers;
    }
    game.kill();
    while (auto answer = game.answer(std::chrono::milliseconds(0))) {
      noteAcknowledged(*answer, saved);
      ++answers;
    }
    if (answers < kAnswers) ++cutShort;
    acknowledged += saved.size();

    const Contents contents = read(save);
    ASSERT_EQ(contents.integrity, "ok") << "round " << round;
    for (const std::string& key : saved) {
      EXPECT_EQ(contents.rows.count(key) ? contents.rows.at(key) : -1, 1)
          << "round " << round << ": '" << key << "' was acknowledged";
    }
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  }
  // Most kills fall amid the script's saves, after some of them.
  EXPECT_GE(cutShort, kKills / 2) << "the script took " << scriptMs << " ms";
  EXPECT_GT(acknowledged, std::size_t{kKills}) << "the script took " << scriptMs << " ms";
}

}  // namespace
}  // namespace sea::test
