#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace sea::test {

// Plays the game as a player does, through the driver: walks to views by the navigation
// buttons, solves lamp panels by pressing their lamps, picks items up, selects them in the bar
// and uses them by pressing the world, reads the hint the menu shows, and continues a saved game
// after the app is closed. It counts the game time played across those closes.
class PlaySession : public GameSession {
 public:
  void goTo(int wall);
  // The pressable button that calls `call`, as `buttons` answers it; none when no button does.
  std::optional<nlohmann::json> buttonCalling(const std::string& call);
  // Presses the pressable button that calls `call`.
  void pressCalling(const std::string& call);
  // Presses each lamp of a panel as often as the solution says, then waits for it to open.
  void solve(const std::string& panel, const std::vector<int>& solution);
  void pickUp(const std::string& stem);
  void select(const std::string& stem);
  // The hint the menu shows now (no video anywhere: the hint shows without unlocking).
  std::string hint();
  // A text of a stage ("hint", "answer", or "flag": the Item flag its play sets), from the
  // table the game's design gives.
  static std::string stageText(int stage, const std::string& field);
  static std::string stageHint(int stage) { return stageText(stage, "hint"); }
  // The app closed and opened again on the same store.
  void reopen();
  // The app closed and opened again, and the saved game continued.
  void reopenAndContinue();
  // A saved game holding `keys`, continued from the title.
  void continueSavedGame(const std::vector<std::string>& keys);
  // The game time played since the session began, over every reopening of the app.
  double playTime() { return playedBeforeReopening_ + gameTime(); }

 private:
  double gameTime();

  double playedBeforeReopening_ = 0;
};

class PlayFixture : public ::testing::Test, public PlaySession {};

}  // namespace sea::test
