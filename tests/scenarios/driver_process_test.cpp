#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"

namespace sea::test {
namespace {

TEST(DriverProcess, ACorruptSaveIsMovedAsideAndTheGameStarts) {
  ScratchDir dir;
  auto save = dir.path() / "save.db";
  const std::string junk = "this is not a save file, just words";
  std::ofstream(save) << junk;
  auto run = runGame("--driver --save '" + save.string() + "'",
                     "events\nadvance 1.1\npress StaIma\nstore\nquit\n", dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), 5u);
  std::string warning;
  for (const auto& e : run.answers[0]["events"]) {
    if (e["type"] == "log" && e["level"] == "warning") warning = e["text"];
  }
  std::filesystem::path moved;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) moved = entry.path();
  }
  ASSERT_FALSE(moved.empty()) << "nothing moved aside; warning: " << warning;
  EXPECT_NE(warning.find(save.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(moved.string()), std::string::npos) << warning;
  std::stringstream kept;
  kept << std::ifstream(moved).rdbuf();
  EXPECT_EQ(kept.str(), junk);
  EXPECT_EQ(run.answers[2]["pressed"], "StaIma");
  EXPECT_EQ(run.answers[3]["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
}

TEST(DriverProcess, ProgressSurvivesAClosedAppAndIsSeenByTheNextOne) {
  ScratchDir dir;
  std::string save = "--driver --save '" + (dir.path() / "save.db").string() + "'";
  auto first = runGame(save, "advance 1.1\npress StaIma\n", dir.path());
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  auto second = runGame(save, "advance 1.1\npress StaIma\nshown Item.Saisyo\nstore\n", dir.path());
  ASSERT_EQ(second.answers.size(), 4u);
  EXPECT_TRUE(second.answers[2]["visible"].get<bool>());
  EXPECT_EQ(second.answers[3]["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
}

TEST(DriverProcess, ABrokenSceneStopsStartUpWithEveryProblemAndCode2) {
  ScratchDir dir;
  auto scene = dir.path() / "scene.json";
  std::ofstream(scene) << R"({"scene": "Sea", "objects": [{"name": "A", "calls": ["Item.Nope"]},
    {"name": "A"}], "controllers": [{"type": "Itm", "on": "A"}]})";
  auto run = runGame(
      "--driver --scene '" + scene.string() + "' --save '" + (dir.path() / "s.db").string() + "'",
      "advance 1\n", dir.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.answers.empty());
  EXPECT_NE(run.errors.find("duplicate object name 'A'"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("unknown controller type 'Itm'"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("no controller named 'Item'"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.db"));
}

TEST(DriverProcess, ABrokenCatalogueStopsStartUpNamingItsLine) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "scene");
  std::filesystem::create_directories(dir.path() / "locale");
  auto scene = dir.path() / "scene" / "sea.json";
  std::ofstream(scene) << R"({"scene": "Sea", "objects": [{"name": "A"}]})";
  std::ofstream(dir.path() / "locale" / "en.po") << "msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\"\n";
  auto run = runGame("--driver --lang en --scene '" + scene.string() + "' --save '" +
                         (dir.path() / "s.db").string() + "'",
                     "advance 1\n", dir.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("locale/en.po:3: msgid without a msgstr"), std::string::npos)
      << run.errors;
}

TEST(DriverProcess, TheLanguageOptionShowsTheTextsInEnglishForTheRun) {
  ScratchDir dir;
  auto run = runGame("--driver --lang en --save '" + (dir.path() / "s.db").string() + "'",
                     "advance 1.1\npress StaIma\nadvance 5.1\ncall Item.PushButtonHint\n"
                     "text Item.text\n",
                     dir.path());
  ASSERT_EQ(run.answers.size(), 5u) << run.errors;
  EXPECT_EQ(run.answers[4]["text"].get<std::string>().rfind("The puzzle on the drawer", 0), 0u)
      << run.answers[4].dump();
}

TEST(DriverProcess, BadOptionsGetOneLineAndCode2) {
  ScratchDir dir;
  for (const char* args : {"--bogus", "--window 12", "--ads primary=maybe",
                           "--scene /nonexistent.json", "--lang de", "--lang ''"}) {
    auto run = runGame(args, "", dir.path());
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1)
        << args << ": " << run.errors;
  }
}

}  // namespace
}  // namespace sea::test
