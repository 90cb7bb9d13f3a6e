/*
 * Starts the game without fonts and then without a display, and checks the exit code and the
 * message a player would get. Each test then runs the driver in the same poor surroundings to show
 * how much still works there. The environment is changed through scoped objects declared before
 * the runs, so the child processes inherit it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

// A fontconfig configuration that knows no font at all.
std::filesystem::path emptyFontConfig(const std::filesystem::path& dir) {
  // The configuration lists a cache directory but no font directory, so fontconfig has nowhere to
  // look for fonts.
  auto path = dir / "fonts.conf";
  std::ofstream(path) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                      << "<fontconfig><cachedir>" << (dir / "cache").string()
                      << "</cachedir></fontconfig>\n";
  return path;
}

TEST(WindowStartup, WithoutAFontTheGameNamesThePackageAndExitsWithTwo) {
  ScratchDir dir;
  ScopedEnv fonts("FONTCONFIG_FILE", emptyFontConfig(dir.path()).string());
  // The display is taken away as well: exit code 2, not the 1 expected for a missing display
  // below, tells that the font is reported first.
  ScopedEnv display("DISPLAY", std::nullopt);
  auto result = runGame("--save '" + (dir.path() / "s.db").string() + "'", "", dir.path());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.errors.find("fonts-noto-cjk"), std::string::npos) << result.errors;

  // The driver plays on without fonts; only its screenshots say what is missing.
  auto driver =
      runGame("--driver --save '" + (dir.path() / "d.db").string() + "'",
              "screenshot " + (dir.path() / "x.png").string() + "\nadvance 1\nquit\n", dir.path());
  // A failed screenshot still gets its answer, so the three commands give three answers and the
  // indexes below hold.
  ASSERT_EQ(driver.answers.size(), 3u) << driver.errors;
  EXPECT_FALSE(driver.answers[0]["ok"].get<bool>());
  EXPECT_NE(driver.answers[0]["error"].get<std::string>().find("fonts-noto-cjk"),
            std::string::npos);
  EXPECT_TRUE(driver.answers[1]["ok"].get<bool>());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(WindowStartup, WithoutADisplayTheWindowSaysSoAndTheDriverStillTakesScreenshots) {
  ScratchDir dir;
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  auto window = runGame("--save '" + (dir.path() / "s.db").string() + "'", "", dir.path());
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_NE(window.errors.find("cannot open a window"), std::string::npos) << window.errors;

  auto shot = dir.path() / "title.png";
  // The directory `missing` is not created, so this screenshot has to fail; the one after it shows
  // that the driver carries on.
  auto nowhere = dir.path() / "missing" / "x.png";
  auto driver = runGame("--driver --save '" + (dir.path() / "d.db").string() + "'",
                        "advance 1.1\nbuttons\nscreenshot " + nowhere.string() + "\nscreenshot " +
                            shot.string() + "\nquit\n",
                        dir.path());
  ASSERT_EQ(driver.answers.size(), 5u) << driver.errors;
  EXPECT_FALSE(driver.answers[2]["ok"].get<bool>());
  EXPECT_NE(driver.answers[2]["error"].get<std::string>().find(nowhere.string()), std::string::npos)
      << driver.answers[2].dump();
  // The whole object is compared, so an additional field in the answer would fail too.
  EXPECT_EQ(driver.answers[3], (nlohmann::json{{"ok", true}, {"path", shot.string()}}));
  Image image = loadPng(shot);
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);
  // Every control the title offers is drawn: its middle is not the letterbox black.
  for (const auto& b : driver.answers[1]["buttons"]) {
    // The frame has the canvas size, so a button's canvas coordinates are pixel coordinates of the
    // image without any scaling.
    int x = static_cast<int>(b["x"].get<float>() + b["w"].get<float>() / 2);
    int y = static_cast<int>(b["y"].get<float>() + b["h"].get<float>() / 2);
    EXPECT_FALSE(near(image.at(x, y), {0, 0, 0}, 4)) << b.dump();
  }
}

}  // namespace
}  // namespace sea::test
