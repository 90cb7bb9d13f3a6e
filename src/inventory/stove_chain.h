#pragma once

#include "parts/part_host.h"

namespace sea {

class Inventory;

// The stove and kettle chain: three openers, the firewood and matches in the stove, the chanko
// pot for the wrestler (and his hungry reaction), the kettle filled, boiled and poured into the
// teapot, which makes the tea-stalk puzzle usable.
class StoveChain : public ItemPart {
 public:
  StoveChain(const PartContext& context, Inventory& inventory)
      : ItemPart(context), inventory(inventory) {}
  static void bind(PartBuilder<StoveChain> b);

  void PushButtonTapeOp();
  void PushButtonStoOp();
  void PushButtonKyuOp();
  void PushButtonMakiOn();
  void PushButtonMatchOn();
  void PushButtonNabeKan();
  void PushButtonHungry();
  void PushButtonNabeKOn();
  void PushButtonYakanOn();
  void PushButtonYakanWOn();
  void PushButtonYakanYOn();

#define SEA_STOVE_OBJECT(name) SceneObject* name = nullptr;
#include "inventory/stove_objects.def"

 private:
  // The hungry reaction, the pot of water, the kettle boiled and the tea made.
  void HunO();
  void NabeWa();
  void YakaBOp();
  void YYE();
  void YBEm();
  void OHa();
  void TQO();

  Inventory& inventory;
};

}  // namespace sea
