#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/controller_class.h"

namespace sea {

// Controller types by name: the table the scene loader looks types up in.
class ControllerRegistry {
 public:
  explicit ControllerRegistry(std::vector<ControllerClass> classes);
  const ControllerClass* find(std::string_view name) const;

 private:
  std::map<std::string, ControllerClass, std::less<>> classes_;
};

}  // namespace sea
