#pragma once

#include "parts/part_host.h"

namespace sea {

class Inventory;

// The whale balloon, jellyfish switch and dart chain: the balloon patched and inflated (with the
// notices for a press without the tape or the pump), the hermit crab brought down from the
// cloud, the jellyfish's position panel and switch, the dart at the blue balloon.
class BalloonChain : public ItemPart {
 public:
  BalloonChain(const PartContext& context, Inventory& inventory)
      : ItemPart(context), inventory(inventory) {}
  static void bind(PartBuilder<BalloonChain> b);

  void PushButtonKuziraTape();
  void PushButtonKuziKakuF();
  void PushButtonKuziraKuu();
  void PushButtonKuziGKakuF();
  void PushButtonKuziHOn();
  void PushButtonKuraIti();
  void PushButtonKuraItiF();
  void PushButtonKuraSwitch();
  void PushButtonDatuOn();

#define SEA_BALLOON_OBJECT(name) SceneObject* name = nullptr;
#include "inventory/balloon_objects.def"

 private:
  // The pump's inflation, the hermit crab's rescue, the jellyfish's move and the balloon's pop.
  void KIre();
  void KOwa();
  void YKu();
  void MMaru();
  void MBl();
  void MKi();
  void KuModo();
  void KuraS();
  void KuraMo();
  void KuraBl();
  void SwiMo();
  void SwiOwa();
  void Pan();

  Inventory& inventory;
};

}  // namespace sea
