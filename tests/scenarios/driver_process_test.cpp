/*
 * Runs the built game as its own process in driver mode and judges it from outside, by exit code,
 * answers, error output and the files it leaves. Each test makes a scratch directory, puts the
 * save and whatever scene, catalogue or settings it needs there, and hands runGame the options
 * with a script of one command per line. Answers come back in script order, so `answers[k]`
 * belongs to line k counted from 0; adding a command shifts the later indexes. Tests that start
 * the game more than once pass state between the runs through files in the same directory.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "support/process.h"

namespace sea::test {
namespace {

TEST(DriverProcess, ACorruptSaveIsMovedAsideAndTheGameStarts) {
  ScratchDir dir;
  auto save = dir.path() / "save.db";
  const std::string junk = "this is not a save file, just words";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(save) << junk;
  auto run = runGame("--driver --save '" + save.string() + "'",
                     "events\nadvance 1.1\npress StaIma\nstore\nquit\n", dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Five commands give five answers: `events` is 0 and collects what start-up logged, the press is
  // 2, `store` is 3.
  ASSERT_EQ(run.answers.size(), 5u);
  std::string warning;
  for (const auto& e : run.answers[0]["events"]) {
    if (e["type"] == "log" && e["level"] == "warning") warning = e["text"];
  }
  std::filesystem::path moved;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // `rfind(prefix, 0) == 0` tests for a leading prefix. The new "save.db" does not match it, and
    // whatever follows "corrupt-" is left open.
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
  // This script has no `quit`: the game must also end with code 0 when its input runs out.
  auto first = runGame(save, "advance 1.1\npress StaIma\n", dir.path());
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  auto second = runGame(save, "advance 1.1\npress StaIma\nshown Item.Saisyo\nstore\n", dir.path());
  ASSERT_EQ(second.answers.size(), 4u);
  // The press in the second run writes doesHaveSaisyo even on a fresh save, as the test above
  // shows, so it is the visible Item.Saisyo that stands for the first run's progress.
  EXPECT_TRUE(second.answers[2]["visible"].get<bool>());
  EXPECT_EQ(second.answers[3]["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
}

TEST(DriverProcess, ABrokenSceneStopsStartUpWithEveryProblemAndCode2) {
  ScratchDir dir;
  auto scene = dir.path() / "scene.json";
  // Three separate faults in one scene: the name "A" twice, the type "Itm", and a call to Item,
  // which no controller provides. All three must be reported by the same run, so loading may not
  // stop at the first.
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
  // The scene has to be rejected before the save file is created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.db"));
}

TEST(DriverProcess, ABrokenCatalogueStopsStartUpNamingItsLine) {
  ScratchDir dir;
  // No option names the catalogue, so the directory layout and the file name en.po, matching
  // `--lang en`, are what lead the game to it.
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
  // Just the opening words are compared, so the rest of the hint can be reworded freely.
  EXPECT_EQ(run.answers[4]["text"].get<std::string>().rfind("The puzzle on the drawer", 0), 0u)
      << run.answers[4].dump();
}

// The language the player chooses on the sound panel is remembered with the settings, outranks
// the system's at the next start, survives the reset of the progress, and yields for one run to
// --lang.
TEST(DriverProcess, TheLanguageChosenInTheSettingsIsRememberedAndLangOutranksItForARun) {
  ScratchDir dir;
  const std::string files = " --save '" + (dir.path() / "s.db").string() + "' --settings '" +
                            (dir.path() / "settings.conf").string() + "'";
  const std::string hint =
      "advance 1.1\npress StaIma\nadvance 5.1\ncall Item.PushButtonHint\ntext Item.text\n";
  // Falls back to the error output when the answer count is wrong, so a failed check prints why
  // the run broke off.
  auto hintOf = [](const ProcessResult& run) {
    return run.answers.size() == 5 ? run.answers[4].value("text", "") : run.errors;
  };
  auto chose = runGame("--driver" + files,
                       "call Item.PushButtonMenu\ncall Item.PushButtonSound\n"
                       "press LanguageEnglish\ncall Item.PushButtonSaku\n",
                       dir.path());
  ASSERT_EQ(chose.answers.size(), 4u) << chose.errors;
  EXPECT_EQ(chose.answers[2]["pressed"], "LanguageEnglish") << chose.answers[2].dump();
  auto next = runGame("--driver" + files, hint, dir.path());
  EXPECT_EQ(hintOf(next).rfind("The puzzle on the drawer", 0), 0u) << hintOf(next);
  auto forRun = runGame("--driver --lang ja" + files, hint, dir.path());
  EXPECT_EQ(hintOf(forRun).find("The puzzle"), std::string::npos) << hintOf(forRun);
  // An empty text would also lack the English words, so the check above needs this one beside it.
  EXPECT_NE(hintOf(forRun), "");
}

// The 8 x 8 fixture picture with its pixel data replaced by bytes that do not inflate: every
// chunk is sound, so the scene loads, but the picture cannot be decoded.
std::string undecodablePng() {
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/runtime/images/quarters.png",
                   std::ios::binary);
  std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t type = png.find("IDAT");
  // A missing picture or one without the chunk gives an empty string, which the caller asserts
  // against. The second test keeps `type - 4` from wrapping below zero.
  if (type == std::string::npos || type < 4) return {};
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(png[at]); };
  // A PNG chunk is a four-byte big-endian length, a four-byte type, the data and a CRC. Length
  // bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. Reading through unsigned char keeps bytes above 127
  // from turning negative.
  const std::size_t length = std::size_t{byte(type - 4)} << 24 | std::size_t{byte(type - 3)} << 16 |
                             std::size_t{byte(type - 2)} << 8 | byte(type - 1);
  // The same number of bytes goes back in, so the length field and the chunks behind stay valid. A
  // zlib stream cannot start with 0xff: its low four bits name the compression method, which must
  // be 8, not 15.
  png.replace(type + 4, length, std::string(length, '\xff'));
  // The CRC covers the type and the data but not the length field, hence `length + 4` bytes from
  // `type`. With the old CRC the chunk itself would be unsound.
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(png.data() + type), static_cast<uInt>(length + 4)));
  // Stores the CRC high byte first, right behind the data: shifts of 24, 16, 8 and 0.
  for (int k = 0; k < 4; ++k)
    png[type + 4 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
  return png;
}

TEST(DriverProcess, APictureThatCannotBeDecodedIsAWarningInTheEventsAndOnStandardError) {
  ScratchDir dir;
  const std::string png = undecodablePng();
  ASSERT_FALSE(png.empty());
  std::ofstream(dir.path() / "broken.png", std::ios::binary) << png;
  std::ofstream(dir.path() / "scene.json")
      << R"({"scene": "Sea", "objects": [{"name": "Root", "rect": [0, 0, 1080, 1920],
             "draw": [{"image": "broken.png", "at": [0, 0, 400, 400]}]}]})";
  // The screenshot comes before `events` because the picture has to be drawn for the decoding to
  // fail; the warning is then in answer 1.
  auto run =
      runGame("--driver --save '" + (dir.path() / "save.db").string() + "' --scene '" +
                  (dir.path() / "scene.json").string() + "'",
              "screenshot " + (dir.path() / "shot.png").string() + "\nevents\nquit\n", dir.path());
  // Unlike a broken scene, a broken picture does not end the run.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), 3u) << run.errors;
  EXPECT_TRUE(run.answers[0]["ok"].get<bool>()) << run.answers[0].dump();
  std::string warning;
  for (const auto& e : run.answers[1]["events"]) {
    if (e["type"] == "log" && e["level"] == "warning") warning = e["text"];
  }
  EXPECT_NE(warning.find("the image 'broken.png' cannot be drawn"), std::string::npos)
      << run.answers[1].dump();
  EXPECT_NE(run.errors.find("the image 'broken.png' cannot be drawn"), std::string::npos)
      << run.errors;
}

TEST(DriverProcess, BadOptionsGetOneLineAndCode2) {
  ScratchDir dir;
  for (const char* args : {"--bogus", "--window 12", "--ads primary=maybe",
                           "--scene /nonexistent.json", "--lang de", "--lang ''"}) {
    auto run = runGame(args, "", dir.path());
    EXPECT_EQ(run.exitCode, 2) << args;
    // Counting newlines pins the message to exactly one finished line; a usage text after it would
    // raise the count.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1)
        << args << ": " << run.errors;
  }
}

}  // namespace
}  // namespace sea::test
