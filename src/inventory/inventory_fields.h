#pragma once

#include "host/forward.h"

namespace sea {

// The inventory's objects, assigned by the scene: for every item its slot icon (I), pick-up
// mark (found items only), selection highlight (S) and close-up (Dis).
struct InventoryFields {
#define SEA_FOUND_ITEM(stem, mark) \
  SceneObject *stem##I = nullptr, *mark = nullptr, *stem##S = nullptr, *stem##Dis = nullptr;
#define SEA_MADE_ITEM(stem) \
  SceneObject *stem##I = nullptr, *stem##S = nullptr, *stem##Dis = nullptr;
#include "inventory/items.def"

 protected:
  // Selected flags: never saved, false at scene start.
#define SEA_FOUND_ITEM(stem, mark) bool doesHave##stem##S = false;
#define SEA_MADE_ITEM(stem) bool doesHave##stem##S = false;
#include "inventory/items.def"
};

}  // namespace sea
