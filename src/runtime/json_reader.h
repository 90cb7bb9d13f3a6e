#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "host/color.h"
#include "runtime/diagnostics.h"
#include "runtime/json_numbers.h"
#include "runtime/strict_json.h"

namespace sea {

// Reads one JSON object of a scene file, reporting keys that are unknown, missing or of the
// wrong type at the place the object is named by.
class EntryReader {
 public:
  using json = nlohmann::json;

  EntryReader(const json& j, std::string where, Diagnostics& problems)
      : j_(j), where_(std::move(where)), problems_(problems) {
    if (!j_.is_object()) problems_.add(where_, "expected a JSON object");
  }
  ~EntryReader() {
    if (!j_.is_object()) return;
    for (const auto& [key, value] : j_.items()) {
      if (!seen_.count(key)) problems_.add(where_ + ": " + key, "unknown key");
    }
  }
  const std::string& where() const { return where_; }
  bool has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  const json* get(const std::string& key) {
    seen_.insert(key);
    if (!has(key)) return nullptr;
    return &j_.at(key);
  }
  void fail(const std::string& key, const std::string& what) {
    problems_.add(where_ + ": " + key, what);
  }

  template <class T>
  void read(const std::string& key, T& out, bool required = false) {
    const json* v = get(key);
    if (!v) {
      if (required) fail(key, "missing");
      return;
    }
    if (!fits<T>(*v)) {
      fail(key, std::string("expected ") + typeName<T>() + ", found " + excerpt(*v));
      return;
    }
    out = v->get<T>();
  }

  bool numbers(const std::string& key, std::vector<float>& out, std::size_t minCount,
               std::size_t exactCount = 0) {
    const json* v = get(key);
    if (!v) return false;
    bool ok = v->is_array() && v->size() >= minCount && (!exactCount || v->size() == exactCount);
    if (ok) {
      for (const auto& e : *v)
        ok = ok && isFloatNumber(e);
    }
    if (!ok) {
      fail(key, "expected " + std::string(exactCount ? std::to_string(exactCount) : "a list of") +
                    " numbers within float range, found " + excerpt(*v));
      return false;
    }
    out.clear();
    for (const auto& e : *v)
      out.push_back(e.get<float>());
    return true;
  }

  void color(const std::string& key, Color& out) {
    const json* v = get(key);
    if (!v) return;
    if (!parseColor(*v, out))
      fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + excerpt(*v));
  }

 private:
  template <class T>
  static bool fits(const json& v) {
    if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
    if constexpr (std::is_same_v<T, std::string>) return v.is_string();
    if constexpr (std::is_same_v<T, float>) return isFloatNumber(v);
    if constexpr (std::is_same_v<T, int>) return isInt32Number(v);
    return false;
  }
  template <class T>
  static const char* typeName() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    if constexpr (std::is_same_v<T, float>) return "a number within float range";
    if constexpr (std::is_same_v<T, int>) return "a 32-bit integer";
    return "?";
  }
  static bool parseColor(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      try {
        std::size_t used = 0;
        value[k] = static_cast<unsigned>(std::stoul(s.substr(1 + k * 2, 2), &used, 16));
        if (used != 2) return false;
      } catch (...) {
        return false;
      }
    }
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
  }

  const json& j_;
  std::string where_;
  Diagnostics& problems_;
  std::set<std::string> seen_;
};

}  // namespace sea
