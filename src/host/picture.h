#pragma once

#include <string>

namespace sea {

// A named image of the scene (a draw list). Objects show one; controllers swap them.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual const std::string& name() const = 0;
};

}  // namespace sea
