/*
 * Defines the button tables that SequencePuzzle reads to bind fields, keep counters and follow the
 * presses. Each table is a function-local static, built on first use and shared by all instances
 * of its class. A button's position in its list is the index that press passes to the sequence, so
 * the list must keep the order of the class's Button enum.
 */
#include "puzzles/sequence_puzzles.h"

namespace sea {

const SequenceTable<KameQ>& KameQ::table() {
  static const SequenceTable<KameQ> t{
      {{"Up", "UB", &KameQ::UB, "UBF", &KameQ::UBF, "U", &KameQ::U},
       {"Right", "RB", &KameQ::RB, "RBF", &KameQ::RBF, "R", &KameQ::R},
       {"Down", "DB", &KameQ::DB, "DBF", &KameQ::DBF, "D", &KameQ::D},
       {"Left", "LB", &KameQ::LB, "LBF", &KameQ::LBF, "L", &KameQ::L}},
      ButtonSequence({Up, Down, Down, Right, Left, Up}, 4)};
  return t;
}

// After solving, the helm puzzle stays one press short of the end: each further green press
// solves it again.
const SequenceTable<KaziQ>& KaziQ::table() {
  static const SequenceTable<KaziQ> t{
      {{"Red", "RB", &KaziQ::RB, "RBF", &KaziQ::RBF, "R", &KaziQ::R},
       {"Blue", "BB", &KaziQ::BB, "BBF", &KaziQ::BBF, "B", &KaziQ::B},
       {"Green", "GB", &KaziQ::GB, "GBF", &KaziQ::GBF, "G", &KaziQ::G}},
      ButtonSequence({Green, Blue, Blue, Red, Red, Green}, 3, true)};
  return t;
}

const SequenceTable<IkariQ>& IkariQ::table() {
  // BO, MT and MTh do not occur in the sequence and have no counter: counts() reports 0 for them
  // and setCounts() passes over them.
  static const SequenceTable<IkariQ> t{
      {{"BO", "BOB", &IkariQ::BOB, "BOBF", &IkariQ::BOBF, "", nullptr},
       {"BT", "BTB", &IkariQ::BTB, "BTBF", &IkariQ::BTBF, "BT", &IkariQ::BT},
       {"BTh", "BThB", &IkariQ::BThB, "BThBF", &IkariQ::BThBF, "BTh", &IkariQ::BTh},
       {"MO", "MOB", &IkariQ::MOB, "MOBF", &IkariQ::MOBF, "MO", &IkariQ::MO},
       {"MT", "MTB", &IkariQ::MTB, "MTBF", &IkariQ::MTBF, "", nullptr},
       {"MTh", "MThB", &IkariQ::MThB, "MThBF", &IkariQ::MThBF, "", nullptr}},
      ButtonSequence({UpperTwo, UpperThree, LowerOne, LowerOne, UpperThree, UpperTwo}, 6)};
  return t;
}

}  // namespace sea
