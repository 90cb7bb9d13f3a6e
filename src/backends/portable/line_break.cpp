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
  // ASCII punctuation counts too, so "end." stays one token; the no-break space does not.
  return (c > ' ' && c < 0x0250 && c != 0xA0) || (c >= 0x0370 && c < 0x0530) || c == 0x2019;
}

// Characters that may not start a line.
bool noLineStart(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．,.!?！？）」』】〕〉》”’)]}ー〜…‥・：；:;"
      U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kClosing.find(c) != std::u32string_view::npos;
}

// The flags come from the first cluster; only words hold more than one.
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

std::vector<Token> tokens(std::string_view text, Language language) {
  std::vector<Token> out;
  bool inWord = false;
  for (auto& cluster : utf8Clusters(text)) {
    char32_t c = first(cluster);
    // English words run from space to space, whatever they hold.
    bool word = language == Language::English ? !isSpace(c) && c != '\n' : isWordChar(c);
    if (word && inWord) {
      out.back().clusters.push_back(std::move(cluster));
      continue;
    }
    Token t;
    t.newline = c == '\n';
    t.space = isSpace(c);
    t.hangs = language == Language::Japanese && noLineStart(c);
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
    // One closing mark may hang past the end; a second one takes the mark before it along to
    // the next line rather than hang further or start that line.
    bool hanging = max_ > 0 && width_ > max_;
    bool fits = max_ <= 0 || width_ + w <= max_ || (t.hangs && !line_.empty() && !hanging);
    if (!fits && t.hangs && hanging) {
      carryOver();
    } else if (!fits && !line_.empty()) {
      finish(true);
    }
    // Spaces where a line was wrapped are not drawn.
    if (t.space && line_.empty() && afterWrap_) return;
    if (max_ > 0 && w > max_ && t.clusters.size() > 1) return split(t);
    append(piece, w, t.hangs);
  }

  std::vector<std::string> done() {
    // Text ending in a newline gets a last empty line: "a\n" gives "a" and "". Empty text gives no
    // lines.
    if (!line_.empty() || endsWithNewline_) finish(false);
    return std::move(lines_);
  }

 private:
  // A word wider than a line by itself, broken between its characters.
  void split(const Token& word) {
    for (const auto& cluster : word.clusters) {
      float w = measure_(cluster);
      if (!line_.empty() && width_ + w > max_) finish(true);
      append(cluster, w, noLineStart(first(cluster)));
    }
  }

  void append(const std::string& piece, float w, bool hangs) {
    line_ += piece;
    width_ += w;
    pieces_.push_back({piece.size(), w, hangs});
  }

  // Ends the line before the closing marks at its end and the character they close, and
  // starts the next line with them.
  void carryOver() {
    std::size_t keep = pieces_.size();
    while (keep > 0 && pieces_[keep - 1].hangs)
      --keep;
    if (keep <= 1) return finish(true);
    --keep;
    std::size_t at = 0;
    for (std::size_t k = 0; k < keep; ++k)
      at += pieces_[k].bytes;
    std::string carried = line_.substr(at);
    std::vector<Piece> moved(pieces_.begin() + static_cast<std::ptrdiff_t>(keep), pieces_.end());
    line_.erase(at);
    pieces_.resize(keep);
    for (const Piece& p : moved)
      width_ -= p.width;
    finish(true);
    line_ = std::move(carried);
    pieces_ = std::move(moved);
    for (const Piece& p : pieces_)
      width_ += p.width;
  }

  void finish(bool wrap) {
    if (wrap) {
      while (!line_.empty() && line_.back() == ' ')
        line_.pop_back();
    }
    lines_.push_back(std::move(line_));
    line_.clear();
    pieces_.clear();
    width_ = 0;
    afterWrap_ = wrap;
  }

  float max_;
  const TextMeasure& measure_;
  std::vector<std::string> lines_;
  std::string line_;
  float width_ = 0;
  // What the line is made of: each piece's length in bytes, width, and whether it hangs.
  struct Piece {
    std::size_t bytes;
    float width;
    bool hangs;
  };
  std::vector<Piece> pieces_;
  bool afterWrap_ = false;
  bool endsWithNewline_ = false;
};

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const TextMeasure& measure, Language language) {
  LineBuilder builder(maxWidth, measure);
  for (const Token& t : tokens(text, language))
    builder.add(t);
  return builder.done();
}

}  // namespace sea
