/*
 * Reads the fields of one JSON object into typed variables and reports what does not fit. A caller
 * makes a reader, asks for each key it knows and lets the reader go out of scope; get() marks each
 * value it finds as seen, and the destructor reports the rest. An absent or unfit value leaves the
 * output variable as it was, so defaults set beforehand stand. The reader keeps pointers into the
 * JSON, which must outlive it unchanged.
 */
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/color.h"
#include "runtime/diagnostics.h"
#include "runtime/json_numbers.h"
#include "runtime/scene_location.h"
#include "runtime/strict_json.h"

namespace sea {

// Reads one JSON object of a scene file, reporting keys that are unknown, missing or of the
// wrong type at the place the object is named by. Each key is looked up once; the texts of
// messages are made only for the problems found.
class EntryReader {
 public:
  using json = nlohmann::json;

  EntryReader(const json& j, Location where, Diagnostics& problems)
      : object_(j.get_ptr<const json::object_t*>()), where_(where), problems_(problems) {
    if (!object_) problems_.add(where_.text(), "expected a JSON object");
  }
  ~EntryReader() {
    // Seen values are distinct and all belong to this object, so equal counts mean that every key
    // was asked for.
    if (!object_ || seen_.size() == object_->size()) return;
    for (const auto& [key, value] : *object_) {
      if (!seen_.contains(&value)) problems_.add(where_.text(key), "unknown key");
    }
  }
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  const Location& where() const { return where_; }
  // Does not mark the key as seen: one that is tested here but never fetched is still reported as
  // unknown.
  bool has(std::string_view key) const { return object_ && object_->find(key) != object_->end(); }
  const json* get(std::string_view key) {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) return nullptr;
    seen_.insert(&it->second);
    return &it->second;
  }
  void fail(std::string_view key, const std::string& what) {
    problems_.add(where_.text(key), what);
  }

  template <class T>
  void read(std::string_view key, T& out, bool required = false) {
    const json* v = get(key);
    // A key whose value is JSON null is present, so it fails the type test below instead of
    // counting as missing.
    if (!v) {
      if (required) fail(key, "missing");
      return;
    }
    if (!fits<T>(*v)) {
      fail(key, std::string("expected ") + typeName<T>() + ", found " + excerpt(*v));
      return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
      out = v->get_ref<const std::string&>();
    } else {
      out = v->get<T>();
    }
  }

  bool numbers(std::string_view key, std::vector<float>& out, std::size_t minCount,
               std::size_t exactCount = 0) {
    const json* v = get(key);
    // An absent list is not a problem here; the caller learns of it from the false result.
    if (!v) return false;
    const auto* list = v->get_ptr<const json::array_t*>();
    // An `exactCount` of 0 sets no exact length, leaving just the minimum.
    bool ok = list && list->size() >= minCount && (!exactCount || list->size() == exactCount);
    if (ok) ok = std::all_of(list->begin(), list->end(), isFloatNumber);
    if (!ok) {
      fail(key, "expected " + std::string(exactCount ? std::to_string(exactCount) : "a list of") +
                    " numbers within float range, found " + excerpt(*v));
      return false;
    }
    out.resize(list->size());
    for (std::size_t k = 0; k < list->size(); ++k)
      out[k] = (*list)[k].get<float>();
    return true;
  }

  void color(std::string_view key, Color& out) {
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
  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // One channel "ff" of a colour: two hex digits, or what std::stoul reads as two characters
  // of base 16 (a sign or a space before one digit), as colours have always been read.
  static bool parseChannel(const std::string& s, std::size_t at, unsigned& value) {
    // Reads two characters from `at`; parseColor's length check ensures that both exist.
    const int high = hexDigit(s[at]), low = hexDigit(s[at + 1]);
    if (high >= 0 && low >= 0) {
      value = static_cast<unsigned>(high * 16 + low);
      return true;
    }
    try {
      std::size_t used = 0;
      value = static_cast<unsigned>(std::stoul(s.substr(at, 2), &used, 16));
      // Both characters must be used: "+a" gives 10, while "1g" stops after one and is refused.
      // Text with no digit at all makes stoul throw.
      return used == 2;
    } catch (...) {
      return false;
    }
  }
  static bool parseColor(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so a colour without its fourth channel is opaque.
    unsigned value[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four: "#ff8000" becomes 255, 128, 0 and the
    // default 255.
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
      if (!parseChannel(s, 1 + k * 2, value[k])) return false;
    }
    // Written only once every channel has parsed, so a bad colour never leaves `out` half changed.
    out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
    return true;
  }

  // The values of the object that were asked for, each once.
  class Seen {
   public:
    void insert(const json* value) {
      // A value counted twice would throw off the destructor's comparison: reading one key of two
      // twice would hide that the other is unknown.
      if (contains(value)) return;
      if (count_ < kInline) {
        inline_[count_++] = value;
      } else {
        more_.push_back(value);
      }
    }
    bool contains(const json* value) const {
      return std::find(inline_, inline_ + count_, value) != inline_ + count_ ||
             std::find(more_.begin(), more_.end(), value) != more_.end();
    }
    std::size_t size() const { return count_ + more_.size(); }

   private:
    // The first 16 values need no allocation; later ones go to `more_`. Only the first `count_`
    // slots of `inline_` are set, so no search may go past them.
    static constexpr std::size_t kInline = 16;
    const json* inline_[kInline];
    std::size_t count_ = 0;
    std::vector<const json*> more_;
  };

  const json::object_t* object_;
  Location where_;
  Diagnostics& problems_;
  Seen seen_;
};

}  // namespace sea
