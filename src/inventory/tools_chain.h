#pragma once

#include "parts/part_host.h"

namespace sea {

class Inventory;

// The tools, cannon, octopus and clock chain: the hammer, the sword and the rope cut, the
// turtle's six poses, the shell, the cannon shot, the octopus's ink and the bear, the
// screwdriver that opens the clock, and the water drop.
class ToolsChain : public ItemPart {
 public:
  ToolsChain(const PartContext& context, Inventory& inventory)
      : ItemPart(context), inventory(inventory) {}
  static void bind(PartBuilder<ToolsChain> b);

  void PushButtonTonOn();
  void PushButtonKenOn();
  void PushButtonKameOne();
  void PushButtonKameTwo();
  void PushButtonKameThree();
  void PushButtonKameFour();
  void PushButtonKameFive();
  void PushButtonKameSix();
  void PushButtonKaiOn();
  void PushButtonTaiOn();
  void PushButtonMatchFireOn();
  void PushButtonTakoSumi();
  void PushButtonTakoOn();
  void PushButtonKumaUp();
  void PushButtonKumaModo();
  void PushButtonDriverOn();
  void PushButtonSuiteki();

#define SEA_TOOLS_OBJECT(name) SceneObject* name = nullptr;
#include "inventory/tools_objects.def"

 private:
  // The rope cut, the shell, the cannon shot, the ink, the eye and the bear.
  void KRBl();
  void KRBOf();
  void SAta();
  void OSo();
  void OOti();
  void OBa();
  void KKa();
  // A tap shows the next pose of the turtle over the earlier ones.
  void turnTurtle(SceneObject* pose);
  void KaOp();
  void MFi();
  void TAt();
  void TSoO();
  void TSoT();
  void TSoTh();
  void YukT();
  void SuE();
  void ElF();
  void EAku();
  void KumNa();
  // The views the rope cut, the cannon shot and the eye end on: walls 4, 68 and 71.
  void DisplayWall2();
  void DisplayWall();
  void DisplayWall1();

  Inventory& inventory;
};

}  // namespace sea
