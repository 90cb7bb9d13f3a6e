#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace sea {

// Whether a JSON value is a number that a float holds without becoming infinite.
inline bool isFloatNumber(const nlohmann::json& v) {
  return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Whether a JSON value is an integer that an int32 holds exactly.
inline bool isInt32Number(const nlohmann::json& v) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t{Limits::max()};
  if (!v.is_number_integer()) return false;
  const auto n = v.get<std::int64_t>();
  return n >= Limits::min() && n <= Limits::max();
}

}  // namespace sea
