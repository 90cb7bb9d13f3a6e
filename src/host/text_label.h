#pragma once

#include <string>

namespace sea {

// An on-screen text whose whole content can be replaced.
class TextLabel {
 public:
  virtual ~TextLabel() = default;
  virtual const std::string& text() const = 0;
  virtual void setText(std::string text) = 0;
};

}  // namespace sea
