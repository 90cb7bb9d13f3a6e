#include "backends/portable/line_break.h"

#include <algorithm>

#include "backends/portable/utf8.h"

namespace sea {
namespace {

char32_t first(const std::string& cluster) {
  std::size_t length = 0;
  return decodeUtf8(cluster, length);
}

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Letters and digits of alphabetic scripts: a run of them is one word.
bool isWordChar(char32_t c) {
  return (c > ' ' && c < 0x0250 && c != 0xA0) || (c >= 0x0370 && c < 0x0530) || c == 0x2019;
}

// Characters that may not start a line.
bool noLineStart(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．,.!?！？）」』】〕〉》”’)]}ー〜…‥・：；:;"
      U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kClosing.find(c) != std::u32string_view::npos;
}

struct Token {
  std::vector<std::string> clusters;
  bool space = false;
  bool newline = false;
  bool hangs = false;
  std::string text() const {
    std::string s;
    for (const auto& c : clusters)
      s += c;
    return s;
  }
};

std::vector<Token> tokens(std::string_view text) {
  std::vector<Token> out;
  bool inWord = false;
  for (auto& cluster : utf8Clusters(text)) {
    char32_t c = first(cluster);
    bool word = isWordChar(c);
    if (word && inWord) {
      out.back().clusters.push_back(std::move(cluster));
      continue;
    }
    Token t;
    t.newline = c == '\n';
    t.space = isSpace(c);
    t.hangs = noLineStart(c);
    t.clusters.push_back(std::move(cluster));
    out.push_back(std::move(t));
    inWord = word;
  }
  return out;
}

class LineBuilder {
 public:
  LineBuilder(float maxWidth, const TextMeasure& measure) : max_(maxWidth), measure_(measure) {}

  void add(const Token& t) {
    endsWithNewline_ = t.newline;
    if (t.newline) return finish(false);
    std::string piece = t.text();
    float w = measure_(piece);
    bool fits = max_ <= 0 || width_ + w <= max_ || (t.hangs && !line_.empty());
    if (!fits && !line_.empty()) finish(true);
    // Spaces where a line was wrapped are not drawn.
    if (t.space && line_.empty() && afterWrap_) return;
    if (max_ > 0 && w > max_ && t.clusters.size() > 1) return split(t);
    line_ += piece;
    width_ += w;
  }

  std::vector<std::string> done() {
    if (!line_.empty() || endsWithNewline_) finish(false);
    return std::move(lines_);
  }

 private:
  // A word wider than a line by itself, broken between its characters.
  void split(const Token& word) {
    for (const auto& cluster : word.clusters) {
      float w = measure_(cluster);
      if (!line_.empty() && width_ + w > max_) finish(true);
      line_ += cluster;
      width_ += w;
    }
  }

  void finish(bool wrap) {
    if (wrap) {
      while (!line_.empty() && line_.back() == ' ')
        line_.pop_back();
    }
    lines_.push_back(std::move(line_));
    line_.clear();
    width_ = 0;
    afterWrap_ = wrap;
  }

  float max_;
  const TextMeasure& measure_;
  std::vector<std::string> lines_;
  std::string line_;
  float width_ = 0;
  bool afterWrap_ = false;
  bool endsWithNewline_ = false;
};

std::vector<std::string> breakWithin(std::string_view text, float maxWidth,
                                     const TextMeasure& measure) {
  LineBuilder builder(maxWidth, measure);
  for (const Token& t : tokens(text))
    builder.add(t);
  return builder.done();
}

// A last line of fewer characters than this, closing punctuation aside, reads as a lone tail.
constexpr int kShortestTail = 3;

bool isShortTail(const std::string& line) {
  int characters = 0;
  for (const auto& cluster : utf8Clusters(line))
    characters += noLineStart(first(cluster)) ? 0 : 1;
  return characters < kShortestTail;
}

// A wrapped paragraph whose last line would hold only a short tail (as "る。") is broken a
// little narrower, so that its lines share the text more evenly, as long as that takes no more
// lines.
std::vector<std::string> breakParagraph(std::string_view paragraph, float maxWidth,
                                        const TextMeasure& measure) {
  auto lines = breakWithin(paragraph, maxWidth, measure);
  if (maxWidth <= 0 || lines.size() < 2 || !isShortTail(lines.back())) return lines;
  // No narrower than the widest word, which would then be broken inside.
  float widestWord = 0;
  for (const Token& t : tokens(paragraph)) {
    if (t.clusters.size() > 1) widestWord = std::max(widestWord, measure(t.text()));
  }
  for (int percent = 98; percent >= 60; percent -= 2) {
    const float width = maxWidth * static_cast<float>(percent) / 100;
    if (width < widestWord) break;
    auto narrower = breakWithin(paragraph, width, measure);
    if (narrower.size() > lines.size()) break;
    if (!isShortTail(narrower.back())) return narrower;
  }
  return lines;
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const TextMeasure& measure) {
  if (text.empty()) return {};
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    auto paragraph = breakParagraph(text.substr(start, end - start), maxWidth, measure);
    if (paragraph.empty()) paragraph.emplace_back();
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
    if (end == text.size()) return lines;
    start = end + 1;
  }
}

}  // namespace sea
