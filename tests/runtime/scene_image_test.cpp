/*
 * Checks how the scene loader reads PNG files named by draw entries. One test loads a good picture
 * through two scene files, another leaves out its box, and a parameterised suite damages or
 * misplaces the picture. In that suite a case's make function prepares the file and returns its
 * name, sceneDrawing puts the name into a scene, and the load must fail with one problem that
 * names the draw entry and the file. The damaged files are made by editing a copy of the fixture's
 * bytes in memory, so the fixture itself stays unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"
#include "support/process.h"
#include "support/test_names.h"

namespace sea {
namespace {

namespace fs = std::filesystem;

// An 8 x 8 PNG: its left half red, its right half blue above and green below.
const fs::path kQuarters = fs::path(SEA_SOURCE_DIR) / "tests/runtime/images/quarters.png";

// Built on the first call and shared by the tests after that. It is given no controller types,
// which is enough because the scenes here have no controllers.
const ControllerRegistry& registry() {
  static ControllerRegistry r({});
  return r;
}

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the file is complete when this
// returns.
void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A scene whose one object draws `image` (a JSON string) in a box.
std::string sceneDrawing(const std::string& image) {
  // The argument must already carry its quotes and escapes, as dump() gives them: "bad.png" with
  // the quotes included.
  return R"({"scene": "T", "objects": [{"name": "Pic", "rect": [0, 0, 100, 100], "draw": [
    {"image": )" +
         image + R"(, "at": [10, 20, 30, 40], "color": "#ffffff80"}]}]})";
}

TEST(SceneImages, AnImageIsReadOnceAndDrawnWhereItsBoxIs) {
  test::ScratchDir dir;
  fs::create_directory(dir.path() / "art");
  fs::copy_file(kQuarters, dir.path() / "art" / "quarters.png");
  std::ofstream(dir.path() / "scene.json") << R"({"scene": "T", "include": ["parts/pics.json"],
    "objects": [{"name": "A", "draw": [{"image": "art/quarters.png", "at": [1, 2, 3, 4]}]}]})";
  fs::create_directory(dir.path() / "parts");
  std::ofstream(dir.path() / "parts" / "pics.json")
      << R"({"objects": [{"name": "B", "draw": [{"image": "../art/quarters.png", "at": [5, 6, 7, 8]}]}]})";
  Diagnostics problems;
  auto scene = loadSceneFile(dir.path() / "scene.json", registry(), problems);
  ASSERT_TRUE(scene) << problems.report();
  const DrawOp& a = scene->definition.objects.at(0).draw.at(0);
  const DrawOp& b = scene->definition.objects.at(1).draw.at(0);
  EXPECT_EQ(a.kind, DrawOp::Kind::Image);
  ASSERT_TRUE(a.image);
  EXPECT_EQ(a.image, b.image) << "one file, named relative to each file that draws it";
  // The image keeps the PNG file's own bytes, not decoded pixels, next to the width and height.
  EXPECT_EQ(a.image->bytes, bytesOf(kQuarters));
  EXPECT_EQ(a.image->width, 8);
  EXPECT_EQ(a.image->height, 8);
  // The box belongs to the draw entry and not to the shared image, so B keeps its own. This also
  // shows that the included file's object comes after the scene's.
  EXPECT_EQ((std::vector<float>{b.x, b.y, b.w, b.h}), (std::vector<float>{5, 6, 7, 8}));
}

struct ImageFault {
  // Serves as the failure text and, through testName, as the test's name, so it must differ from
  // case to case.
  const char* what;
  // Makes the file the scene names in `folder` (which holds a copy of quarters.png); returns
  // the name the scene gives.
  std::function<std::string(const fs::path& folder)> make;
  const char* message;
};

std::vector<unsigned char> changed(std::function<void(std::vector<unsigned char>&)> change) {
  std::vector<unsigned char> bytes = bytesOf(kQuarters);
  change(bytes);
  return bytes;
}

// A file of the fixture's bytes, changed.
std::function<std::string(const fs::path&)> fileOf(
    std::function<void(std::vector<unsigned char>&)> change) {
  // The edit is captured by value because the returned function runs later, in the test body, when
  // fileOf has long returned.
  return [change](const fs::path& folder) {
    write(folder / "bad.png", changed(change));
    return std::string("bad.png");
  };
}

// GoogleTest finds this by the argument's namespace and prints the words in place of the struct's
// raw bytes.
void PrintTo(const ImageFault& c, std::ostream* os) {
  *os << c.what;
}

class ImageFaults : public ::testing::TestWithParam<ImageFault> {};

TEST_P(ImageFaults, AreLoadProblemsAtThePrimitive) {
  const auto& c = GetParam();
  test::ScratchDir dir;
  const fs::path folder = dir.path() / "scene";
  fs::create_directory(folder);
  // The copy lies one level above the scene's folder, so ../outside.png is a good picture and its
  // place is the one thing wrong with it.
  fs::copy_file(kQuarters, dir.path() / "outside.png");
  const std::string name = c.make(folder);
  Diagnostics problems;
  // dump() turns the name into a quoted and escaped JSON string.
  EXPECT_FALSE(loadSceneText(sceneDrawing(nlohmann::json(name).dump()), "pics.json", folder,
                             registry(), problems));
  // One fault must give one report. The lines below also index the first element, so the test has
  // to stop here if there is none.
  ASSERT_EQ(problems.list().size(), 1u) << problems.report();
  EXPECT_EQ(problems.list()[0].where, "pics.json: object 'Pic': draw[0]: image");
  EXPECT_NE(problems.list()[0].what.find(c.message), std::string::npos) << problems.report();
  EXPECT_NE(problems.list()[0].what.find(name), std::string::npos) << problems.report();
}

// The cut of 20 bytes takes off the whole 12-byte IEND chunk and 8 bytes before it. A PNG's
// signature takes 8 bytes and its header chunk 25, so the next chunk starts at byte 33, and byte
// 45 lies past that chunk's length and type fields: flipping a bit there breaks its checksum but
// not the file's structure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFaults,
    ::testing::Values(ImageFault{"a missing file", [](const fs::path&) { return "missing.png"; },
                                 "No such file or directory"},
                      ImageFault{"a file outside the scene's folder",
                                 [](const fs::path&) { return "../outside.png"; },
                                 "outside the scene's folder"},
                      ImageFault{"a folder",
                                 [](const fs::path& folder) {
                                   fs::create_directory(folder / "art.png");
                                   return "art.png";
                                 },
                                 "not a regular file"},
                      ImageFault{"a text", fileOf([](auto& b) {
                                   b.assign({'h', 'i', '\n'});
                                 }),
                                 "is not a PNG file"},
                      ImageFault{"a file cut short",
                                 fileOf([](auto& b) { b.resize(b.size() - 20); }), "a damaged PNG"},
                      ImageFault{"a changed pixel byte", fileOf([](auto& b) { b[45] ^= 0x40; }),
                                 "fails its checksum"},
                      ImageFault{"bytes after the end", fileOf([](auto& b) { b.push_back(0); }),
                                 "bytes follow its IEND chunk"},
                      ImageFault{"a header of no picture", fileOf([](auto& b) {
                                   // Width 0, and the header's checksum made to match.
                                   std::vector<unsigned char> fixed = b;
                                   // After the 8-byte signature come the header chunk's length and
                                   // type, 4 bytes each, so the big-endian width sits in bytes 16
                                   // to 19. The height after it stays 8, hence the expected "0 x 8
                                   // pixels".
                                   fixed[16] = fixed[17] = fixed[18] = fixed[19] = 0;
                                   // This is the CRC-32 that PNG uses, worked out bit by bit. With
                                   // the old checksum left in place the header would have a second
                                   // fault, which could be reported instead of the width.
                                   std::uint32_t c = 0xFFFFFFFFu;
                                   // The checksum covers the chunk's type and its 13 data bytes,
                                   // 12 to 28, but not its length field.
                                   for (std::size_t i = 12; i < 29; ++i) {
                                     c ^= fixed[i];
                                     for (int k = 0; k < 8; ++k)
                                       c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                                   }
                                   c ^= 0xFFFFFFFFu;
                                   // The checksum is stored highest byte first: k = 0 shifts by 24
                                   // and fills byte 29, k = 3 shifts by 0 and fills byte 32.
                                   for (int k = 0; k < 4; ++k)
                                     fixed[29 + k] = static_cast<unsigned char>(c >> (24 - 8 * k));
                                   b = fixed;
                                 }),
                                 "0 x 8 pixels"}),
    [](const auto& info) { return test::testName(info.param.what); });

// The base folder is the one that holds the fixture, so the picture can be found and the missing
// "at" is the sole problem.
TEST(SceneImages, AnImageNeedsItsBox) {
  Diagnostics problems;
  EXPECT_FALSE(loadSceneText(R"({"scene": "T", "objects": [{"name": "Pic", "draw": [
    {"image": "quarters.png"}]}]})",
                             "pics.json", kQuarters.parent_path(), registry(), problems));
  ASSERT_EQ(problems.list().size(), 1u) << problems.report();
  EXPECT_EQ(problems.list()[0].where, "pics.json: object 'Pic': draw[0]: at");
}

}  // namespace
}  // namespace sea
