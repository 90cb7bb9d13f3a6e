#pragma once

#include <cstdint>

#include "host/binding.h"
#include "puzzles/button_sequence.h"

namespace sea {

class Item;

// The harp: four coloured strings. Playing green, blue, red, yellow, green, green opens the
// whale's way to the mansion in a sequence of 13 s, switches the barrel's fish puzzle to its
// working panel and records the solution through Item::HarpOn. The inactive copy's strings
// (operations ending in F) move and sound but count nothing.
class HerpQ final : public SceneController {
 public:
  enum String : std::size_t { Red, Blue, Green, Yellow };
  static constexpr std::int32_t Wall_FRONT = 1;

  static ControllerClass describe();
  void Start() override;

  SoundSlot se, se1, se2, se3;
  SceneObject* panelWalls = nullptr;
  std::int32_t wallNo = 0;
  Item* item = nullptr;
  SceneAnimation *animR = nullptr, *animB = nullptr, *animG = nullptr, *animY = nullptr;
  SceneObject *RedG = nullptr, *BlueG = nullptr, *GreenG = nullptr, *YellowG = nullptr;
  SceneObject *White = nullptr, *Black = nullptr, *KuziraOp = nullptr, *KuziraWater = nullptr,
              *Soto = nullptr, *SotoWater = nullptr, *HarpD = nullptr, *LeftD = nullptr,
              *SotoWG = nullptr, *GenB = nullptr, *FishQ = nullptr, *FishQF = nullptr;
  // Notes of each colour played correctly in the current attempt.
  std::int32_t R = 0, B = 0, G = 0, Y = 0;

 private:
  struct StringRow {
    const char* name;
    const char* counterName;
    SceneAnimation* HerpQ::*animation;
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
