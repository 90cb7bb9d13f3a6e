/*
 * Checks how PO text becomes a catalogue and how a language is chosen for it. Text goes through
 * Catalogue::parse, which yields either a catalogue or an error message; a Translation then looks
 * up a Japanese source text in that catalogue for one language. The last test covers the step
 * before that, turning a locale name or language code into a Language.
 */
#include "runtime/catalogue.h"

#include <gtest/gtest.h>

namespace sea {
namespace {

TEST(Catalogue, ReadsEntriesWithTheirEscapesAndLeavesFuzzyAndEmptyOnesUntranslated) {
  const char* po = R"(# A comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: title
msgid "閉じる"
msgstr "Close"

msgid "もとの\nクラゲの位置"
msgstr ""
"Where the\n"
"jellyfish \"were\"\\"

#, fuzzy
msgid "ヒント"
msgstr "Hint"

msgid "答え"
msgstr ""
)";
  std::string error;
  auto catalogue = Catalogue::parse(po, "en.po", error);
  ASSERT_TRUE(catalogue) << error;
  // Of the five entries, the header with its empty msgid, the fuzzy one and the empty one are not
  // counted, which leaves two.
  EXPECT_EQ(catalogue->size(), 2u);
  ASSERT_TRUE(catalogue->find("閉じる"));
  EXPECT_EQ(*catalogue->find("閉じる"), "Close");
  ASSERT_TRUE(catalogue->find("もとの\nクラゲの位置"));
  EXPECT_EQ(*catalogue->find("もとの\nクラゲの位置"), "Where the\njellyfish \"were\"\\");
  EXPECT_FALSE(catalogue->find("ヒント")) << "fuzzy";
  EXPECT_FALSE(catalogue->find("答え")) << "empty";

  Translation english(&*catalogue, Language::English), japanese(&*catalogue, Language::Japanese);
  EXPECT_EQ(english("閉じる"), "Close");
  EXPECT_EQ(english.languageOf("閉じる"), Language::English);
  EXPECT_EQ(english("答え"), "答え") << "falls back to Japanese";
  EXPECT_EQ(english.languageOf("答え"), Language::Japanese);
  // The Japanese text is itself the key, so it comes back as it is although the catalogue holds
  // "Close" for it.
  EXPECT_EQ(japanese("閉じる"), "閉じる");
}

TEST(Catalogue, RefusesWhatIsNotAPoFileNamingTheLine) {
  struct Case {
    const char* po;
    const char* error;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n",
       "en.po:3: the msgid is given twice"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "en.po:1: msgid without a msgstr"},
      {"msgid \"a\"\n", "en.po:1: msgid without a msgstr"},
      {"msgstr \"b\"\n", "en.po:1: msgstr without a msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "en.po:3: a second msgstr for one msgid"},
      {"msgid \"a\nmsgstr \"b\"\n", "en.po:1: a string without its closing quote"},
      {"msgid \"a\" x\nmsgstr \"b\"\n", "en.po:1: text after a closing quote"},
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", "en.po:1: unknown escape '\\q'"},
      {"\"loose\"\n", "en.po:1: a string outside any msgid or msgstr"},
      {"msgid a\nmsgstr \"b\"\n", "en.po:1: msgid needs a quoted string"},
      {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n",
       "en.po:1: 'msgctxt' is not used by this game's catalogues"},
      {"msgid \"a\"\nmsgid_plural \"as\"\n",
       "en.po:2: 'msgid_plural' is not used by this game's catalogues"},
      {"msgid \"a\"\nmsgtsr \"b\"\n",
       "en.po:2: expected msgid, msgstr, a string or a comment, "
       "found 'msgtsr'"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=EUC-JP\\n\"\n",
       "en.po:1: the catalogue must be in UTF-8 (charset=UTF-8)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalogue::parse(c.po, "en.po", error)) << c.po;
    EXPECT_EQ(error, c.error) << c.po;
  }
}

TEST(Catalogue, ALocaleChoosesJapaneseOnlyWhenItIsJapaneseOrSaysNothing) {
  struct Case {
    const char* locale;
    Language language;
  };
  // C, POSIX and an empty locale name no language and give Japanese, while German gives English.
  const Case cases[] = {
      {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese},
      {"C", Language::Japanese},           {"C.UTF-8", Language::Japanese},
      {"POSIX", Language::Japanese},       {"", Language::Japanese},
      {"en_GB.UTF-8", Language::English},  {"de_DE.UTF-8", Language::English},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
  EXPECT_EQ(languageOfCode("en"), Language::English);
  // Codes match by exact case, and an unknown one gives no language instead of a default.
  EXPECT_EQ(languageOfCode("EN"), std::nullopt);
}

}  // namespace
}  // namespace sea
