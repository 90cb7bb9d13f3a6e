/*
 * Runs the font lookup against a few font folders listed in a scratch fontconfig configuration, so
 * the result depends on those folders and not on whatever else the machine has installed. Each
 * case writes its configuration, points FONTCONFIG_FILE at it, calls findFonts and compares the
 * file names of the regular and bold faces. The fonts have to be installed in the folders that the
 * cases name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backends/sdl/font_lookup.h"
#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

// A fontconfig configuration with only these font folders, and fontconfig's rule that offers a
// regular face, to be emboldened, to whoever asks for bold.
std::filesystem::path fontConfig(const std::filesystem::path& dir,
                                 std::initializer_list<const char*> folders) {
  auto path = dir / "fonts.conf";
  std::ofstream conf(path);
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>";
  for (const char* folder : folders)
    conf << "<dir>" << folder << "</dir>";
  // ignore_missing lets the configuration load where that rule file is absent. The cache sits in
  // the given folder, so the index built here stays apart from the user's.
  conf << "<include ignore_missing=\"yes\">/etc/fonts/conf.d/90-synthetic.conf</include>"
       << "<cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
  // The stream closes and flushes on leaving the function, before a caller can pass the path on.
  return path;
}

TEST(FontLookup, TheBoldFaceIsTheOneFontconfigKnowsAsBoldNotARegularOneItWouldEmbolden) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> folders;
    const char* regular;
    const char* bold;  // null: the regular face emboldened
  };
  const Case cases[] = {
      {"Noto Sans CJK with its bold face",
       {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/noto"},
       "NotoSansCJK-Regular",
       "NotoSansCJK-Bold"},
      {"VL Gothic, which has no bold face",
       {"/usr/share/fonts/truetype/vlgothic", "/usr/share/fonts/truetype/noto"},
       "VL-Gothic-Regular",
       nullptr},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // Declared after dir and so destroyed before it: the folder outlasts the variable that names a
    // file in it.
    ScopedEnv config("FONTCONFIG_FILE", fontConfig(dir.path(), c.folders).string());
    FontLookup found = findFonts();
    ASSERT_TRUE(found.files) << c.what << ": " << found.error;
    EXPECT_NE(found.files->regular.path.find(c.regular), std::string::npos)
        << c.what << ": " << found.files->regular.path;
    if (c.bold) {
      EXPECT_FALSE(found.files->boldIsRegular) << c.what;
      EXPECT_NE(found.files->bold.path.find(c.bold), std::string::npos)
          << c.what << ": " << found.files->bold.path;
    } else {
      EXPECT_TRUE(found.files->boldIsRegular) << c.what << ": " << found.files->bold.path;
      EXPECT_EQ(found.files->bold.path, found.files->regular.path) << c.what;
    }
  }
}

}  // namespace
}  // namespace sea::test
