/*
 * Gives the scene loader input that is too deep, too large or not a proper file, and checks that
 * each is refused with a problem that says where. The first tests use scenes that nest or multiply
 * far beyond the limits, the template files also against a clock and a memory bound read from
 * Linux's /proc. The SceneFolder tests write a scene into a scratch folder and mostly vary the
 * name it includes: outside the folder, a link, a device, a FIFO, a missing file. The last one
 * runs the game itself and checks its exit code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"
#include "support/probe.h"
#include "support/process.h"
#include "support/scene_edits.h"

namespace sea {
namespace {

namespace fs = std::filesystem;
using test::Probe;
using test::reports;
using test::ScratchDir;

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k)
    out += text;
  return out;
}

// Arrays nested `depth` deep around a number.
std::string nested(int depth) {
  return repeated("[", depth) + "1" + repeated("]", depth);
}

// A walk that called itself once per level could run out of stack at 100000 levels. One case nests
// inside an object's key, the other inside a controller's field, so both ways into the loader need
// the limit. The place reported names the outer value instead of a long run of [0].
TEST(SceneLoaderLimits, DeepNestingIsReportedWithoutWalkingIt) {
  constexpr int kDeep = 100000;
  const struct {
    const char* what;
    std::string text;
    const char* where;
    const char* message;
  } cases[] = {
      {"inside a value reported as wrong",
       R"({"scene": "T", "objects": [{"name": "A", "shown": )" + nested(kDeep) + "}]}",
       "deep.json: objects[0].shown[0]", "nested deeper than 64 levels"},
      {"inside a controller field",
       R"({"scene": "T", "objects": [{"name": "A"}], "controllers": [{"type": "Probe",
       "on": "A", "fields": {"flag": )" +
           nested(kDeep) + "}}]}",
       "deep.json: controllers[0].fields.flag", "nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    Diagnostics problems;
    EXPECT_FALSE(loadSceneText(c.text, "deep.json", ".", test::probeRegistry(), problems))
        << c.what;
    EXPECT_TRUE(reports(problems, c.where, c.message)) << c.what << ":\n" << problems.report();
  }
}

// O0 has no parent and is level 1, so O63 is level 64 and O64 the first past the limit. The 99935
// objects below O64 must not each add a problem, hence the count of exactly one.
TEST(SceneLoaderLimits, ALongParentChainIsRefusedOnceAtTheLimit) {
  std::string objects = R"({"name": "O0"})";
  for (int k = 1; k < 100000; ++k) {
    objects += R"(, {"name": "O)" + std::to_string(k) + R"(", "parent": "O)" +
               std::to_string(k - 1) + "\"}";
  }
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(R"({"scene": "T", "objects": [)" + objects + "]}", "chain.json", ".",
                             test::probeRegistry(), problems));
  ASSERT_EQ(problems.list().size(), 1u) << problems.report().substr(0, 2000);
  EXPECT_TRUE(reports(problems, "object 'O64'", "nested deeper than 64 objects (parent 'O63')"))
      << problems.report();
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon keeps a field from matching a longer name that starts the same. stoul skips the
    // blanks and stops at the unit: "VmRSS:   2048 kB" gives 2048, and times 1024 that is 2097152
    // bytes.
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// How much more memory than now this process holds at its most while `work` runs, through the
// kernel's high-water mark (reset first).
std::size_t memoryGrowthOf(const std::function<void()>& work) {
  // Writing 5 sets VmHWM back to the present resident size. The temporary stream closes at the end
  // of the statement, so the reset is done before anything is measured; without it, a peak left by
  // an earlier test would count as growth of this work.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = statusBytes("VmRSS");
  work();
  const std::size_t peak = statusBytes("VmHWM");
  // Both numbers are unsigned, so a peak below the start would wrap round to a huge growth if
  // simply subtracted.
  return peak > before ? peak - before : 0;
}

// The most memory refusing such a file may take. AddressSanitizer pads every block and keeps
// freed ones in quarantine (256 MB of them by default), which counts as memory held.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEA_UNDER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SEA_UNDER_ADDRESS_SANITIZER)
// 1 GiB. GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, Clang through __has_feature,
// which is asked in a nested #if because a preprocessor without it could not parse the call.
constexpr std::size_t kMostMemory = std::size_t{1024} << 20;
#else
constexpr std::size_t kMostMemory = std::size_t{256} << 20;
#endif

// Small files whose templates copy their values over and over (a list copied whole or spread
// twice per level, a text twice, a loop copying a list) or use each other twice per level,
// repeating their problems in every copy.
TEST(SceneLoaderLimits, TemplatesThatMultiplyTheirValuesAreRefusedQuicklyWithAScreenOfProblems) {
  const struct {
    const char* file;
    // These are fragments: the template's name is left without its closing bracket, so what
    // follows it in the reported place is not compared.
    std::vector<std::pair<const char*, const char*>> problems;  // where, what
  } cases[] = {
      {"copies.json", {{"copies.json: object #1 (template 't15'", "expands to more than"}}},
      {"spreads.json", {{"spreads.json: object #1 (template 't15'", "expands to more than"}}},
      {"texts.json", {{"texts.json: object #1 (template 't15'", "expands to more than"}}},
      {"loop.json", {{"loop.json: object #1 (template 'many'", "expands to more than"}}},
      {"twice.json",
       {{"twice.json: object #1 (template 't20'", "templates used 16 deep"},
        {"twice.json: object #1 (template 't20'", "expands to more than"}}},
      {"repeated.json",
       {{"(template 't0' in repeated.json): object 'A': colour", "unknown key"},
        {"(template 't0' in repeated.json): object 'A'", "duplicate object name 'A'"}}},
  };
  for (const auto& c : cases) {
    const fs::path file = fs::path(SEA_SOURCE_DIR) / "tests/runtime/bombs" / c.file;
    // A file that is not there would be refused as well, so its presence is settled before the
    // refusal is put down to its contents.
    ASSERT_TRUE(fs::exists(file)) << file;
    Diagnostics problems;
    const auto start = std::chrono::steady_clock::now();
    const std::size_t memory = memoryGrowthOf(
        [&] { EXPECT_FALSE(loadSceneFile(file, test::probeRegistry(), problems)) << c.file; });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Loosely: the files once took seconds and gigabytes.
    EXPECT_LT(took.count(), 5.0) << c.file;
    EXPECT_LT(memory, kMostMemory) << c.file;
    // One problem of each kind, each where it is.
    EXPECT_EQ(problems.list().size(), c.problems.size()) << problems.report();
    for (const auto& [where, what] : c.problems)
      EXPECT_TRUE(reports(problems, where, what)) << c.file << ":\n" << problems.report();
  }
}

// A scene folder with a scene file that includes one name, and a file outside the folder whose
// bytes must never be read.
class SceneFolder : public ::testing::Test {
 protected:
  SceneFolder() {
    fs::create_directory(folder);
    // The marker is followed by broken JSON, so a loader that did parse this file would have an
    // error to report, and loadIncluding searches the report for the marker.
    std::ofstream(dir.path() / "outside.json") << "SECRET-BYTES {";
  }
  // Loads a scene that includes `include` (written as a JSON string).
  Diagnostics loadIncluding(const std::string& include) {
    // The name goes in unescaped, so it may not hold quotes or backslashes. Each call replaces the
    // scene file, and the stream closes at the end of this statement, so the file is complete when
    // the loader opens it.
    std::ofstream(scene) << R"({"scene": "T", "include": [")" << include << R"("]})";
    Diagnostics problems;
    EXPECT_FALSE(loadSceneFile(scene, test::probeRegistry(), problems)) << include;
    EXPECT_EQ(problems.report().find("SECRET"), std::string::npos) << problems.report();
    return problems;
  }

  // Must stay first: the two paths below are initialised from it.
  ScratchDir dir;
  fs::path folder = dir.path() / "scene";
  fs::path scene = folder / "scene.json";
};

TEST_F(SceneFolder, AnIncludeThatCannotBeReadIsReportedWithItsWholePath) {
  const struct {
    const char* what;
    // Prepares what the case needs in the folder and returns the name to include. The cases share
    // one folder: "sub", made for the folder case, is still there for the missing file after it.
    // Standard input has a looser message, as what /dev/stdin leads to depends on how the test is
    // started.
    std::function<std::string(const fs::path& folder, const fs::path& outside)> make;
    const char* message;
  } cases[] = {
      {"outside the folder", [](auto&, auto&) { return "../outside.json"; },
       "outside the scene's folder"},
      {"outside, by an absolute path", [](auto&, const fs::path& out) { return out.string(); },
       "outside the scene's folder"},
      {"outside, through a link",
       [](const fs::path& in, const fs::path& out) {
         fs::create_symlink(out, in / "link.json");
         return "link.json";
       },
       "outside the scene's folder"},
      {"a link loop",
       [](const fs::path& in, auto&) {
         fs::create_symlink(in / "loop.json", in / "loop.json");
         return "loop.json";
       },
       "Too many levels of symbolic links"},
      {"a name too long for the system", [](auto&, auto&) { return std::string(5000, 'n'); },
       "File name too long"},
      {"standard input", [](auto&, auto&) { return "/dev/stdin"; }, "cannot read '/dev/stdin'"},
      {"an endless device", [](auto&, auto&) { return "/dev/zero"; }, "outside the scene's folder"},
      {"a random device", [](auto&, auto&) { return "/dev/urandom"; },
       "outside the scene's folder"},
      {"a FIFO in the folder",
       [](const fs::path& in, auto&) {
         // A plain open of a FIFO for reading waits for a writer, and none comes here, so the
         // loader has to look at the kind of file first or the test hangs.
         EXPECT_EQ(mkfifo((in / "pipe.json").c_str(), 0600), 0);
         return "pipe.json";
       },
       "not a regular file"},
      {"a folder",
       [](const fs::path& in, auto&) {
         fs::create_directory(in / "sub");
         return "sub";
       },
       "not a regular file"},
      {"a missing file in a subfolder", [](auto&, auto&) { return "sub/missing.json"; },
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string include = c.make(folder, dir.path() / "outside.json");
    Diagnostics problems = loadIncluding(include);
    EXPECT_TRUE(reports(problems, "scene.json: include[0]", c.message)) << c.what << ":\n"
                                                                        << problems.report();
    EXPECT_TRUE(reports(problems, "", (folder / include).string()) ||
                reports(problems, "", include))
        << c.what << ":\n"
        << problems.report();
  }
}

TEST_F(SceneFolder, ProblemsInAnIncludedFileNameItsPathInTheFolder) {
  fs::create_directories(folder / "areas" / "ship");
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the file parses
  // and the fault is found in the rect.
  std::ofstream(folder / "areas" / "ship" / "deck.json")
      << R"({"objects": [{"name": "Deck", "rect": [0, 0, 1e39, 1]}]})";
  Diagnostics problems = loadIncluding("areas/ship/deck.json");
  EXPECT_TRUE(reports(problems, "areas/ship/deck.json: object 'Deck': rect", "float range"))
      << problems.report();
}

TEST_F(SceneFolder, ASceneFileThatIsNoRegularFileIsRefusedUnread) {
  ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  {
    std::ofstream big(folder / "big.json");
    big << "{}";
  }
  // One byte past the limit: 16 << 20 is 16777216, so the file has 16777217. The block above
  // closes the stream first, so its buffered bytes are written before the size is set.
  fs::resize_file(folder / "big.json", (16 << 20) + 1);
  const std::pair<fs::path, const char*> cases[] = {
      {"/dev/zero", "not a regular file"},          {"/dev/urandom", "not a regular file"},
      {folder / "pipe.json", "not a regular file"}, {folder, "not a regular file"},
      {folder / "big.json", "larger than 16 MiB"},
  };
  for (const auto& [path, message] : cases) {
    Diagnostics problems;
    EXPECT_FALSE(loadSceneFile(path, test::probeRegistry(), problems)) << path;
    EXPECT_TRUE(reports(problems, path.string(), message)) << path << ":\n" << problems.report();
  }
}

TEST_F(SceneFolder, TheGameRefusesSuchASceneWithCodeTwo) {
  ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  for (const fs::path& path : {fs::path("/dev/zero"), folder / "pipe.json"}) {
    // The save path lies in the scratch folder, which keeps the run away from real progress. One
    // command is sent, yet no answer may come back: the scene has to be refused before any command
    // is served.
    auto run = test::runGame(
        "--driver --scene '" + path.string() + "' --save '" + (dir.path() / "s.db").string() + "'",
        "advance 1\n", dir.path());
    EXPECT_EQ(run.exitCode, 2) << path;
    EXPECT_TRUE(run.answers.empty()) << path;
    EXPECT_NE(run.errors.find("not a regular file"), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace sea
