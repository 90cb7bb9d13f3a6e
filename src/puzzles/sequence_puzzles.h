#pragma once

#include "puzzles/sequence_puzzle.h"

namespace sea {

// The turtle chest: four turtle buttons, one per direction.
class KameQ final : public SequencePuzzle<KameQ> {
 public:
  enum Button : std::size_t { Up, Right, Down, Left };
  static ControllerClass describe() { return SequencePuzzle::describe("KameQ"); }
  static const SequenceTable<KameQ>& table();

  SceneObject *UB = nullptr, *RB = nullptr, *DB = nullptr, *LB = nullptr;
  SceneObject *UBF = nullptr, *RBF = nullptr, *DBF = nullptr, *LBF = nullptr;
  std::int32_t U = 0, R = 0, D = 0, L = 0;
};

// The helm-fish chest: red, blue and green fish buttons.
class KaziQ final : public SequencePuzzle<KaziQ> {
 public:
  enum Button : std::size_t { Red, Blue, Green };
  static ControllerClass describe() { return SequencePuzzle::describe("KaziQ"); }
  static const SequenceTable<KaziQ>& table();

  SceneObject *RB = nullptr, *BB = nullptr, *GB = nullptr;
  SceneObject *RBF = nullptr, *BBF = nullptr, *GBF = nullptr;
  std::int32_t R = 0, B = 0, G = 0;
};

// The anchor drawer: an upper row (B) and a lower row (M) of buttons numbered one to three.
class IkariQ final : public SequencePuzzle<IkariQ> {
 public:
  enum Button : std::size_t { UpperOne, UpperTwo, UpperThree, LowerOne, LowerTwo, LowerThree };
  static ControllerClass describe() { return SequencePuzzle::describe("IkariQ"); }
  static const SequenceTable<IkariQ>& table();

  SceneObject *BOB = nullptr, *BTB = nullptr, *BThB = nullptr, *MOB = nullptr, *MTB = nullptr,
              *MThB = nullptr;
  SceneObject *BOBF = nullptr, *BTBF = nullptr, *BThBF = nullptr, *MOBF = nullptr, *MTBF = nullptr,
              *MThBF = nullptr;
  std::int32_t BT = 0, BTh = 0, MO = 0;
};

}  // namespace sea
