#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "inventory/inventory.h"
#include "inventory/stem.h"
#include "parts/progress.h"

namespace sea {

enum class PickUp {
  Made,        // produced by a use; no pick-up operation
  Found,       // picked up in the world
  FoundFirst,  // one of the items found first: its pick-up also marks that a saved game exists
};

// What every item has, named from its stem (inventory/items.def): its objects and flags.
struct ItemObjects {
  std::string_view stem;
  SceneObject* Inventory::*icon;
  // The pick-up mark left in the world and its field name; null for made items.
  SceneObject* Inventory::*mark;
  std::string_view markName;
  SceneObject* Inventory::*highlight;
  SceneObject* Inventory::*closeUp;
  // The control that picks the item up (<stem>Get); null for made items.
  SceneObject* Inventory::*pickUpControl;
  bool Progress::*obtained;
  bool Inventory::*selected;
};

// How an item enters the bar and what it does to the other items.
struct ItemRules {
  Stem item;
  PickUp pickUp;
  bool locksHint;
  // Objects the pick-up shows before the standard ones.
  std::vector<SceneObject * Inventory::*> shownFirst;
  // Shown when the item is selected, before its highlight (the battery's control), or null.
  SceneObject* Inventory::*shownOnSelect;
  // Selecting the item deselects these.
  std::vector<Stem> deselects;
  // Inspecting it closes these close-ups; unset: the same items as `deselects`.
  std::optional<std::vector<Stem>> inspectCloses;
  // Inspecting it also hides the whale-balloon notices.
  bool hidesNotices;

  const std::vector<Stem>& closes() const { return inspectCloses ? *inspectCloses : deselects; }
};

// One item of the inventory: its objects and flags, and its row of the deselection table.
struct CatalogueEntry : ItemObjects, ItemRules {};

}  // namespace sea
