#include "app/options.h"

#include <charconv>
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

std::optional<std::string> parseAdFill(const std::string& text, AdFill& out) {
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    auto eq = part.find('=');
    std::string service = part.substr(0, eq);
    std::string fill = eq == std::string::npos ? "" : part.substr(eq + 1);
    bool known = (service == "primary" && choose(kPrimary, fill, out.primary)) ||
                 (service == "secondary" && choose(kSecondary, fill, out.secondary)) ||
                 (service == "review" && choose(kReview, fill, out.review));
    if (!known) {
      return "--ads: '" + part +
             "' is not primary=loaded|none|showfail, secondary=ready|none|fail or review=ok|fail";
    }
  }
  return std::nullopt;
}

Language systemLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) return languageOfLocale(value);
  }
  return Language::Japanese;
}

std::optional<std::string> parseLanguage(const std::string& text, Language& out) {
  auto chosen = languageOfCode(text);
  if (!chosen) return "--lang: '" + text + "' is not ja or en";
  out = *chosen;
  return std::nullopt;
}

std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  auto number = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 100 && v <= 16384;
  };
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), width) ||
      !number(std::string_view(text).substr(x + 1), height)) {
    return "--window: '" + text + "' is not WIDTHxHEIGHT with sides from 100 to 16384";
  }
  return std::nullopt;
}

}  // namespace sea
