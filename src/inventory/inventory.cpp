/*
 * Runs the inventory bar from the item catalogue: one set of generic steps serves the items, and
 * each step reaches an item's objects and flags through the member pointers in its catalogue
 * entry. Binding ties scene names to those steps; the presses then pick up, select and inspect,
 * while the puzzle code calls useUp and makeItem to swap items.
 */
#include <string>

#include "host/class_builder.h"
#include "host/scene_object.h"
#include "inventory/item_catalogue.h"

namespace sea {

// For the stem "Tape" this binds TapeI, TapeS, TapeDis, doesHaveTapeS and operations such as
// PushButtonTapeGet.
void Item::bindInventory(ClassBuilder<Item>& b) {
  for (const CatalogueEntry& item : catalogue()) {
    const std::string stem(item.stem);
    b.object(stem + "I", item.icon);
    if (item.mark) b.object(std::string(item.markName), item.mark);
    b.object(stem + "S", item.highlight);
    b.object(stem + "Dis", item.closeUp);
    b.boolean("doesHave" + stem + "S", item.selected);
    // Made items have a null mark, which pickUp would dereference, so they get no Get operation.
    if (item.pickUp != PickUp::Made) {
      // Capturing by reference is sound because the entries live in a static table that outlasts
      // the loop.
      b.opAt("PushButton" + stem + "Get", [&item](Item& self) { self.pickUp(item); });
    }
    b.opAt("PushButton" + stem + "S", [&item](Item& self) { self.select(item); });
    b.opAt("PushButton" + stem + "Dis", [&item](Item& self) { self.inspect(item); });
    b.opAt("PushButton" + stem + "DisF", [&item](Item& self) { self.closeInspection(item); });
  }
  for (const WorldObject& o : kWorldObjects)
    b.object(std::string(o.name), o.field);
}

void Item::pickUp(const CatalogueEntry& item) {
  // The flag outlives the item's use, so a spent item cannot be picked up again.
  if (this->*item.obtained) return;
  if (item.locksHint) i = 0;
  for (auto shown : item.shownFirst)
    (this->*shown)->show();
  (this->*item.icon)->show();
  (this->*item.mark)->show();
  (this->*item.closeUp)->show();
  this->*item.obtained = true;
  play(se[0]);
  saveFlag(item.obtained);
  if (item.pickUp == PickUp::FoundFirst) saveFlag(&Item::doesHaveConSta);
}

void Item::select(const CatalogueEntry& item) {
  // Pressing a selected item again changes nothing and plays no sound; it does not deselect.
  if (!(this->*item.obtained) || this->*item.selected) return;
  if (item.shownOnSelect) (this->*item.shownOnSelect)->show();
  (this->*item.highlight)->show();
  this->*item.selected = true;
  // Runs after the item's own flag is set, so an item must not appear in its own list.
  for (Stem other : item.deselects) {
    const CatalogueEntry& o = entry(other);
    (this->*o.highlight)->hide();
    this->*o.selected = false;
  }
  play(se[1]);
}

void Item::inspect(const CatalogueEntry& item) {
  (this->*item.closeUp)->show();
  for (Stem other : item.closes())
    (this->*entry(other).closeUp)->hide();
  // The tape and pump presses open these notices when their item is not selected.
  if (item.hidesNotices) {
    KuziKaku->hide();
    KuziGKaku->hide();
  }
  play(se[2]);
}

void Item::closeInspection(const CatalogueEntry& item) {
  (this->*item.closeUp)->hide();
  play(se[3]);
}

// Leaves the obtained flag set and saves nothing.
void Item::useUp(Stem stem) {
  const CatalogueEntry& item = entry(stem);
  (this->*item.icon)->hide();
  (this->*item.highlight)->hide();
  (this->*item.closeUp)->hide();
  this->*item.selected = false;
}

// Saving is left to the caller, which may do it earlier: the pump press saves KuziH 3.0 s before
// this runs.
void Item::makeItem(Stem stem) {
  const CatalogueEntry& item = entry(stem);
  (this->*item.icon)->show();
  (this->*item.closeUp)->show();
  this->*item.obtained = true;
  play(se[0]);
}

}  // namespace sea
