/*
 * Brings back the part of the world that a saved key implies beyond the objects in its RestoreRow.
 * restoreWorld() takes one flag, has the inventory remove the pick-ups for it, then applies the
 * rows of worldRestoreTable() that test it, reaching objects through their parts and puzzles
 * through solvedPuzzles. The puzzle controllers must be assigned by then, since bind() only says
 * where they go.
 */
#include "flow/world_restore.h"

#include <string>

#include "flow/item.h"
#include "flow/restore_table.h"
#include "host/scene_object.h"

namespace sea {

// Each puzzle's controller is assigned in the scene as the field <name>Puzzle.
void SolvedPuzzles::bind(PartBuilder<SolvedPuzzles> b) {
// The enum, the array's size and these bindings come from the same list, so each index is in
// range. The lambda returns the slot by reference so that the binding can assign it.
#define SEA_SOLVABLE(name)                                                      \
  b.controllerAt<Solvable>(#name "Puzzle", [](SolvedPuzzles& s) -> Solvable*& { \
    return s.puzzles[static_cast<std::size_t>(Puzzle::name)];                   \
  });
#include "flow/solved_puzzles.def"
}

#define SEA_OF(part, name) &objectOf<&Item::part, &decltype(Item::part)::name>

const std::vector<WorldRestoreRow>& Item::worldRestoreTable() {
  // Not every key needs a row here: doesHaveKuu, for example, has none. The doesHaveTako row hides
  // TaiOn and TaiFront, which the doesHaveTaiOn restore shows, so that restore must come first.
  static const std::vector<WorldRestoreRow> rows = {
      // clang-format off
    // test flag, shows, hides, puzzles shown solved
    // The opening's talk opens the box; the switch can be saved before any item is found.
    {&Progress::doesHaveConSta, {SEA_OF(title, OBoxOp)}, {}, {}},
    {&Progress::doesHaveSwitch, {SEA_OF(title, OBoxOp)}, {}, {}},
    {&Progress::doesHaveTape, {SEA_OF(stove, TapeOp)}, {}, {}},
    {&Progress::doesHaveMaki, {}, {}, {Puzzle::HoQ}},
    {&Progress::doesHaveMatch, {}, {}, {Puzzle::YadoQ}},
    {&Progress::doesHaveNipa, {}, {}, {Puzzle::KuziraQ}},
    {&Progress::doesHaveNabe, {}, {}, {Puzzle::BinQ}},
    {&Progress::doesHaveYakan, {}, {}, {Puzzle::OriQ}},
    {&Progress::doesHaveMakiOn, {SEA_OF(stove, StoOp)}, {}, {}},
    {&Progress::doesHaveNabeKOn, {SEA_OF(stove, NabeOn)}, {}, {}},
    {&Progress::doesHaveYakanWOn, {}, {SEA_OF(stove, StobUpT)}, {}},
    {&Progress::doesHaveYakanYOn, {SEA_OF(stove, KyuOp), SEA_OF(stove, YakanYOn), SEA_OF(stove, OtyaOn)}, {}, {}},
    {&Progress::doesHaveHasi, {}, {}, {Puzzle::TyaQ}},
    {&Progress::doesHavePenki, {}, {}, {Puzzle::KaziQ}},
    {&Progress::doesHaveTuri, {}, {}, {Puzzle::IkariQ}},
    {&Progress::doesHaveTuriOn, {SEA_OF(ship, TuriOn)}, {}, {}},
    {&Progress::doesHaveTuriFOn, {SEA_OF(ship, TuriFOn)}, {}, {}},
    {&Progress::doesHaveKuzi, {}, {}, {Puzzle::FishQ}},
    {&Progress::doesHaveKuziHOn, {SEA_OF(balloon, KuziHOn), SEA_OF(balloon, YadoOri), SEA_OF(balloon, MarutaYado)}, {SEA_OF(balloon, YadoKumo)}, {}},
    {&Progress::doesHaveDatu, {}, {}, {Puzzle::KuraQ}},
    {&Progress::doesHaveDatuOn, {SEA_OF(balloon, DatuOn)}, {}, {}},
    {&Progress::doesHaveDriver, {}, {}, {Puzzle::BoneQ}},
    {&Progress::doesHaveTon, {}, {}, {Puzzle::HariQ}},
    {&Progress::doesHaveKen, {SEA_OF(tools, TonOn)}, {}, {}},
    {&Progress::doesHaveKai, {SEA_OF(tools, ShipOne), SEA_OF(tools, ShipTwo), SEA_OF(tools, ShipThree), SEA_OF(tools, ShipFour), SEA_OF(tools, ShipFive), SEA_OF(tools, ShipSix)}, {}, {}},
    {&Progress::doesHaveKaiOn, {SEA_OF(tools, KaiOn)}, {}, {}},
    {&Progress::doesHaveDen, {}, {}, {Puzzle::KameQ}},
    {&Progress::doesHaveTai, {}, {}, {Puzzle::KaiQ}},
    {&Progress::doesHaveTako, {SEA_OF(tools, TaihouAta), SEA_OF(tools, TakoSora), SEA_OF(tools, TakoSoraT), SEA_OF(tools, TakoSoraTh), SEA_OF(tools, TakoOti)}, {SEA_OF(tools, TaiOn), SEA_OF(tools, TaiFront)}, {}},
    {&Progress::doesHaveTakoOn, {SEA_OF(tools, TakoOn)}, {}, {}},
      // clang-format on
  };
  return rows;
}

#undef SEA_OF

void Item::restoreWorld(bool Progress::*test) {
  // A false flag changes nothing here, even doesHaveConSta, whose RestoreRow passes on false. The
  // inventory is asked even when the flag has no row below.
  if (progress.*test) inventory.removePickUps(test);
  for (const WorldRestoreRow& row : worldRestoreTable()) {
    // The scan goes on after a match, so a flag may have several rows.
    if (row.test != test || !(progress.*test)) continue;
    for (PartObject shown : row.shows)
      shown(*this)->show();
    for (PartObject hidden : row.hides)
      hidden(*this)->hide();
    for (Puzzle p : row.solved) {
      // A slot left unassigned is null, and its puzzle is skipped.
      if (Solvable* puzzle = solvedPuzzles.puzzles[static_cast<std::size_t>(p)])
        puzzle->showSolved();
    }
  }
}

}  // namespace sea
