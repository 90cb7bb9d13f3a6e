#pragma once

#include "parts/part_host.h"

namespace sea {

class Inventory;

// The ship, fish and fishing chain: the ladder, the paint, the toy rod and fish, the anglerfish,
// the view of the hermit crabs, the desk of nested fish (PushButtonYellowFish, PushButtonRedFish,
// PushButtonGFish, PushButtonPFish and PushButtonDeskEmp, bound from its table), and the harp's
// melody played on the ship.
class ShipChain : public ItemPart {
 public:
  ShipChain(const PartContext& context, Inventory& inventory)
      : ItemPart(context), inventory(inventory) {}
  static void bind(PartBuilder<ShipChain> b);

  void PushButtonHasiOn();
  void PushButtonPenkiOn();
  void PushButtonTuriOn();
  void PushButtonTuriFOn();
  void PushButtonAnkoOn();
  void PushButtonYadoA();
  void PushButtonYadoAF();
  void PushButtonBlueFish();
  // The harp's melody was played (called by the harp puzzle through Item::HarpOn).
  void HarpOn();

#define SEA_SHIP_OBJECT(name) SceneObject* name = nullptr;
#include "inventory/ship_objects.def"

 private:
  // The toy fish caught, the anglerfish snapping and caught.
  void FGe();
  void GaM();
  void AnGe();
  // The next fish of the desk comes out of the one in front and covers it.
  void bringOutFish(SceneObject* ShipChain::*fish);

  Inventory& inventory;
};

}  // namespace sea
