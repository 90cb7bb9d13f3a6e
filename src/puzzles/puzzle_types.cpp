/*
 * Starts from the lamp panels' classes and appends one description for each sequence puzzle and
 * one for the harp.
 */
#include "puzzles/puzzle_types.h"

#include "puzzles/herp_q.h"
#include "puzzles/lamp_panel.h"
#include "puzzles/sequence_puzzles.h"

namespace sea {

std::vector<ControllerClass> puzzleTypes() {
  std::vector<ControllerClass> types = lampPanelTypes();
  types.push_back(KameQ::describe());
  types.push_back(KaziQ::describe());
  types.push_back(IkariQ::describe());
  types.push_back(HerpQ::describe());
  return types;
}

}  // namespace sea
