#include <map>
#include <memory>

#include "backends/sdl/offscreen.h"
#include "support/play_balloon.h"

namespace sea::test {
namespace {

// The whale balloon, jellyfish switch and dart stretch of the game, played by pressing buttons
// from a saved game that has played the stages before it.
class BalloonChainPlay : public PlayFixture {
 protected:
  static void SetUpTestSuite() {
    FontLookup lookup = findFonts();
    ASSERT_TRUE(lookup.files) << lookup.error;
    std::string error;
    fonts_ = Fonts::open(*lookup.files, error).release();
    ASSERT_TRUE(fonts_) << error;
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }

  void startAtStage23() {
    continueSavedGame(keysOfStagesUpTo22());
    ASSERT_EQ(hint(), stageHint(23));
  }

  // The view area as drawn now, at a quarter of the canvas's size.
  std::vector<std::uint32_t> view() {
    std::string error;
    auto canvas = OffscreenCanvas::create(*fonts_, 270, 480, error, 1);
    EXPECT_TRUE(canvas) << error;
    if (!canvas) return {};
    canvas->paint(runtime());
    std::vector<std::uint32_t> pixels;
    for (int y = 120 / 4; y < 1560 / 4; ++y) {
      for (int x = 0; x < 270; ++x)
        pixels.push_back(canvas->pixel(x, y));
    }
    return pixels;
  }

  bool pressable(const std::string& call) {
    const auto answer = must("buttons");
    for (const auto& b : answer["buttons"]) {
      for (const auto& c : b["calls"]) {
        if (c == call) return true;
      }
    }
    return false;
  }

  static Fonts* fonts_;
};

Fonts* BalloonChainPlay::fonts_ = nullptr;

// After the play, the places of the rescue and of the pop take no press; the switch stays
// pressable and replays its sequence without changing the stage.
TEST_F(BalloonChainPlay, FromTheSavedGameOfStage22ToThePoppedBlueBalloon) {
  startAtStage23();
  playBalloonStages(*this);
  goTo(62);
  EXPECT_TRUE(visible("Item.HariQ"));
  EXPECT_FALSE(visible("Item.HariQF"));

  goTo(48);
  EXPECT_FALSE(pressable("Item.PushButtonKuziHOn"));
  goTo(24);
  EXPECT_FALSE(pressable("Item.PushButtonDatuOn"));
  goTo(30);
  events();
  must("press JellyfishSwitch");
  must("advance 8.6");
  std::vector<std::string> keys;
  for (const auto& e : events()) {
    if (e["type"] == "save") keys.push_back(e["key"]);
  }
  EXPECT_EQ(keys, std::vector<std::string>{"doesHaveSwitch"});
  EXPECT_TRUE(visible("Item.KuraBOn"));
  EXPECT_FALSE(visible("Item.KuraSei"));
  EXPECT_EQ(hint(), stageHint(29));
}

// Closed and opened again after each of the chain's later stages, the saved game comes back
// as play left it, and play goes on from there.
TEST_F(BalloonChainPlay, EachContinueWithinTheChainRebuildsWhatPlayLeft) {
  startAtStage23();
  playStage23(*this);
  playStage24(*this);
  playStage25(*this);

  reopenAndContinue();
  EXPECT_TRUE(visible("Item.KuziHI"));
  for (const char* gone : {"KuziI", "KuziGI", "TapeI", "KuuI"})
    EXPECT_FALSE(visible("Item." + std::string(gone))) << gone;
  EXPECT_EQ(hint(), stageHint(26));
  playStage26(*this);

  reopenAndContinue();
  goTo(48);
  EXPECT_TRUE(visible("Item.KuziHKumo"));
  goTo(65);
  EXPECT_EQ(hint(), stageHint(27));
  playStage27(*this);

  reopenAndContinue();
  goTo(30);
  EXPECT_TRUE(visible("Item.SwitchB"));
  EXPECT_TRUE(visible("Item.KuraBOn"));
  EXPECT_FALSE(visible("Item.KuraBE"));
  goTo(64);
  EXPECT_TRUE(visible("Item.KuraQ"));
  EXPECT_TRUE(visible("Item.DatuI"));
  EXPECT_EQ(hint(), stageHint(28));
  playStage28(*this);

  reopenAndContinue();
  EXPECT_FALSE(visible("Item.DatuI"));
  goTo(62);
  EXPECT_TRUE(visible("Item.HariQ"));
  EXPECT_EQ(hint(), stageHint(29));
}

// The covers that go up with the pump take every press: a second press on the pump's control
// cannot reach it, and the balloon is inflated once.
TEST_F(BalloonChainPlay, TheCoversHoldOffASecondPumpPressUntilTheBalloonIsInflated) {
  startAtStage23();
  playStage23(*this);
  playStage24(*this);
  select("Kuu");
  must("press KuziGInspect");
  std::string valveCentre;
  const auto pressable = must("buttons");
  for (const auto& b : pressable["buttons"]) {
    if (b["name"] == "KuziValve") {
      valveCentre = std::to_string(b["x"].get<float>() + b["w"].get<float>() / 2) + " " +
                    std::to_string(b["y"].get<float>() + b["h"].get<float>() / 2);
    }
  }
  ASSERT_FALSE(valveCentre.empty());
  must("press KuziValve");
  events();
  for (int n = 0; n < 2; ++n) {
    must("advance 1.2");
    EXPECT_NE(must("click " + valveCentre)["pressed"], "KuziValve");
    EXPECT_FALSE(cmd("press KuziValve")["ok"].get<bool>());
  }
  must("advance 0.7");
  EXPECT_EQ(sounds(), std::vector<std::string>{"se"});
  EXPECT_TRUE(visible("Item.KuziHI"));
  EXPECT_FALSE(visible("Item.Black"));
}

// Closed during the inflation, the game continues with the inflated balloon: its key is saved
// at the press.
TEST_F(BalloonChainPlay, AGameClosedWhileTheBalloonInflatesContinuesWithItInflated) {
  startAtStage23();
  playStage23(*this);
  playStage24(*this);
  select("Kuu");
  must("press KuziGInspect");
  must("press KuziValve");
  must("advance 1.0");
  reopenAndContinue();
  EXPECT_TRUE(visible("Item.KuziHI"));
  EXPECT_FALSE(visible("Item.KuuI"));
  EXPECT_FALSE(visible("Item.KuziGI"));
  EXPECT_EQ(hint(), stageHint(26));
  playStage26(*this);
}

// What the live rescue and pop leave on screen is drawn as the continue rebuilds it, though the
// continue shows fewer pictures (not the crab's rescue pictures, not the dart).
TEST_F(BalloonChainPlay, TheLiveEndStatesLookAsTheRestoredOnes) {
  startAtStage23();
  playBalloonStages(*this);
  const int walls[] = {48, 24, 23, 30};
  std::map<int, std::vector<std::uint32_t>> live;
  for (int wall : walls) {
    goTo(wall);
    live[wall] = view();
  }
  reopenAndContinue();
  for (int wall : walls) {
    goTo(wall);
    const auto restored = view();
    ASSERT_EQ(restored.size(), live[wall].size());
    std::size_t differing = 0;
    for (std::size_t n = 0; n < restored.size(); ++n)
      differing += restored[n] != live[wall][n];
    EXPECT_EQ(differing, 0u) << "wall " << wall;
  }
}

}  // namespace
}  // namespace sea::test
