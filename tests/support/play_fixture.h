#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "support/navigator.h"

namespace sea::test {

// Plays the game as a player does, through the driver: walks to views by the navigation
// buttons, solves lamp panels by pressing their lamps, picks items up, selects them in the bar
// and uses them by pressing the world, reads the hint the menu shows, and continues a saved game
// after the app is closed. It counts the game time played across those closes.
class PlaySession : public GameSession {
 public:
  void goTo(int wall) {
    ASSERT_TRUE(Navigator::walkTo(*this, wall))
        << "no route from wall " << Navigator::wall(*this) << " to wall " << wall;
  }
  // Presses the pressable button that calls `call`.
  void pressCalling(const std::string& call) {
    const auto answer = must("buttons");
    for (const auto& b : answer["buttons"]) {
      for (const auto& c : b["calls"]) {
        if (c == call) {
          must("press " + b["name"].get<std::string>());
          return;
        }
      }
    }
    ADD_FAILURE() << "no button calls " << call << " on wall " << Navigator::wall(*this);
  }
  // Presses each lamp of a panel as often as the solution says, then waits for it to open.
  void solve(const std::string& panel, const std::vector<int>& solution) {
    for (std::size_t k = 0; k < solution.size(); ++k) {
      for (int n = 0; n < solution[k]; ++n)
        pressCalling(panel + ".PushButtonLamp" + std::to_string(k + 1));
    }
    must("advance 2.1");
  }
  void pickUp(const std::string& stem) {
    must("press " + stem + "Get");
    EXPECT_TRUE(visible("Item." + stem + "Dis")) << stem;
    must("press " + stem + "DisClose");
  }
  void select(const std::string& stem) {
    must("press " + stem + "I");
    EXPECT_TRUE(value("Item.doesHave" + stem + "S").get<bool>()) << stem;
  }
  // The hint the menu shows now (no video anywhere: the hint shows without unlocking).
  std::string hint() {
    must("press MenuButton");
    must("press MenuHint");
    must("press HintWatch");
    std::string text = must("text Item.text")["text"];
    must("press HintClose");
    must("press MenuClose");
    return text;
  }
  // A text of a stage ("hint", "answer", or "flag": the Item flag its play sets), from the
  // table the game's design gives.
  static std::string stageText(int stage, const std::string& field) {
    std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/hints/stage_texts.json");
    return nlohmann::json::parse(in)[stage - 1][field];
  }
  static std::string stageHint(int stage) { return stageText(stage, "hint"); }
  // The app closed and opened again on the same store.
  void reopen() {
    playedBeforeReopening_ += gameTime();
    must("restart");
  }
  // The app closed and opened again, and the saved game continued.
  void reopenAndContinue() {
    reopen();
    continueGame();
  }
  // A saved game holding `keys`, continued from the title.
  void continueSavedGame(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      store.values[key] = true;
    reopenAndContinue();
  }
  // The game time played since the session began, over every reopening of the app.
  double playTime() { return playedBeforeReopening_ + gameTime(); }

 private:
  double gameTime() { return must("advance 0")["time"].get<double>(); }

  double playedBeforeReopening_ = 0;
};

class PlayFixture : public ::testing::Test, public PlaySession {};

}  // namespace sea::test
