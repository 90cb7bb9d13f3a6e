#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sea {

// Problems found while loading a scene, each with where it is and what is wrong.
struct Diagnostic {
  std::string where;  // "title.json: object 'Title': calls[0]"
  std::string what;
};

// How a place inside the use of a template is named: the use, then this mark and the template
// ("panels.json: object #3 (template 'lamp' in panels.json): object 'Lamp1'").
inline constexpr std::string_view kInTemplateMark = " (template '";

// The problems of one scene. A use of a template repeats its body, and with it any problem in
// it: of one kind of problem (its message) only the first is kept per use. At most kMostKept
// problems are kept, enough for a screen; the report counts the rest.
class Diagnostics {
 public:
  static constexpr std::size_t kMostKept = 20;

  void add(std::string where, std::string what) {
    ++added_;
    if (const auto mark = where.find(kInTemplateMark); mark != std::string::npos) {
      if (!seenInUses_.insert(where.substr(0, mark) + '\n' + what).second) return;
    }
    if (list_.size() == kMostKept) {
      ++notKept_;
      return;
    }
    list_.push_back({std::move(where), std::move(what)});
  }
  bool empty() const { return added_ == 0; }
  // Every problem reported so far, those left out of the list included.
  std::size_t added() const { return added_; }
  const std::vector<Diagnostic>& list() const { return list_; }
  std::string report() const {
    std::string out;
    for (const auto& d : list_)
      out += d.where + ": " + d.what + "\n";
    if (notKept_ > 0) {
      out += "... and " + std::to_string(notKept_) + " more problem" + (notKept_ == 1 ? "" : "s") +
             "\n";
    }
    return out;
  }

 private:
  std::vector<Diagnostic> list_;
  std::set<std::string> seenInUses_;
  std::size_t added_ = 0, notKept_ = 0;
};

}  // namespace sea
