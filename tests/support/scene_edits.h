#pragma once

#include <ostream>
#include <string>

namespace sea {
class Diagnostics;
}  // namespace sea

namespace sea::test {

// What the loader's tests share: a scene text with one part replaced, cases that break a scene
// that loads, and the look for the problem such a case must report.

// `text` with the first `from` replaced by `to`; a failure when `from` is not in it.
std::string replaced(std::string text, const std::string& from, const std::string& to);

// A scene broken by replacing `from` with `to`, and the problem it makes: where the problem
// is and what it says.
struct SceneFault {
  const char* what;
  std::string from, to;
  std::string where, message;
};

void PrintTo(const SceneFault& fault, std::ostream* os);

// Whether one diagnostic names `where` and says `what`.
bool reports(const Diagnostics& problems, const std::string& where, const std::string& what);

}  // namespace sea::test
