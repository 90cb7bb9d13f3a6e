/*
 * Runs the harp puzzle, from a press on a string to the scene that follows the melody. press
 * rebuilds the state from the four counters, advances it through kMelody and writes the counters
 * back; the last right note calls solve. From there each step schedules the next, until BOwa
 * removes Black and White 13 s after the press: five waits of 2 s, then 1.1 s and 1.9 s.
 */
#include "puzzles/herp_q.h"

#include <string>

#include "flow/item.h"
#include "host/class_builder.h"
#include "host/scene_animation.h"
#include "host/scene_object.h"

namespace sea {

const HerpQ::StringRow HerpQ::kStrings[4] = {
#define SEA_HARP_STRING(colour, counter) \
  {#colour, #counter, &HerpQ::anim##counter, &HerpQ::colour##G, &HerpQ::counter},
#include "puzzles/harp_strings.def"
};

const ButtonSequence HerpQ::kMelody({Green, Blue, Red, Yellow, Green, Green}, 4);

ControllerClass HerpQ::describe() {
  ClassBuilder<HerpQ> b("HerpQ");
#define SEA_HARP_FIELD(type, bind, name) b.bind(#name, &HerpQ::name);
#include "puzzles/harp_fields.def"
  for (const StringRow& string : kStrings)
    b.animation(std::string("anim") + string.counterName, string.animation);
  for (const StringRow& string : kStrings)
    b.object(std::string(string.name) + "G", string.object);
  for (const StringRow& string : kStrings)
    b.integer(string.counterName, string.counter);
  for (std::size_t k = 0; k < std::size(kStrings); ++k) {
    // The row index doubles as the String value, so kStrings must list the strings in the order of
    // that enum; the melody's numbers index the same counters.
    auto string = static_cast<String>(k);
    b.opAt(std::string("PushButton") + kStrings[k].name, [string](HerpQ& c) { c.press(string); });
    b.opAt(std::string("PushButton") + kStrings[k].name + "F",
           [string](HerpQ& c) { c.pressCopy(string); });
  }
  return b.build();
}

void HerpQ::Start() {
  wallNo = Wall_FRONT;
  for (const StringRow& string : kStrings)
    this->*string.counter = 0;
}

void HerpQ::press(String string) {
  std::vector<std::int32_t> counts;
  for (const StringRow& row : kStrings)
    counts.push_back(this->*row.counter);
  // With all four counters at 1 the state is 4; Green leads to 5, and Green again to 6, the
  // melody's length, which solves.
  std::size_t reached = kMelody.next(kMelody.stateOf(counts), string);
  counts = kMelody.counts(reached);
  for (std::size_t k = 0; k < std::size(kStrings); ++k)
    this->*kStrings[k].counter = counts[k];
  (this->*kStrings[string].animation)->play();
  if (reached == kMelody.length()) {
    solve();
  } else {
    play(se);
  }
}

// Sounds the string without touching the counters, so these presses never advance or reset the
// melody.
void HerpQ::pressCopy(String string) {
  (this->*kStrings[string].animation)->play();
  play(se);
}

void HerpQ::solve() {
  FishQ->show();
  FishQF->hide();
  White->show();
  HarpD->hide();
  SotoWG->show();
  GenB->hide();
  // The flag is saved at the solving press, so it does not depend on the timed steps that follow.
  item->HarpOn();
  schedule(2.0, &HerpQ::KOp);
  play(se1);
}

void HerpQ::KOp() {
  DisplayWall();
  KuziraOp->show();
  schedule(2.0, &HerpQ::KWa);
  play(se2);
}

void HerpQ::KWa() {
  KuziraWater->show();
  schedule(2.0, &HerpQ::SOp);
  play(se3);
}

void HerpQ::SOp() {
  Soto->show();
  schedule(2.0, &HerpQ::SWa);
  play(se2);
}

void HerpQ::SWa() {
  SotoWater->show();
  schedule(2.0, &HerpQ::BlOp);
  play(se2);
}

void HerpQ::BlOp() {
  Black->show();
  schedule(1.1, &HerpQ::BNaka);
}

void HerpQ::BNaka() {
  // The scene's pictures are cleared while Black is still shown, 1.9 s before BOwa takes it away.
  SotoWater->hide();
  Soto->hide();
  KuziraWater->hide();
  KuziraOp->hide();
  schedule(1.9, &HerpQ::BOwa);
}

void HerpQ::BOwa() {
  LeftD->show();
  Black->hide();
  White->hide();
}

// The harp's own view, wall 3.
void HerpQ::DisplayWall() {
  panelWalls->setLocalPosition({3000, -2500, 0});
}

}  // namespace sea
