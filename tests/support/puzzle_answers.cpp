/*
 * Derives the presses that solve the puzzles from the game's own data instead of a separate list
 * of answers. Lamp panels use their solution counts, sequence puzzles their transition tables, and
 * the harp its hint text.
 */
#include "support/puzzle_answers.h"

#include <set>
#include <string_view>

#include "hints/hint_stages.h"
#include "puzzles/lamp_panel.h"
#include "puzzles/puzzle_types.h"
#include "puzzles/sequence_puzzles.h"

namespace sea::test {

namespace {

// The presses of a sequence puzzle: at each state, the button that moves it on by one.
template <class C>
PuzzleAnswer sequenceAnswer(const std::string& controller) {
  const SequenceTable<C>& table = C::table();
  PuzzleAnswer answer{controller, {}};
  for (std::size_t state = 0; state < table.sequence.length(); ++state) {
    for (std::size_t b = 0; b < table.buttons.size(); ++b) {
      // At state 2 the button wanted is the one whose next state is 3; the first such button is
      // taken.
      if (table.sequence.next(state, b) != state + 1) continue;
      answer.presses.push_back(controller + ".PushButton" + table.buttons[b].name);
      break;
    }
  }
  return answer;
}

// The harp's melody from the answer text of its stage: the colours in the order played.
PuzzleAnswer harpAnswer() {
  const std::pair<std::string_view, const char*> colours[] = {
      {"緑", "Green"}, {"青", "Blue"}, {"赤", "Red"}, {"黄", "Yellow"}};
  PuzzleAnswer answer{"HerpQ", {}};
  for (const HintStage& stage : kHintStages) {
    if (stage.flag != &Progress::doesHaveHarp) continue;
    std::string_view text = stage.answerText();
    // Colour words before the marker are not part of the melody and must not become presses.
    text.remove_prefix(text.find("答え："));
    for (std::size_t at = 0; at < text.size();) {
      bool matched = false;
      for (const auto& [word, colour] : colours) {
        // A match moves at past the whole word, and the remaining colours are then tried from
        // there. At the end of the text substr gives an empty view, which matches none.
        if (text.substr(at, word.size()) != word) continue;
        answer.presses.push_back(std::string("HerpQ.PushButton") + colour);
        at += word.size();
        matched = true;
      }
      if (!matched) ++at;
    }
  }
  return answer;
}

}  // namespace

const std::vector<PuzzleAnswer>& puzzleAnswers() {
  static const std::vector<PuzzleAnswer> answers = [] {
    std::vector<PuzzleAnswer> all;
    for (const LampPanelRow& row : lampPanelRows()) {
      PuzzleAnswer answer{row.name, {}};
      for (std::size_t lamp = 0; lamp < row.lamps(); ++lamp) {
        // A solution of 2, 0, 1 gives Lamp1 twice and Lamp3 once; button names count from 1.
        for (std::int32_t n = 0; n < row.solution[lamp]; ++n)
          answer.presses.push_back(row.name + ".PushButtonLamp" + std::to_string(lamp + 1));
      }
      all.push_back(answer);
    }
    all.push_back(sequenceAnswer<KameQ>("KameQ"));
    all.push_back(sequenceAnswer<KaziQ>("KaziQ"));
    all.push_back(sequenceAnswer<IkariQ>("IkariQ"));
    all.push_back(harpAnswer());
    return all;
  }();
  return answers;
}

bool pressesPuzzle(const std::vector<std::string>& calls) {
  static const std::set<std::string, std::less<>> puzzles = [] {
    std::set<std::string, std::less<>> names;
    for (const ControllerClass& type : puzzleTypes())
      names.insert(type.name);
    return names;
  }();
  // Without this, an empty list would pass the loop and count as a puzzle press.
  if (calls.empty()) return false;
  for (const std::string& call : calls) {
    // KameQ.PushButtonUp is looked up as KameQ; one call to anything but a puzzle makes the answer
    // false.
    if (!puzzles.count(std::string_view(call).substr(0, call.find('.')))) return false;
  }
  return true;
}

}  // namespace sea::test
