/*
 * Runs the item bar from a table instead of one function per item. bind walks the catalogue and
 * registers each item's objects and buttons under names built from its stem, and each button calls
 * a shared operation with that item's entry. The operations reach objects and flags through the
 * member pointers in the entry. Obtained flags live in progress, selected flags in Inventory
 * itself, and other chains, such as ShipChain, test isSelected before calling useUp.
 */
#include "inventory/inventory.h"

#include <string>

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/item_catalogue.h"

namespace sea {

void Inventory::bind(PartBuilder<Inventory> b) {
  for (const CatalogueEntry& item : catalogue()) {
    const std::string stem(item.stem);
    b.object(stem + "I", item.icon);
    if (item.mark) b.object(std::string(item.markName), item.mark);
    b.object(stem + "S", item.highlight);
    b.object(stem + "Dis", item.closeUp);
    b.boolean("doesHave" + stem + "S", item.selected);
    if (item.pickUpControl) b.object(stem + "Get", item.pickUpControl);
    if (item.pickUp != PickUp::Made) {
      // The lambda holds a reference, not a copy; it stays valid because catalogue() returns a
      // static array that is never rebuilt.
      b.opAt("PushButton" + stem + "Get", [&item](Inventory& self) { self.pickUp(item); });
    }
    b.opAt("PushButton" + stem + "S", [&item](Inventory& self) { self.select(item); });
    b.opAt("PushButton" + stem + "Dis", [&item](Inventory& self) { self.inspect(item); });
    b.opAt("PushButton" + stem + "DisF", [&item](Inventory& self) { self.closeInspection(item); });
  }
  b.object("IdoKuuL", &Inventory::IdoKuuL)
      .object("KenE", &Inventory::KenE)
      .object("KenBackE", &Inventory::KenBackE)
      .object("DenIreB", &Inventory::DenIreB)
      .object("KuziKaku", &Inventory::KuziKaku)
      .object("KuziGKaku", &Inventory::KuziGKaku);
}

bool Inventory::isSelected(Stem stem) const {
  return this->*entry(stem).selected;
}

// Needs a found item: mark and pickUpControl are null member pointers for made ones, so bind
// registers no Get button for those.
void Inventory::pickUp(const CatalogueEntry& item) {
  if (progress.*item.obtained) return;
  if (item.locksHint) hintLock.lock();
  for (auto shown : item.shownFirst)
    (this->*shown)->show();
  (this->*item.icon)->show();
  (this->*item.mark)->show();
  (this->*item.closeUp)->show();
  (this->*item.pickUpControl)->hide();
  progress.*item.obtained = true;
  play(Sound::Take);
  save(item.obtained);
  if (item.pickUp == PickUp::FoundFirst) save(&Progress::doesHaveConSta);
}

void Inventory::select(const CatalogueEntry& item) {
  if (!(progress.*item.obtained) || this->*item.selected) return;
  if (item.shownOnSelect) (this->*item.shownOnSelect)->show();
  (this->*item.highlight)->show();
  this->*item.selected = true;
  // Only the listed items are cleared, so two can be selected together: Tako's row names Driver
  // and Den, which leaves a selected Match as it was.
  for (Stem other : item.deselects) {
    const CatalogueEntry& o = entry(other);
    (this->*o.highlight)->hide();
    this->*o.selected = false;
  }
  play(Sound::Select);
}

void Inventory::inspect(const CatalogueEntry& item) {
  (this->*item.closeUp)->show();
  for (Stem other : item.closes())
    (this->*entry(other).closeUp)->hide();
  if (item.hidesNotices) {
    KuziKaku->hide();
    KuziGKaku->hide();
  }
  play(Sound::Inspect);
}

void Inventory::closeInspection(const CatalogueEntry& item) {
  (this->*item.closeUp)->hide();
  play(Sound::Close);
}

// The obtained flag stays true, so pickUp still refuses the item after it is spent.
void Inventory::useUp(Stem stem) {
  const CatalogueEntry& item = entry(stem);
  (this->*item.icon)->hide();
  (this->*item.highlight)->hide();
  (this->*item.closeUp)->hide();
  this->*item.selected = false;
}

void Inventory::removePickUps(bool Progress::*obtained) {
  for (const CatalogueEntry& item : catalogue()) {
    if (item.obtained == obtained && item.pickUpControl) (this->*item.pickUpControl)->hide();
  }
}

void Inventory::makeItem(Stem stem) {
  const CatalogueEntry& item = entry(stem);
  (this->*item.icon)->show();
  (this->*item.closeUp)->show();
  progress.*item.obtained = true;
  play(Sound::Take);
}

}  // namespace sea
