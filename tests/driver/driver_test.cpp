/*
 * Talks to the game through the driver's text commands and checks the JSON answers. Time stands
 * still between commands and moves in whole frames of 1/60 s when advance is given, so each test
 * first advances to the moment it needs and then presses, reads or listens. The store belongs to
 * the fixture and outlives a restart, which is how saved progress carries over. A table of bad
 * command lines closes the tests: each must be answered with an error and leave the driver
 * working.
 */
#include "runtime/runtime.h"
#include "support/game_fixture.h"
#include "support/memory_store.h"
#include "support/test_names.h"

namespace sea::test {
namespace {

class DriverTest : public GameFixture {};

TEST_F(DriverTest, AdvanceCountsWholeFramesWithoutDrift) {
  // 0.5 s is 30 frames, and each 0.1 s below is 6, so 600 of them make 3600 and the total is 3630
  // / 60 = 60.5 s. Adding up 0.1 as a double would drift, as it has no exact binary form.
  EXPECT_DOUBLE_EQ(must("advance 0.5")["time"].get<double>(), 0.5);
  for (int k = 0; k < 600; ++k)
    cmd("advance 0.1");
  EXPECT_DOUBLE_EQ(must("advance 0")["time"].get<double>(), 60.5);
  // 0.99 s is 59.4 frames: time stops on the last whole frame.
  must("restart");
  EXPECT_NEAR(must("advance 0.99")["time"].get<double>(), 59.0 / 60, 1e-6);
}

TEST_F(DriverTest, TakesOverAnAppWhoseFramesRanWithoutIt) {
  // A live page runs frames at its own clock; the title's pictures are up after 1 s.
  for (double t : {0.4, 0.9, 1.26})
    runtime().frame(t);
  EXPECT_TRUE(visible("Item.StaIma"));
  // 1.26 s is 75.6 frames, so the driver goes on from frame 76, about 1.267 s.
  continueDriverFrom(1.26);
  // On from the first whole frame at or after the app's time, never back before it.
  EXPECT_NEAR(must("advance 0")["time"].get<double>(), 76.0 / 60, 1e-6);
  must("press StaIma");
  // The title goes 1.4 s after the press, on the driver's frames.
  must("advance 1.39");
  EXPECT_TRUE(visible("Item.Title"));
  must("advance 0.02");
  EXPECT_FALSE(visible("Item.Title"));
}

TEST_F(DriverTest, ButtonsClickAndPressGoThroughTheHitTest) {
  must("advance 1.1");
  auto buttons = must("buttons")["buttons"];
  ASSERT_EQ(buttons.size(), 2u) << buttons.dump();
  EXPECT_EQ(buttons[0]["name"], "StaIma");
  EXPECT_EQ(buttons[0]["calls"], (nlohmann::json{"Item.LoadSaisyo", "Item.PushButtonGStartS"}));
  EXPECT_EQ(buttons[1]["name"], "ConIma");
  EXPECT_EQ(must("click 5 5")["pressed"], "Title");  // the title screen takes the press
  // The same point is clicked before and after the control appears: at first the press falls
  // through to the title behind it, and after 1.1 s it lands on StaIma.
  must("restart");
  EXPECT_EQ(must("click 540 1375")["pressed"], "Title");  // start control not shown yet
  // A press by name doesn't get round visibility: a hidden button gives an error, just as a player
  // couldn't touch it.
  EXPECT_EQ(cmd("press StaIma")["error"], "'StaIma' is hidden");
  must("advance 1.1");
  EXPECT_EQ(must("click 540 1375")["pressed"], "StaIma");
  EXPECT_EQ(cmd("press SaisyoNo")["error"], "'SaisyoNo' is hidden");
}

TEST_F(DriverTest, ReadsFieldsObjectsTextsAndTheStore) {
  EXPECT_EQ(value("Item.myPlacementId"), "rewardedVideo");
  EXPECT_EQ(value("Item.i"), 0);
  auto title = must("shown Item.Title");
  EXPECT_TRUE(title["self"].get<bool>());
  EXPECT_TRUE(title["visible"].get<bool>());
  auto logo = must("shown Brenmoor");
  // Objects can be asked for by their plain name as well as through a controller's field, as
  // Item.Title is above.
  EXPECT_FALSE(logo["self"].get<bool>());
  EXPECT_EQ(must("text Item.text")["text"], "");
  EXPECT_EQ(must("text HintText")["text"], "");
  EXPECT_EQ(must("wall")["position"], (nlohmann::json{0, 0, 0}));
  // Written straight into the fixture's store, behind the game's back, to show that the command
  // reads the store itself.
  store.values["doesHaveTape"] = true;
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveTape", true}}));
}

TEST_F(DriverTest, TextAnswersInTheLanguageShownAndTheChoiceOutlivesARestart) {
  playOpening();
  must("call Item.PushButtonHint");
  must("call Item.PushButtonAnswer");
  const std::string hint = must("text Item.text")["text"];
  // With 0 as its second argument rfind matches only at the start, so this tests a prefix. The
  // whole hint is kept for comparison at the end.
  ASSERT_EQ(hint.rfind("クマノミが入っているビーカー", 0), 0u) << hint;
  EXPECT_EQ(must("language en")["language"], "en");
  EXPECT_EQ(must("text Item.text")["text"],
            "The puzzle on the drawer under the beaker with the clownfish is about the ship's "
            "sails. You should notice that the buttons are shaped like the sails. Use the "
            "pictures drawn on the sails to solve it.");
  EXPECT_EQ(must("text AnswerText")["text"].get<std::string>().rfind("The drawer under", 0), 0u);
  // The game logic keeps the Japanese text; only what is shown is in English.
  EXPECT_EQ(must("get Item.doesHaveMaki")["value"], false);
  // No language command follows the restart, so the English hint further down shows that the
  // choice was kept.
  must("restart");
  must("advance 1.1");
  must("press StaIma");
  must("call Item.PushButtonHint");
  EXPECT_EQ(must("text Item.text")["text"].get<std::string>().rfind("The puzzle on", 0), 0u);
  must("language ja");
  EXPECT_EQ(must("text Item.text")["text"], hint);
}

TEST_F(DriverTest, EventsComeInOrderWithTheirTimes) {
  // Empties the record of what happened at start-up, so that the later reading holds only what
  // came after.
  must("events");
  must("advance 1.1");
  must("press StaIma");
  auto recorded = events();
  ASSERT_FALSE(recorded.empty());
  auto last = recorded.back();
  EXPECT_EQ(last["type"], "save");
  EXPECT_EQ(last["key"], "doesHaveSaisyo");
  EXPECT_NEAR(last["time"].get<double>(), 1.1, 1e-6);
  // Reading takes the events out, so a second reading with nothing in between finds none.
  EXPECT_TRUE(events().empty());
}

TEST_F(DriverTest, RestartClosesTheAppAndStartsItOnTheSameStore) {
  must("advance 1.1");
  must("press StaIma");
  must("events");
  // Cleared so that the first call recorded afterwards is the first one the restart makes.
  adCalls.clear();
  must("restart");
  auto recorded = events();
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded[0]["type"], "load");
  ASSERT_FALSE(adCalls.empty());
  // Being first, it shows that the old app is closed before the new one calls the networks. In the
  // other order two listeners would be registered for a while.
  EXPECT_EQ(adCalls.front(), "secondary removeListener");  // Item's OnDestroy
  EXPECT_FALSE(visible("Item.WhiteOp"));
  EXPECT_EQ(must("store")["keys"], (nlohmann::json{{"doesHaveSaisyo", true}}));
}

// One line for the driver and a piece of the message it must give; the rest of the message is free
// to change.
struct BadCommand {
  const char* line;
  const char* error;
};

// GoogleTest finds this by the argument's type and prints the command in a failure, instead of the
// raw bytes of the struct.
void PrintTo(const BadCommand& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class DriverErrors : public GameFixture, public ::testing::WithParamInterface<BadCommand> {};

TEST_P(DriverErrors, AnswersWithAnErrorAndGoesOn) {
  auto answer = cmd(GetParam().line);
  EXPECT_FALSE(answer["ok"].get<bool>());
  EXPECT_NE(answer["error"].get<std::string>().find(GetParam().error), std::string::npos)
      << answer.dump();
  // A command that does work must still succeed afterwards, so a bad line can't leave the driver
  // stuck.
  EXPECT_TRUE(cmd("advance 0.1")["ok"].get<bool>());
}

// The test names are made from the lines, and GoogleTest wants them unique within the suite, so a
// new case needs a line whose name differs from the others. Note nan among the numbers: common
// parsers accept it, and it has to be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverErrors,
    ::testing::Values(BadCommand{"", "empty command"},
                      BadCommand{"jump 3", "unknown command 'jump'"},
                      BadCommand{"advance", "takes 1 argument"},
                      BadCommand{"advance soon", "advance takes a number"},
                      BadCommand{"advance -1", "advance takes a number"},
                      BadCommand{"advance nan", "advance takes a number"},
                      BadCommand{"click 1", "takes 2 arguments"},
                      BadCommand{"click a b", "click takes two numbers"},
                      BadCommand{"press Nothing", "no object named 'Nothing'"},
                      BadCommand{"press Title", "not a button"},
                      BadCommand{"shown Item.i", "not an object field"},
                      BadCommand{"get Item", "get takes Class.field"},
                      BadCommand{"get Item.nothing", "has no field 'nothing'"},
                      BadCommand{"get Item.Title", "not a value"},
                      BadCommand{"get Nobody.x", "no controller named 'Nobody'"},
                      BadCommand{"text Title", "has no text label"},
                      BadCommand{"call Item.Nothing", "has no operation 'Nothing'"},
                      BadCommand{"quit now", "takes 0 arguments"},
                      BadCommand{"language fr", "language takes ja or en, got 'fr'"},
                      BadCommand{"ad reward", "no advertisement is on screen"}),
    [](const auto& info) { return testName(info.param.line); });

}  // namespace
}  // namespace sea::test
