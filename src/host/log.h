#pragma once

#include <string_view>

namespace sea {

// The host's log. Game code writes fixed trace lines; nothing reads them back.
class Log {
 public:
  virtual ~Log() = default;
  virtual void info(std::string_view text) = 0;
  virtual void warning(std::string_view text) = 0;
};

}  // namespace sea
