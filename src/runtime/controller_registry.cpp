/*
 * Indexes controller classes by name; if two share a name the first one stays, because emplace
 * leaves an existing entry alone.
 */
#include "runtime/controller_registry.h"

namespace sea {

ControllerRegistry::ControllerRegistry(std::vector<ControllerClass> classes) {
  for (auto& c : classes) {
    // The name is copied out first, since c itself is moved into the same entry.
    std::string name = c.name;
    classes_.emplace(std::move(name), std::move(c));
  }
}

const ControllerClass* ControllerRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace sea
