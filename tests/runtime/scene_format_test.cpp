/*
 * Runs the tools/format-scene program on small JSON files and compares the bytes it leaves with a
 * fixed layout. formatScene starts the tool through the shell and returns its exit code and error
 * text. The tests write a file, run the tool, and read the file back to see whether it was
 * changed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/process.h"

namespace sea {
namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means that the tool did not end by a normal exit, for example because a signal
// killed it.
struct ToolRun {
  int exitCode = -1;
  std::string errors;
};

// Runs tools/format-scene with `args`.
ToolRun formatScene(const std::string& args, const fs::path& scratch) {
  const fs::path err = scratch / "stderr.txt";
  // The arguments reach the shell as they are, so callers must quote their paths. Another run in
  // the same scratch folder overwrites stderr.txt.
  const std::string command =
      std::string(SEA_SOURCE_DIR) + "/tools/format-scene " + args + " 2> '" + err.string() + "'";
  ToolRun run;
  // system() returns a wait status, not the exit code, so the code has to be unpacked from it.
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

// A file that cannot be opened reads as empty text.
std::string contents(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One object with a draw list, a controller with fields, and numbers written as they were.
const char* const kLoose = R"({"objects": [{"name": "Deck", "rect": [0, 0, 1.50, 1e2],
  "draw": [{"rect": [0, 0, 10, 10], "color": "#ffffff"}, {"circle": [5, 5, 2]}]}],
  "controllers": [{"type": "Probe", "on": "Deck", "fields": {"target": "Deck", "notes":
  [[60, 1], [62, 1], [64, 1], [65, 1], [67, 1], [69, 1], [71, 1], [72, 1], [74, 1], [76, 1], [77, 1]]}}]})";

// Key order and number spellings such as 1.50 and 1e2 survive. The row of ten notes is 97 columns
// wide, and an eleventh would make it 105, so the last note wraps.
const char* const kLaidOut = R"({
  "objects": [
    {"name": "Deck", "rect": [0, 0, 1.50, 1e2], "draw": [
      {"rect": [0, 0, 10, 10], "color": "#ffffff"},
      {"circle": [5, 5, 2]}
    ]}
  ],
  "controllers": [
    {"type": "Probe", "on": "Deck", "fields": {
      "target": "Deck",
      "notes": [
        [60, 1], [62, 1], [64, 1], [65, 1], [67, 1], [69, 1], [71, 1], [72, 1], [74, 1], [76, 1],
        [77, 1]
      ]
    }}
  ]
}
)";

// The check comes before the rewrite, while the file is still loose. The second check shows that
// the tool accepts its own output.
TEST(SceneFormat, LaysAFileOutOnceAndLeavesItSoAfter) {
  test::ScratchDir dir;
  const fs::path file = dir.path() / "deck.json";
  std::ofstream(file) << kLoose;
  const std::string quoted = "'" + file.string() + "'";

  ToolRun check = formatScene("--check " + quoted, dir.path());
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.errors.find("deck.json is not formatted"), std::string::npos) << check.errors;
  EXPECT_EQ(contents(file), kLoose) << "a check changes nothing";

  EXPECT_EQ(formatScene(quoted, dir.path()).exitCode, 0);
  EXPECT_EQ(contents(file), kLaidOut);
  ToolRun again = formatScene("--check " + quoted, dir.path());
  EXPECT_EQ(again.exitCode, 0) << again.errors;
}

TEST(SceneFormat, AFileItCannotReadIsNamedAndLeftAlone) {
  test::ScratchDir dir;
  const fs::path file = dir.path() / "twice.json";
  // Many JSON readers keep just one of two equal keys, so rewriting this file could silently drop
  // a name. The tool must refuse it and leave the text as it was.
  const std::string text = R"({"objects": [{"name": "A", "name": "B"}]})";
  std::ofstream(file) << text;
  ToolRun run = formatScene("'" + file.string() + "'", dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("twice.json: duplicate key 'name'"), std::string::npos) << run.errors;
  EXPECT_EQ(contents(file), text);
}

}  // namespace
}  // namespace sea
