#include <fstream>
#include <iterator>
#include <map>

#include "backends/sdl/offscreen.h"
#include "support/play_game.h"
#include "support/process.h"

namespace sea::test {
namespace {

// The whale balloon, jellyfish switch and dart stretch of the game, played by pressing buttons
// from a saved game that has played the stages before it.
class BalloonChainPlay : public PlayFixture {
 protected:
  void startAtStage23() {
    continueSavedGame(keysThroughStage(22));
    ASSERT_EQ(hint(), stageHint(23));
  }
  // Plays up to the patched balloon's close-up open with the pump selected.
  void readyToPump() {
    startAtStage23();
    playStages(*this, 23, 24);
    select("Kuu");
    must("press KuziGInspect");
  }
  bool pressable(const std::string& call) { return buttonCalling(call).has_value(); }
  // The frame as drawn now: the bytes of its screenshot.
  std::string frame() {
    const std::string path = (scratch_.path() / "frame.png").string();
    EXPECT_EQ(screenshots_.write(runtime(), path), "");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  ScratchDir scratch_;
  Screenshots screenshots_;
};

TEST_F(BalloonChainPlay, FromTheSavedGameOfStage22ToThePoppedBlueBalloon) {
  startAtStage23();
  playStages(*this, 23, 28);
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
  playStages(*this, 23, 25);

  reopenAndContinue();
  EXPECT_TRUE(visible("Item.KuziHI"));
  for (const char* gone : {"KuziI", "KuziGI", "TapeI", "KuuI"})
    EXPECT_FALSE(visible("Item." + std::string(gone))) << gone;
  EXPECT_EQ(hint(), stageHint(26));
  playStages(*this, 26, 26);

  reopenAndContinue();
  goTo(48);
  EXPECT_TRUE(visible("Item.KuziHKumo"));
  goTo(65);
  EXPECT_EQ(hint(), stageHint(27));
  playStages(*this, 27, 27);

  reopenAndContinue();
  goTo(30);
  EXPECT_TRUE(visible("Item.SwitchB"));
  EXPECT_TRUE(visible("Item.KuraBOn"));
  EXPECT_FALSE(visible("Item.KuraBE"));
  goTo(64);
  EXPECT_TRUE(visible("Item.KuraQ"));
  EXPECT_TRUE(visible("Item.DatuI"));
  EXPECT_EQ(hint(), stageHint(28));
  playStages(*this, 28, 28);

  reopenAndContinue();
  EXPECT_FALSE(visible("Item.DatuI"));
  goTo(62);
  EXPECT_TRUE(visible("Item.HariQ"));
  EXPECT_EQ(hint(), stageHint(29));
}

// The covers that go up with the pump take every press: a second press on the pump's control
// cannot reach it, and the balloon is inflated once.
TEST_F(BalloonChainPlay, TheCoversHoldOffASecondPumpPressUntilTheBalloonIsInflated) {
  readyToPump();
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
  readyToPump();
  must("press KuziValve");
  must("advance 1.0");
  reopenAndContinue();
  EXPECT_TRUE(visible("Item.KuziHI"));
  EXPECT_FALSE(visible("Item.KuuI"));
  EXPECT_FALSE(visible("Item.KuziGI"));
  EXPECT_EQ(hint(), stageHint(26));
  playStages(*this, 26, 26);
}

// What the live rescue and pop leave on screen is drawn as the continue rebuilds it, though the
// continue shows fewer pictures (not the crab's rescue pictures, not the dart).
TEST_F(BalloonChainPlay, TheLiveEndStatesLookAsTheRestoredOnes) {
  startAtStage23();
  playStages(*this, 23, 28);
  const int walls[] = {48, 24, 23, 30};
  std::map<int, std::string> live;
  for (int wall : walls) {
    goTo(wall);
    live[wall] = frame();
  }
  reopenAndContinue();
  for (int wall : walls) {
    goTo(wall);
    const std::string restored = frame();
    EXPECT_FALSE(restored.empty());
    EXPECT_TRUE(restored == live[wall]) << "wall " << wall << " is drawn otherwise";
  }
}

}  // namespace
}  // namespace sea::test
