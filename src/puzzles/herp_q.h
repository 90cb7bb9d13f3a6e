#pragma once

#include <cstdint>

#include "host/controller_class.h"
#include "host/scene_controller.h"
#include "puzzles/button_sequence.h"

namespace sea {

class Item;

// The harp: four coloured strings. Playing green, blue, red, yellow, green, green opens the
// whale's way to the mansion in a sequence of 13 s, switches the barrel's fish puzzle to its
// working panel and records the solution through Item::HarpOn. The inactive copy's strings
// (operations ending in F) move and sound but count nothing.
class HerpQ final : public SceneController {
 public:
  enum String : std::size_t {
#define SEA_HARP_STRING(colour, counter) colour,
#include "puzzles/harp_strings.def"
  };
  static constexpr std::int32_t Wall_FRONT = 1;

  static ControllerClass describe();
  void Start() override;

#define SEA_HARP_FIELD(type, bind, name) type name{};
#include "puzzles/harp_fields.def"
#define SEA_HARP_STRING(colour, counter) SceneAnimation* anim##counter = nullptr;
#include "puzzles/harp_strings.def"
#define SEA_HARP_STRING(colour, counter) SceneObject* colour##G = nullptr;
#include "puzzles/harp_strings.def"
  // Notes of each colour played correctly in the current attempt.
#define SEA_HARP_STRING(colour, counter) std::int32_t counter = 0;
#include "puzzles/harp_strings.def"

 private:
  struct StringRow {
    const char* name;
    const char* counterName;
    SceneAnimation* HerpQ::*animation;
    SceneObject* HerpQ::*object;
    std::int32_t HerpQ::*counter;
  };
  static const StringRow kStrings[4];
  static const ButtonSequence kMelody;

  void press(String string);
  void pressCopy(String string);
  void solve();

  void KOp();
  void KWa();
  void SOp();
  void SWa();
  void BlOp();
  void BNaka();
  void BOwa();
  void DisplayWall();
};

}  // namespace sea
