#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "runtime/diagnostics.h"

namespace sea {

// How deeply arrays and objects may nest in a scene file. The shipped scene needs 6 levels;
// the bound keeps every recursive walk of a value (copy, compare, dump) shallow.
constexpr int kMaxJsonDepth = 64;

// Parses `text` as one JSON value, stricter than JSON itself: no key twice in one object, no
// nesting deeper than kMaxJsonDepth, no number beyond double range. Each problem goes to
// `problems` under `fileName` and the path of the value ("objects[3].rect"); the value is
// returned only when there was none.
std::optional<nlohmann::json> parseStrictJson(const std::string& text, const std::string& fileName,
                                              Diagnostics& problems);

// A value as a message quotes it: its JSON text, cut short when long.
std::string excerpt(const nlohmann::json& value);

}  // namespace sea
