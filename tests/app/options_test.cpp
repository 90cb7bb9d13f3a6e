/*
 * Checks how the text of the --ads option is turned into an AdFill: which parts change which
 * service, and how a wrong part is reported. parseAdFill writes into the fill it is given and
 * returns an error text, or nothing when the text was good.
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
  // ReviewFill::Ok in most rows is simply what AdFill::none() starts with. When a service is named
  // twice the later part wins, so "primary=loaded,primary=none" ends at None.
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

TEST(AdFillOption, AWrongPartIsNamedInTheError) {
  // Each service has its own words: "loaded" belongs to primary and "ready" to secondary. An empty
  // text is accepted, but an empty part after a comma is not.
  for (const char* text : {"primary=maybe", "tertiary=ready", "primary", "primary=loaded,,",
                           "secondary=loaded", "review=ready"}) {
    AdFill fill;
    auto error = parseAdFill(text, fill);
    ASSERT_TRUE(error) << text;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(error->rfind("--ads: '", 0), 0u) << *error;
  }
  AdFill fill;
  EXPECT_NE(parseAdFill("primary=loaded,secondary=sometimes", fill)->find("'secondary=sometimes'"),
            std::string::npos);
}

}  // namespace
}  // namespace sea
