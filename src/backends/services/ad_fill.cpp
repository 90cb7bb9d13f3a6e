/*
 * Turns a text such as "primary=none,review=fail" into the outcomes the simulated ad networks and
 * review flow are to give. Small tables pair each accepted word with its value, and one template
 * searches them. The parser picks the table by the name before the equals sign and stops at the
 * first part it does not know.
 */
#include "backends/services/ad_fill.h"

#include <sstream>

namespace sea {
namespace {

template <class Fill>
struct Choice {
  const char* name;
  Fill fill;
};

const Choice<PrimaryFill> kPrimary[] = {{"loaded", PrimaryFill::Loaded},
                                        {"none", PrimaryFill::None},
                                        {"showfail", PrimaryFill::ShowFails}};
const Choice<SecondaryFill> kSecondary[] = {{"ready", SecondaryFill::Ready},
                                            {"none", SecondaryFill::None},
                                            {"fail", SecondaryFill::VideoFails}};
const Choice<ReviewFill> kReview[] = {{"ok", ReviewFill::Ok}, {"fail", ReviewFill::Fails}};

// `out` changes only on a match, so an unknown word leaves the value it had.
template <class Fill, std::size_t N>
bool choose(const Choice<Fill> (&choices)[N], const std::string& name, Fill& out) {
  for (const auto& c : choices) {
    if (name == c.name) {
      out = c.fill;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> parseAdFill(const std::string& text, AdFill& out,
                                       const std::string& source) {
  std::istringstream parts(text);
  std::string part;
  // Parts take effect as they are read: a later part for the same service wins, and those before a
  // bad one stay applied.
  while (std::getline(parts, part, ',')) {
    auto eq = part.find('=');
    std::string service = part.substr(0, eq);
    std::string fill = eq == std::string::npos ? "" : part.substr(eq + 1);
    bool known = (service == "primary" && choose(kPrimary, fill, out.primary)) ||
                 (service == "secondary" && choose(kSecondary, fill, out.secondary)) ||
                 (service == "review" && choose(kReview, fill, out.review));
    if (!known) {
      return source + ": '" + part +
             "' is not primary=loaded|none|showfail, secondary=ready|none|fail or review=ok|fail";
    }
  }
  return std::nullopt;
}

}  // namespace sea
