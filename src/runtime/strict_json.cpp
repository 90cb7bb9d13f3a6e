#include "runtime/strict_json.h"

#include <utility>
#include <vector>

namespace sea {
namespace {

using nlohmann::json;

// Builds the value from the parser's events (the parser's own callback mode walks an array
// once per member, which is slow on long lists), noting where it stands for messages.
class StrictBuilder {
 public:
  StrictBuilder(std::string fileName, Diagnostics& problems)
      : fileName_(std::move(fileName)), problems_(problems) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(json::number_integer_t v) { return put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
  bool string(json::string_t& v) { return put(std::move(v)); }
  bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  // Makes the member's slot as the key is read: one look-up finds a key given twice too.
  bool key(json::string_t& key) {
    Level& level = levels_.back();
    auto [member, added] = level.value->get_ptr<json::object_t*>()->try_emplace(std::move(key));
    if (!added) {
      problems_.add(where(levels_.size() - 1), "duplicate key '" + member->first + "'");
      duplicates_ = true;
    }
    level.key = &member->first;
    level.slot = &member->second;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    problems_.add(e.id / 100 == 1 ? fileName_ : where(levels_.size()),
                  std::string("not valid JSON: ") + e.what());
    return false;
  }

  // The value, when every event was sound.
  std::optional<json> take() {
    if (duplicates_) return std::nullopt;
    return std::move(root_);
  }

 private:
  // An open array or object, and the member of it being read: its key and its slot.
  struct Level {
    json* value;
    const std::string* key = nullptr;
    json* slot = nullptr;
  };

  // Places a value where the parser stands; its address stays valid while it is open, since
  // nothing is added to its parent before it closes.
  json* place(json value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Level& level = levels_.back();
    if (level.value->is_object()) {
      *level.slot = std::move(value);
      return level.slot;
    }
    level.value->push_back(std::move(value));
    return &level.value->back();
  }
  bool put(json value) {
    place(std::move(value));
    return true;
  }
  bool open(json container) {
    if (levels_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      problems_.add(where(levels_.size()),
                    "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      return false;
    }
    json* value = place(std::move(container));
    levels_.push_back({value});
    return true;
  }
  bool close() {
    levels_.pop_back();
    return true;
  }
  // "file: objects[3].rect" for the first `depth` levels: in each, the member being read.
  std::string where(std::size_t depth) const {
    std::string path;
    for (std::size_t k = 0; k < depth; ++k) {
      const Level& level = levels_[k];
      if (level.value->is_object()) {
        path += (path.empty() ? "" : ".") + (level.key ? *level.key : std::string());
      } else {
        // Below the innermost level the member read is the last one placed.
        std::size_t index = level.value->size();
        if (k + 1 < levels_.size() && index > 0) --index;
        path += "[" + std::to_string(index) + "]";
      }
    }
    return path.empty() ? fileName_ : fileName_ + ": " + path;
  }

  std::string fileName_;
  Diagnostics& problems_;
  json root_;
  std::vector<Level> levels_;
  bool duplicates_ = false;
};

}  // namespace

std::optional<json> parseStrictJson(const std::string& text, const std::string& fileName,
                                    Diagnostics& problems) {
  StrictBuilder builder(fileName, problems);
  if (!json::sax_parse(text, &builder)) return std::nullopt;
  return builder.take();
}

std::string excerpt(const json& value) {
  constexpr std::size_t kLongest = 80;
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() <= kLongest) return text;
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;  // not inside a UTF-8 sequence
  return text.substr(0, cut) + "...";
}

}  // namespace sea
