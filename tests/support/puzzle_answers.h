#pragma once

#include <string>
#include <vector>

namespace sea::test {

// A puzzle's solution as presses: the operations ("BinQ.PushButtonLamp1") in the order the
// player presses their buttons.
struct PuzzleAnswer {
  std::string controller;
  std::vector<std::string> presses;
};

// Every working puzzle's solution, from the game's own data: the lamp panels' table, the
// sequence puzzles' orders and the harp's melody as the answer of its hint stage gives it.
const std::vector<PuzzleAnswer>& puzzleAnswers();

// Whether a button's calls all go to puzzles: the search presses those only as solutions.
bool pressesPuzzle(const std::vector<std::string>& calls);

}  // namespace sea::test
