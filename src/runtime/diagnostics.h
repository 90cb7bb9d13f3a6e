#pragma once

#include <string>
#include <vector>

namespace sea {

// Problems found while loading a scene, each with where it is and what is wrong.
struct Diagnostic {
  std::string where;  // "title.json: object 'Title': calls[0]"
  std::string what;
};

class Diagnostics {
 public:
  void add(std::string where, std::string what) {
    list_.push_back({std::move(where), std::move(what)});
  }
  bool empty() const { return list_.empty(); }
  const std::vector<Diagnostic>& list() const { return list_; }
  std::string report() const {
    std::string out;
    for (const auto& d : list_)
      out += d.where + ": " + d.what + "\n";
    return out;
  }

 private:
  std::vector<Diagnostic> list_;
};

}  // namespace sea
