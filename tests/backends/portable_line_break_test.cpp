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
      // A lone short tail is kept with its line where the lines can share the text...
      {"あいうえおかきくけこる。", 10, {"あいうえおかきく", "けこる。"}},
      {"あいう\nあいうえおかきくけこる。", 10, {"あいう", "あいうえおかきく", "けこる。"}},
      // ...but never at the cost of another line.
      {"あいうえお", 2, {"あい", "うえ", "お"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(breakLines(c.text, c.width, units), c.lines) << c.text << " in " << c.width;
  }
}

TEST(Utf8, ClustersKeepMarksAndJoinedEmojiTogether) {
  EXPECT_EQ(utf8Clusters("か\u3099a"), (std::vector<std::string>{"か\u3099", "a"}));
  EXPECT_EQ(utf8Clusters("☀\uFE0F🐋"), (std::vector<std::string>{"☀\uFE0F", "🐋"}));
  EXPECT_EQ(utf8Clusters("👩\u200D👧x"), (std::vector<std::string>{"👩\u200D👧", "x"}));
  std::size_t length = 0;
  EXPECT_EQ(decodeUtf8("\xE6\xB5", length), U'\uFFFD') << "cut short";
  EXPECT_EQ(decodeUtf8("\x80", length), U'\uFFFD') << "a continuation byte alone";
  EXPECT_EQ(decodeUtf8("海", length), U'海');
  EXPECT_EQ(length, 3u);
}

}  // namespace
}  // namespace sea
