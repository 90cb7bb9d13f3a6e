#pragma once

#include "parts/part_host.h"

namespace sea {

class Inventory;

// The battery put into the opened clock, and the ending it plays: 40 s from the battery to the
// way back.
class Ending : public ItemPart {
 public:
  Ending(const PartContext& context, Inventory& inventory)
      : ItemPart(context), inventory(inventory) {}
  static void bind(PartBuilder<Ending> b);

  void PushButtonDenOn();

#define SEA_ENDING_OBJECT(name) SceneObject* name = nullptr;
#include "flow/ending_objects.def"

 private:
  void TokeOp();
  void EIti();
  void ENi();
  void ESan();
  void EYon();
  void EGo();
  void ERoku();
  void ENana();
  void EWhi();
  void EBed();
  void EWOwa();
  void ESac();
  void ECon();
  void EBa();
  void BaOp();

  Inventory& inventory;
};

}  // namespace sea
