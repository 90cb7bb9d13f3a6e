#pragma once

#include <span>
#include <string_view>

#include "host/forward.h"

namespace sea {

// The objects of the world that item uses and puzzles change, assigned by the scene.
struct WorldFields {
#define SEA_WORLD_OBJECT(name) SceneObject* name = nullptr;
#include "inventory/world_objects.def"
};

struct WorldObject {
  std::string_view name;
  SceneObject* WorldFields::*field;
};

// Every world object by its field name, for the binding table.
extern const std::span<const WorldObject> kWorldObjects;

}  // namespace sea
