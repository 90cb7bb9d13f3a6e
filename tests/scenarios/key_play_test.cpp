#include <gtest/gtest.h>

#include <string>

#include "support/play_fixture.h"
#include "support/play_navigator.h"

namespace sea::test {
namespace {

// The game played by keys alone, from the title: the focus ring moved with Tab, Enter pressing
// what it is on, the arrow keys walking between views, Escape closing what is open, the number
// keys choosing items in the bar. No click, no press by name.
class KeyPlay : public PlayFixture {
 protected:
  nlohmann::json key(const std::string& name) {
    auto answer = must("key " + name);
    focus_ = answer["focus"].is_string() ? answer["focus"].get<std::string>() : "";
    return answer;
  }
  // Tabs the focus round to the control named.
  void focusByKeys(const std::string& name) {
    for (int tabs = 0; focus_ != name; ++tabs) {
      ASSERT_LT(tabs, 80) << "Tab never reaches " << name;
      key("Tab");
    }
  }
  // Tabs the focus round to the control named, then presses it with Enter.
  void pressByKeys(const std::string& name) {
    focusByKeys(name);
    EXPECT_EQ(key("Enter")["pressed"], name);
  }
  void pressCallingByKeys(const std::string& call) {
    auto button = buttonCalling(call);
    ASSERT_TRUE(button) << "no control calls " << call;
    pressByKeys((*button)["name"]);
  }
  void walkByKeys(const std::string& arrow, int wall) {
    EXPECT_NE(key(arrow)["pressed"], nullptr) << arrow;
    must(Navigator::kSettle);
    EXPECT_EQ(Navigator::wall(*this), wall) << "after " << arrow;
  }
  void solveByKeys(const std::string& panel, const std::vector<int>& solution) {
    for (std::size_t k = 0; k < solution.size(); ++k) {
      for (int n = 0; n < solution[k]; ++n)
        pressCallingByKeys(panel + ".PushButtonLamp" + std::to_string(k + 1));
    }
    must("advance 2.1");
  }
  void pickUpByKeys(const std::string& stem) {
    pressByKeys(stem + "Get");
    EXPECT_TRUE(visible("Item." + stem + "Dis")) << stem;
    EXPECT_EQ(key("Escape")["pressed"], stem + "DisClose") << "Escape closes the close-up";
    EXPECT_FALSE(visible("Item." + stem + "Dis"));
  }

  std::string focus_;
};

TEST_F(KeyPlay, TheFirstStagesArePlayedFromTheTitleByKeysAlone) {
  must("advance 1.1");
  pressByKeys("StaIma");
  if (visible("Item.Saisyo")) pressByKeys("SaisyoYes");
  must("advance 5.1");
  for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh", "KaiwaF"})
    pressByKeys(picture);
  must("advance 9.1");
  ASSERT_EQ(Navigator::wall(*this), 1);

  // Stage 1: the sail drawer under the beaker, by its hotspots, and the firewood in it.
  pressCallingByKeys("move.PushButtonKinkoTan");
  pressCallingByKeys("move.PushButtonHoQ");
  EXPECT_EQ(Navigator::wall(*this), 20);
  solveByKeys("HoQ", {2, 4, 7});
  pickUpByKeys("Maki");
  walkByKeys("Down", 17);
  walkByKeys("Down", 1);

  // Stage 2: round to the right side and into the room, the hermit-crab drawer and the match.
  walkByKeys("Right", 23);
  pressCallingByKeys("move.PushButtonRoomFront");
  pressCallingByKeys("move.PushButtonRoomIn");
  pressCallingByKeys("move.PushButtonOtyaHiki");
  pressCallingByKeys("move.PushButtonYadoQ");
  EXPECT_EQ(Navigator::wall(*this), 37);
  solveByKeys("YadoQ", {0, 1, 1, 1, 0, 1});
  pickUpByKeys("Match");

  auto keys = must("store")["keys"];
  for (const char* saved : {"doesHaveConSta", "doesHaveMaki", "doesHaveMatch"})
    EXPECT_TRUE(keys.contains(saved)) << saved;

  // The number keys choose the items of the bar in reading order: the firewood came first.
  EXPECT_EQ(key("1")["pressed"], "MakiI");
  EXPECT_TRUE(value("Item.doesHaveMakiS").get<bool>());
  EXPECT_EQ(key("2")["pressed"], "MatchI");
  EXPECT_TRUE(value("Item.doesHaveMatchS").get<bool>());
  EXPECT_EQ(key("9")["pressed"], nullptr) << "no ninth item";

  // Escape with nothing open opens the menu, and closes it again.
  EXPECT_EQ(key("Escape")["pressed"], "MenuButton");
  EXPECT_TRUE(visible("Item.MenuG"));
  EXPECT_EQ(key("Escape")["pressed"], "MenuClose");
  EXPECT_FALSE(visible("Item.MenuG"));
}

TEST_F(KeyPlay, TheGamepadWalksPressesAndClosesAsTheKeysDo) {
  playOpening();
  EXPECT_EQ(must("pad dpright")["action"], "right");
  must(Navigator::kSettle);
  EXPECT_EQ(Navigator::wall(*this), 23);
  must("pad dpleft");
  must(Navigator::kSettle);
  EXPECT_EQ(Navigator::wall(*this), 1);
  EXPECT_EQ(must("pad b")["pressed"], "MenuButton");
  EXPECT_EQ(must("pad rightshoulder")["focus"], "MenuHint") << "the menu's first control";
  EXPECT_EQ(must("pad b")["pressed"], "MenuClose");
  EXPECT_FALSE(visible("Item.MenuG"));
}

TEST_F(KeyPlay, ASliderMovesByTheArrowKeysAndItsSettingOutlivesARestartAndTheReset) {
  auto sliderValue = [&](const std::string& name) {
    auto buttons = must("buttons");
    for (const auto& b : buttons["buttons"]) {
      if (b["name"] == name) return b["value"].get<float>();
    }
    ADD_FAILURE() << name << " is not on screen";
    return 0.0f;
  };
  playOpening();
  key("Escape");
  pressByKeys("MenuSound");
  focusByKeys("MusicVolume");
  EXPECT_EQ(key("Enter")["pressed"], nullptr) << "Enter on a slider leaves it";
  EXPECT_FLOAT_EQ(sliderValue("MusicVolume"), 0);
  EXPECT_EQ(key("Left")["pressed"], "MusicVolume");
  EXPECT_EQ(key("Left")["pressed"], "MusicVolume");
  EXPECT_FLOAT_EQ(sliderValue("MusicVolume"), -16) << "a tenth of its range a key";
  bool heard = false;
  for (const auto& e : events())
    heard |= e["type"] == "mixer" && e["parameter"] == "BGMVol" && e["value"] == -16;
  EXPECT_TRUE(heard);

  must("call Item.PushButtonSaku");
  auto saved = must("store")["keys"];
  EXPECT_FALSE(saved.contains("musicVolume")) << "settings are no progress key";
  must("restart");
  playOpening();
  key("Escape");
  pressByKeys("MenuSound");
  EXPECT_FLOAT_EQ(sliderValue("MusicVolume"), -16) << "remembered over the restart and the reset";
}

TEST_F(KeyPlay, AKeyTheGameDoesNotKnowIsAnErrorAndAnUnboundKeyDoesNothing) {
  auto unknown = cmd("key Hyper");
  EXPECT_FALSE(unknown["ok"].get<bool>());
  EXPECT_NE(unknown["error"].get<std::string>().find("no key named 'Hyper'"), std::string::npos);
  EXPECT_FALSE(cmd("pad z")["ok"].get<bool>());
  auto unbound = must("key Q");
  EXPECT_EQ(unbound["action"], nullptr);
  EXPECT_EQ(unbound["pressed"], nullptr);
}

}  // namespace
}  // namespace sea::test
