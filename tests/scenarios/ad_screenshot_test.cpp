#include <gtest/gtest.h>

#include "support/process.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

const Rgb kBannerGround{0xff, 0xf3, 0xc4};
const Rgb kPanelGround{0x14, 0x21, 0x3d};
const Rgb kCloseControl{0xff, 0xff, 0xff};

// A new game to its first view, where both banners go up and load a second later.
const char* const kToPlay =
    "advance 1.1\npress StaIma\nadvance 5\npress KaiwaO\npress KaiwaT\npress KaiwaTh\n"
    "press KaiwaF\nadvance 10.2\n";

// The driver's screenshots show the screen as a window does: the banner strips above and below
// the game's picture, and a full-screen advertisement over all of it.
TEST(AdScreenshot, TheDriversScreenshotShowsTheBannersAndThePanelOverThem) {
  ScratchDir dir;
  auto banners = dir.path() / "banners.png", panel = dir.path() / "panel.png";
  auto run = runGame(
      "--driver --save '" + (dir.path() / "s.db").string() + "' --ads primary=loaded",
      std::string(kToPlay) + "ads\nscreenshot " + banners.string() +
          "\ncall Item.UserChoseToWatchAd\nadvance 2.5\nscreenshot " + panel.string() + "\nquit\n",
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto& screen = run.answers.at(run.answers.size() - 6)["screen"];
  ASSERT_EQ(screen["banners"], (nlohmann::json{{"top", 1}, {"bottom", 1}})) << screen.dump();

  Image strips = loadPng(banners);
  ASSERT_EQ(strips.width, 1080);
  ASSERT_EQ(strips.height, 1920 + 2 * 160);
  EXPECT_TRUE(near(strips.at(700, 10), kBannerGround)) << "top strip";
  EXPECT_TRUE(near(strips.at(700, 2230), kBannerGround)) << "bottom strip";
  EXPECT_FALSE(near(strips.at(700, 1200), kBannerGround)) << "the game between them";

  Image covered = loadPng(panel);
  ASSERT_EQ(covered.height, strips.height);
  for (auto [x, y] : {std::pair{5, 10}, {1075, 1200}, {5, 2235}})
    EXPECT_TRUE(near(covered.at(x, y), kPanelGround)) << x << "," << y;
  EXPECT_TRUE(near(covered.at(800, 60), kCloseControl)) << "its close control";
}

}  // namespace
}  // namespace sea::test
