#pragma once

#include <string_view>

namespace sea {

// The audio mixer with exposed parameters ("BGMVol": music volume in decibels).
class VolumeMixer {
 public:
  virtual ~VolumeMixer() = default;
  virtual void setFloat(std::string_view parameter, float value) = 0;
  virtual float getFloat(std::string_view parameter) const = 0;
};

}  // namespace sea
