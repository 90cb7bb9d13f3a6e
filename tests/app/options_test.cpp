/*
 * Checks how option texts and locale variables become settings of the app. The parsers return
 * nothing on success and an error message otherwise, writing the result into a variable the caller
 * passes in. The tests go through tables of inputs, adding the input to most checks so that a
 * failure names its row.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace sea {
namespace {

struct FillCase {
  const char* text;
  PrimaryFill primary;
  SecondaryFill secondary;
  ReviewFill review;
};

TEST(AdFillOption, EachPartSetsItsServiceAndAPartLeftOutKeepsItsValue) {
  // Parts may come in any order, and when one is given twice the last wins, as the final row
  // shows.
  const FillCase cases[] = {
      {"", PrimaryFill::None, SecondaryFill::None, ReviewFill::Ok},
      {"primary=loaded", PrimaryFill::Loaded, SecondaryFill::None, ReviewFill::Ok},
      {"secondary=ready,primary=showfail", PrimaryFill::ShowFails, SecondaryFill::Ready,
       ReviewFill::Ok},
      {"secondary=fail,review=fail", PrimaryFill::None, SecondaryFill::VideoFails,
       ReviewFill::Fails},
      {"primary=loaded,primary=none", PrimaryFill::None, SecondaryFill::None, ReviewFill::Ok},
  };
  for (const auto& c : cases) {
    AdFill fill = AdFill::none();
    EXPECT_EQ(parseAdFill(c.text, fill), std::nullopt) << c.text;
    EXPECT_EQ(fill.primary, c.primary) << c.text;
    EXPECT_EQ(fill.secondary, c.secondary) << c.text;
    EXPECT_EQ(fill.review, c.review) << c.text;
  }
}

TEST(LanguageOption, TheSystemLocaleDecidesWhenNoOptionDoes) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    Language language;
  };
  // The first variable that is set and not empty decides, in the order of the columns. With none
  // set, or with "C", the answer is Japanese; a language that is neither, such as French, gives
  // English.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::Japanese},
      {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, "C.UTF-8", Language::Japanese},
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
      {"fr_FR.UTF-8", "ja_JP.UTF-8", nullptr, Language::English},
      {"", "", "en_GB.UTF-8", Language::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(systemLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  Language chosen = Language::Japanese;
  EXPECT_EQ(parseLanguage("en", chosen), std::nullopt);
  EXPECT_EQ(chosen, Language::English);
  EXPECT_EQ(parseLanguage("english", chosen), "--lang: 'english' is not ja or en");
}

TEST(AdFillOption, AWrongPartIsNamedInTheError) {
  // A value belongs to its own service: "loaded" suits primary but not secondary. An empty part
  // between commas is an error, although a wholly empty text is accepted.
  for (const char* text : {"primary=maybe", "tertiary=ready", "primary", "primary=loaded,,",
                           "secondary=loaded", "review=ready"}) {
    AdFill fill;
    auto error = parseAdFill(text, fill);
    ASSERT_TRUE(error) << text;
    // Searching backwards from position 0 can match only at the start, so this tests the message's
    // prefix.
    EXPECT_EQ(error->rfind("--ads: '", 0), 0u) << *error;
  }
  AdFill fill;
  EXPECT_NE(parseAdFill("primary=loaded,secondary=sometimes", fill)->find("'secondary=sometimes'"),
            std::string::npos);
}

}  // namespace
}  // namespace sea
