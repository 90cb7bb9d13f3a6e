#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/item.h"
#include "inventory/stem.h"

namespace sea {

enum class PickUp {
  Made,        // produced by a use; no pick-up operation
  Found,       // picked up in the world
  FoundFirst,  // one of the items found first: its pick-up also marks that a saved game exists
};

// One item of the inventory: its objects, flags and how it enters the bar, and its row of the
// deselection table.
struct CatalogueEntry {
  std::string_view stem;
  SceneObject* InventoryFields::*icon;
  // The pick-up mark left in the world (for the octopus, its emptied place, TKuraE) and its
  // field name; null for made items.
  SceneObject* InventoryFields::*mark;
  std::string_view markName;
  SceneObject* InventoryFields::*highlight;
  SceneObject* InventoryFields::*closeUp;
  bool Item::*obtained;
  bool InventoryFields::*selected;
  PickUp pickUp;
  bool locksHint;
  // Objects the pick-up shows before the standard ones.
  std::vector<SceneObject * InventoryFields::*> shownFirst;
  // Shown when the item is selected, before its highlight (the battery's control), or null.
  SceneObject* InventoryFields::*shownOnSelect;
  // Selecting the item deselects these.
  std::vector<Stem> deselects;
  // Inspecting it closes these close-ups; unset: the same items as `deselects`.
  std::optional<std::vector<Stem>> inspectCloses;
  // Inspecting it also hides the whale-balloon notices.
  bool hidesNotices;

  const std::vector<Stem>& closes() const { return inspectCloses ? *inspectCloses : deselects; }
};

}  // namespace sea
