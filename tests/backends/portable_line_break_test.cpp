#include <gtest/gtest.h>

#include "backends/portable/line_break.h"
#include "backends/portable/utf8.h"

namespace sea {
namespace {

// Every character is one unit wide.
float units(std::string_view text) {
  return static_cast<float>(utf8Clusters(text).size());
}

TEST(LineBreak, BreaksAsJapaneseAndLatinTextWant) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"あいうえお", 2, {"あい", "うえ", "お"}},
      {"あいうえお", 0, {"あいうえお"}},
      {"あい\nう", 10, {"あい", "う"}},
      {"あい\n\nう", 10, {"あい", "", "う"}},
      {"hello world", 7, {"hello", "world"}},
      {"sea  escape now", 9, {"sea", "escape", "now"}},
      {"ab cdefghij", 4, {"ab", "cdef", "ghij"}},
      {"電池を探して、", 6, {"電池を探して、"}},
      {"あいう。えお", 3, {"あいう。", "えお"}},
      {"ボタンを3回押す", 5, {"ボタンを3", "回押す"}},
      {"Hint: 左へ", 6, {"Hint:", "左へ"}},
      {"", 5, {}},
      // Two closing marks in a row: the one before them goes along to the next line.
      {"あいうえっ)", 4, {"あいう", "えっ)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(breakLines(c.text, c.width, units), c.lines) << c.text << " in " << c.width;
  }
}

TEST(LineBreak, EnglishWrapsAtSpacesOnlyAndBreaksAWordOnlyWhenItCannotFit) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Punctuation stays with its word and may end a line; nothing hangs past the width.
      {"Press (red), then blue.", 12, {"Press (red),", "then blue."}},
      {"up-left, then down", 8, {"up-left,", "then", "down"}},
      {"Use the pot. …", 12, {"Use the pot.", "…"}},
      // Arrows and Japanese inside an English text break only where the spaces are.
      {"top left: ←, right: ↓", 10, {"top left:", "←, right:", "↓"}},
      {"Catch it!\nNow.", 20, {"Catch it!", "Now."}},
      // The last resort: a word longer than the line.
      {"Unbreakableword here", 6, {"Unbrea", "kablew", "ord", "here"}},
      {"a  b", 0, {"a  b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(breakLines(c.text, c.width, units, Language::English), c.lines)
        << c.text << " in " << c.width;
  }
  // Japanese lets the comma hang at the end of a line; English, cutting a word it cannot fit,
  // keeps to the width.
  EXPECT_EQ(breakLines("あい、うえお", 2, units, Language::English),
            (std::vector<std::string>{"あい", "、う", "えお"}));
  EXPECT_EQ(breakLines("あい、うえお", 2, units),
            (std::vector<std::string>{"あい、", "うえ", "お"}));
}

TEST(Utf8, ClustersKeepMarksAndJoinedEmojiTogether) {
  EXPECT_EQ(utf8Clusters("か\u3099a"), (std::vector<std::string>{"か\u3099", "a"}));
  EXPECT_EQ(utf8Clusters("☀\uFE0F🐋"), (std::vector<std::string>{"☀\uFE0F", "🐋"}));
  EXPECT_EQ(utf8Clusters("👩\u200D👧x"), (std::vector<std::string>{"👩\u200D👧", "x"}));
  std::size_t length = 0;
  // The byte E6 opens a character of three bytes, and only two are there.
  EXPECT_EQ(decodeUtf8("\xE6\xB5", length), U'\uFFFD') << "cut short";
  EXPECT_EQ(decodeUtf8("\x80", length), U'\uFFFD') << "a continuation byte alone";
  EXPECT_EQ(decodeUtf8("海", length), U'海');
  EXPECT_EQ(length, 3u);
}

}  // namespace
}  // namespace sea
