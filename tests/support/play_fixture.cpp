/*
 * Turns a player's actions into driver commands and checks visible results along the way. Buttons
 * are pressed by name, or found through buttonCalling by the operation they call.
 */
#include "support/play_fixture.h"

#include <fstream>

#include "support/memory_store.h"
#include "support/play_navigator.h"

namespace sea::test {

void PlaySession::goTo(int wall) {
  // A failed assertion returns from goTo alone; the caller carries on from the wall where the walk
  // stopped.
  ASSERT_TRUE(Navigator::walkTo(*this, wall))
      << "no route from wall " << Navigator::wall(*this) << " to wall " << wall;
}

std::optional<nlohmann::json> PlaySession::buttonCalling(const std::string& call) {
  const auto answer = must("buttons");
  for (const auto& b : answer["buttons"]) {
    for (const auto& c : b["calls"]) {
      if (c == call) return b;
    }
  }
  return std::nullopt;
}

void PlaySession::pressCalling(const std::string& call) {
  if (const auto button = buttonCalling(call)) {
    must("press " + (*button)["name"].get<std::string>());
    return;
  }
  ADD_FAILURE() << "no button calls " << call << " on wall " << Navigator::wall(*this);
}

// Lamp names count from 1 while the solution is indexed from 0: {3, 5, 4, 0, 1} presses
// PushButtonLamp1 three times and leaves PushButtonLamp4 alone.
void PlaySession::solve(const std::string& panel, const std::vector<int>& solution) {
  for (std::size_t k = 0; k < solution.size(); ++k) {
    for (int n = 0; n < solution[k]; ++n)
      pressCalling(panel + ".PushButtonLamp" + std::to_string(k + 1));
  }
  must("advance 2.1");
}

void PlaySession::pickUp(const std::string& stem) {
  must("press " + stem + "Get");
  EXPECT_TRUE(visible("Item." + stem + "Dis")) << stem;
  must("press " + stem + "DisClose");
}

void PlaySession::select(const std::string& stem) {
  must("press " + stem + "I");
  EXPECT_TRUE(value("Item.doesHave" + stem + "S").get<bool>()) << stem;
}

std::string PlaySession::hint() {
  must("press MenuButton");
  must("press MenuHint");
  must("press HintWatch");
  std::string text = must("text Item.text")["text"];
  must("press HintClose");
  must("press MenuClose");
  return text;
}

std::string PlaySession::stageText(int stage, const std::string& field) {
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/hints/stage_texts.json");
  return nlohmann::json::parse(in)[stage - 1][field];
}

void PlaySession::reopen() {
  // The clock is read before the restart, while it still shows this run; playTime adds the next
  // run's time to the sum.
  playedBeforeReopening_ += gameTime();
  must("restart");
}

void PlaySession::reopenAndContinue() {
  reopen();
  continueGame();
}

void PlaySession::continueSavedGame(const std::vector<std::string>& keys) {
  // The keys are added to what the store already holds, and have to be there before the reopening
  // for the game to continue from them.
  for (const std::string& key : keys)
    store.values[key] = true;
  reopenAndContinue();
}

double PlaySession::gameTime() {
  return must("advance 0")["time"].get<double>();
}

}  // namespace sea::test
