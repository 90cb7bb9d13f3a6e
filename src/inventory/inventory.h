#pragma once

#include <array>

#include "inventory/stem.h"
#include "parts/part_host.h"

namespace sea {

struct CatalogueEntry;

// The bar of items: for every item its slot icon (I), pick-up mark (found items only),
// selection highlight (S) and close-up (Dis), with its selected flag; the four operations every
// item has, and the slot rule of a use.
class Inventory : public ItemPart {
 public:
  explicit Inventory(const PartContext& context) : ItemPart(context) {}
  static void bind(PartBuilder<Inventory> b);

  bool isSelected(Stem stem) const;
  // A use takes the item out of the bar: icon, highlight and close-up hidden, selection cleared.
  void useUp(Stem stem);
  // A use makes a new item: it enters the bar unselected, its close-up open.
  void makeItem(Stem stem);
  // The controls that pick up the items `obtained` stands for are gone from the world: a
  // continue takes them away as the pick-up did.
  void removePickUps(bool Progress::*obtained);

#define SEA_FOUND_ITEM(stem, mark)                                                           \
  SceneObject *stem##I = nullptr, *mark = nullptr, *stem##S = nullptr, *stem##Dis = nullptr, \
              *stem##Get = nullptr;
#define SEA_MADE_ITEM(stem) \
  SceneObject *stem##I = nullptr, *stem##S = nullptr, *stem##Dis = nullptr;
#include "inventory/items.def"
  // Shown by some pick-ups besides the item's own objects: the pump's place in the well, the
  // sword's emptied case seen from two views; the control that takes the battery, shown when
  // the battery is selected.
  SceneObject *IdoKuuL = nullptr, *KenE = nullptr, *KenBackE = nullptr, *DenIreB = nullptr;
  // The whale-balloon notices of a press without the tape or the pump, closed by some
  // close-ups.
  SceneObject *KuziKaku = nullptr, *KuziGKaku = nullptr;

 private:
  // Selected flags: never saved, false at scene start.
#define SEA_FOUND_ITEM(stem, mark) bool doesHave##stem##S = false;
#define SEA_MADE_ITEM(stem) bool doesHave##stem##S = false;
#include "inventory/items.def"

  static const std::array<CatalogueEntry, kItemCount>& catalogue();
  static const CatalogueEntry& entry(Stem stem);
  void pickUp(const CatalogueEntry& item);
  void select(const CatalogueEntry& item);
  void inspect(const CatalogueEntry& item);
  void closeInspection(const CatalogueEntry& item);
};

}  // namespace sea
