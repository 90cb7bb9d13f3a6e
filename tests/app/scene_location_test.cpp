#include "app/scene_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"

namespace sea {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

struct LookupCase {
  const char* what;
  const char* program;               // relative to the scratch folder
  std::vector<const char*> present;  // scene files that exist
  const char* chosen;                // nullptr: none found
};

// The program's own folder decides: its installed data first, the source tree only for the
// program in the folder it was built in, so an installed copy never reads a stale tree.
TEST(SceneLookup, TakesTheInstalledSceneThenTheSourceTreeOnlyFromTheBuildFolder) {
  const LookupCase cases[] = {
      {"installed",
       "usr/bin/sea-escape",
       {"usr/share/sea-escape/scene/sea.json", "src/sea.json"},
       "usr/share/sea-escape/scene/sea.json"},
      {"installed as Debian does",
       "usr/games/sea-escape",
       {"usr/share/sea-escape/scene/sea.json"},
       "usr/share/sea-escape/scene/sea.json"},
      {"build folder", "build/sea-escape", {"src/sea.json"}, "src/sea.json"},
      {"build folder installed into",
       "build/sea-escape",
       {"share/sea-escape/scene/sea.json", "src/sea.json"},
       "share/sea-escape/scene/sea.json"},
      {"copied out of the build folder", "elsewhere/bin/sea-escape", {"src/sea.json"}, nullptr},
      {"installed without its data", "usr/bin/sea-escape", {}, nullptr},
  };
  for (const auto& c : cases) {
    test::ScratchDir scratch;
    const auto& root = scratch.path();
    for (const char* file : c.present)
      touch(root / file);
    touch(root / c.program);
    auto candidates =
        sceneCandidates({root / c.program, "../share/sea-escape", root / "build", root / "src"});
    auto choice = chooseScene(candidates);
    if (c.chosen) {
      EXPECT_EQ(choice.scene, fs::weakly_canonical(root / c.chosen)) << c.what;
      EXPECT_EQ(choice.error, "") << c.what;
    } else {
      EXPECT_EQ(choice.scene, fs::path()) << c.what;
      EXPECT_NE(
          choice.error.find(fs::weakly_canonical(root / c.program).parent_path().parent_path() /
                            "share/sea-escape/scene/sea.json"),
          std::string::npos)
          << c.what << ": " << choice.error;
      EXPECT_EQ(choice.error.find("src/sea.json"), std::string::npos) << c.what;
    }
  }
}

// The tunes are the build folder's for the program in it, and the installed ones beside the data
// for every other.
TEST(SceneLookup, TakesTheBuildsMusicOnlyFromTheBuildFolder) {
  test::ScratchDir scratch;
  const auto& root = scratch.path();
  touch(root / "build/sea-escape");
  touch(root / "usr/games/sea-escape");
  auto search = [&](const char* program) {
    return SceneSearch{root / program, "../share/sea-escape", root / "build", root / "src"};
  };
  EXPECT_EQ(musicFolder(search("build/sea-escape"), root / "build/music"), root / "build/music");
  EXPECT_EQ(musicFolder(search("usr/games/sea-escape"), root / "build/music"),
            fs::weakly_canonical(root / "usr/share/sea-escape/music"));
}

// A link to the program, as a launcher or /usr/local/bin might hold, finds the data beside the
// program it points to.
TEST(SceneLookup, FollowsALinkToTheProgram) {
  test::ScratchDir scratch;
  const auto& root = scratch.path();
  touch(root / "opt/game/bin/sea-escape");
  touch(root / "opt/game/share/sea-escape/scene/sea.json");
  fs::create_directories(root / "links");
  fs::create_symlink(root / "opt/game/bin/sea-escape", root / "links/sea-escape");
  auto choice =
      chooseScene(sceneCandidates({root / "links/sea-escape", "../share/sea-escape", {}, {}}));
  EXPECT_EQ(choice.scene, fs::weakly_canonical(root / "opt/game/share/sea-escape/scene/sea.json"));
}

TEST(SceneLookup, NamesEveryPathTriedWhenNoneIsFound) {
  auto choice = chooseScene({"/nowhere/a/sea.json", "/nowhere/b/sea.json"});
  EXPECT_EQ(choice.error,
            "no scene found (looked for /nowhere/a/sea.json, /nowhere/b/sea.json); give one "
            "with --scene PATH");
}

}  // namespace
}  // namespace sea
