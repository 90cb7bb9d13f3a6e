#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/diagnostics.h"

namespace sea {

// Where a value of a scene file stands, as messages name it ("walls/left.json: object 'Wall08':
// draw[1]"). A location is a chain of parts, each naming its parent, kept on the stack while
// the value is read; its text is made only when a problem is reported. A part holds views of
// the texts it names, and its parent by address: both must outlive it.
class Location {
 public:
  // A location given whole: "inventory.json: object 'TapeS'".
  explicit Location(std::string_view text) : text_(text) {}

  // "where: key"
  Location member(std::string_view key) const { return {this, Part::Member, key, {}, 0}; }
  // "where[index]"
  Location item(std::size_t index) const { return {this, Part::Item, {}, {}, index}; }
  // "where (template 'name' in file)": inside the use of a template.
  Location inTemplate(std::string_view name, std::string_view file) const {
    return {this, Part::Template, name, file, 0};
  }

  std::string text() const {
    std::string out;
    append(out);
    return out;
  }
  // The text of member(key), for a problem of one key.
  std::string text(std::string_view key) const {
    std::string out = text();
    out += ": ";
    out += key;
    return out;
  }

 private:
  enum class Part { Whole, Member, Item, Template };

  Location(const Location* parent, Part part, std::string_view text, std::string_view file,
           std::size_t index)
      : parent_(parent), part_(part), text_(text), file_(file), index_(index) {}

  void append(std::string& out) const {
    if (parent_) parent_->append(out);
    switch (part_) {
      case Part::Whole:
        out += text_;
        break;
      case Part::Member:
        out += ": ";
        out += text_;
        break;
      case Part::Item:
        out += '[';
        out += std::to_string(index_);
        out += ']';
        break;
      case Part::Template:
        out += kInTemplateMark;
        out += text_;
        out += "' in ";
        out += file_;
        out += ')';
        break;
    }
  }

  const Location* parent_ = nullptr;
  Part part_ = Part::Whole;
  std::string_view text_, file_;
  std::size_t index_ = 0;
};

}  // namespace sea
