/*
 * Expands the shared object list into name-and-member rows, so the binding table covers the same
 * objects that WorldFields declares.
 */
#include "inventory/world_fields.h"

namespace sea {

namespace {

const WorldObject kRows[] = {
#define SEA_WORLD_OBJECT(name) {#name, &WorldFields::name},
#include "inventory/world_objects.def"
};

}  // namespace

const std::span<const WorldObject> kWorldObjects = kRows;

}  // namespace sea
