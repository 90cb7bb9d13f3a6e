/*
 * Helpers that break a scene text in one place and look for the resulting diagnostic.
 */
#include "support/scene_edits.h"

#include <gtest/gtest.h>

#include "runtime/diagnostics.h"

namespace sea::test {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A missing part fails the test but returns the text unchanged, so the caller carries on.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

void PrintTo(const SceneFault& fault, std::ostream* os) {
  *os << fault.what;
}

bool reports(const Diagnostics& problems, const std::string& where, const std::string& what) {
  for (const auto& d : problems.list()) {
    // Both parts must match within one diagnostic, each as a substring.
    if (d.where.find(where) != std::string::npos && d.what.find(what) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace sea::test
