/*
 * Opens and closes the menu's panels by pressing named buttons, and checks which panels show,
 * which sounds play and what the volume slider sends to the mixer. Each test plays the opening
 * first and then walks through the menu, every press starting from the state the one before left.
 */
#include "support/game_fixture.h"

namespace sea::test {
namespace {

class Menu : public GameFixture {};

TEST_F(Menu, OpensItsPanelsAndClosesBackToPlay) {
  playOpening();
  EXPECT_TRUE(visible("Item.InterstiAd"));
  struct Step {
    const char* press;
    std::vector<const char*> visibleAfter, hiddenAfter;
  };
  // The rows form one walk and can't be reordered: SoundBack, for example, needs the panel that
  // MenuSound opened.
  const Step steps[] = {
      {"MenuButton", {"Item.MenuG"}, {"Item.InterstiAd"}},
      {"MenuSound", {"Item.SoundB"}, {"Item.MenuG", "Item.InterstiAd"}},
      {"SoundBack", {"Item.MenuG"}, {"Item.SoundB", "Item.InterstiAd"}},
      {"MenuHome", {"Item.HomeB"}, {"Item.MenuG", "Item.InterstiAd"}},
      {"HomeBack", {"Item.MenuG"}, {"Item.HomeB", "Item.InterstiAd"}},
      {"MenuClose", {"Item.InterstiAd"}, {"Item.MenuG", "Item.SoundB", "Item.HomeB"}},
  };
  for (const Step& step : steps) {
    must(std::string("press ") + step.press);
    for (const char* o : step.visibleAfter)
      EXPECT_TRUE(visible(o)) << step.press << ": " << o;
    for (const char* o : step.hiddenAfter)
      EXPECT_FALSE(visible(o)) << step.press << ": " << o;
  }
  // One sound for each press, in order: se5 for the three that open a panel, se3 for the three
  // that go back or close.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"se5", "se5", "se3", "se5", "se3", "se3"}));
}

TEST_F(Menu, TheHomePanelLeadsBackToTheTitle) {
  playOpening();
  must("press MenuButton");
  must("press MenuHome");
  must("press HomeTitle");
  EXPECT_TRUE(visible("Item.White"));
  must("advance 1.5");
  EXPECT_TRUE(visible("Item.Title"));
  EXPECT_FALSE(visible("Item.HomeB"));
  EXPECT_FALSE(visible("Item.White"));
}

TEST_F(Menu, TheVolumeSliderSetsTheMusicVolumeInDecibels) {
  playOpening();
  must("press MenuButton");
  must("press MenuSound");
  // Clicks take coordinates, so the slider's rectangle is read from the button list instead of
  // being written down here.
  auto buttons = must("buttons")["buttons"];
  auto slider = std::find_if(buttons.begin(), buttons.end(),
                             [](const nlohmann::json& b) { return b["name"] == "MusicVolume"; });
  ASSERT_NE(slider, buttons.end());
  double x = (*slider)["x"].get<double>(), w = (*slider)["w"].get<double>();
  double y = (*slider)["y"].get<double>() + (*slider)["h"].get<double>() / 2;
  // Leaves only the mixer events of the two clicks below.
  events();
  must("click " + std::to_string(x + w / 4) + " " + std::to_string(y));
  // One pixel inside the right edge, to stay on the slider.
  must("click " + std::to_string(x + w - 1) + " " + std::to_string(y));
  std::vector<double> volumes;
  for (const auto& e : events()) {
    if (e["type"] == "mixer" && e["parameter"] == "BGMVol") volumes.push_back(e["value"]);
  }
  ASSERT_EQ(volumes.size(), 2u);
  // A quarter of the way gives -60 and the right end 0, which fits a straight line of 80 dB over
  // the full width. The tolerance covers the missing pixel.
  EXPECT_NEAR(volumes[0], -60, 0.5);
  EXPECT_NEAR(volumes[1], 0, 0.5);
}

}  // namespace
}  // namespace sea::test
