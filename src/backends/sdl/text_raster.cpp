/*
 * Turns text into surfaces: breakLines splits it by the widths Layout measures, Layout draws each
 * line from runs of one face, and the lines are stacked at a fixed line height. Measuring and
 * drawing split text into the same runs and scale emoji by the same formula, so that breaks fit
 * what is drawn. measureText follows the same path without drawing, while emoji on their own
 * bypass Layout and keep their native size.
 */
#include "backends/sdl/text_raster.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/portable/line_break.h"
#include "backends/portable/utf8.h"

namespace sea {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Sides are raised to 1 because a scaled emoji's width can round down to 0.
SDL_Surface* blankSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// One run of characters drawn by the same face.
struct Run {
  Fonts::Face face;
  std::string text;
};

// Holds references to the fonts and the style, so both must outlive it. The style is fixed for its
// lifetime, which is why widths_ needs only face and text as its key.
class Layout {
 public:
  Layout(Fonts& fonts, const TextStyle& style)
      : fonts_(fonts),
        style_(style),
        english_(style.language == Language::English),
        font_(fonts.text(style.bold, style.pixelSize)),
        latin_(english_ ? fonts.text(style.bold, style.pixelSize, Fonts::Face::Latin) : font_) {}

  float measure(std::string_view piece) {
    float w = 0;
    for (const Run& run : runs(piece))
      w += static_cast<float>(runWidth(run));
    return w;
  }

  // Runs are rendered before the line's surface is made, as its width is the sum of theirs. A run
  // that gives no surface is left out of both parts and drawnRuns, so one index serves both.
  Surface line(std::string_view text) {
    std::vector<Surface> parts;
    std::vector<Run> drawnRuns;
    int width = 0;
    for (Run& run : runs(text)) {
      Surface part(render(run));
      if (!part) continue;
      width += part->w;
      parts.push_back(std::move(part));
      drawnRuns.push_back(std::move(run));
    }
    if (parts.empty()) return nullptr;
    Surface out(blankSurface(width, lineHeight()));
    if (!out) return nullptr;
    int x = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      auto& part = parts[k];
      // Letters of both faces stand on the Japanese face's baseline; emoji sit in the middle.
      TTF_Font* font = fontOf(drawnRuns[k].face);
      int y = (lineHeight() - part->h) / 2;
      if (font == latin_ && font != font_) {
        // With a line height of 30, a Japanese face of height 28 and ascent 22, and a Latin ascent
        // of 20, y is 1 + 22 - 20 = 3; both baselines then fall on row 23.
        y = (lineHeight() - TTF_FontHeight(font_)) / 2 + TTF_FontAscent(font_) -
            TTF_FontAscent(font);
      }
      SDL_Rect at{x, y, part->w, part->h};
      // Copies alpha as it is; blending onto the transparent background would darken the soft
      // edges, which are blended again when the texture is drawn.
      SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
      SDL_BlitSurface(part.get(), nullptr, out.get(), &at);
      x += part->w;
    }
    return out;
  }

  int lineHeight() const { return TTF_FontLineSkip(font_); }

 private:
  // Splits text where the face changes, keeping each cluster whole. A cluster without a face is
  // skipped before a run is opened, so neighbours of the same face on either side of it join into
  // one run.
  std::vector<Run> runs(std::string_view text) {
    std::vector<Run> out;
    for (const std::string& cluster : utf8Clusters(text)) {
      std::size_t length = 0;
      Fonts::Face face = fonts_.faceFor(decodeUtf8(cluster, length), false, english_);
      if (face == Fonts::Face::None) continue;
      if (out.empty() || out.back().face != face) out.push_back({face, ""});
      out.back().text += cluster;
    }
    return out;
  }

  int emojiSize() const { return style_.pixelSize; }

  // The face of a run of letters; null for emoji.
  TTF_Font* fontOf(Fonts::Face face) const {
    return face == Fonts::Face::Latin ? latin_ : face == Fonts::Face::Text ? font_ : nullptr;
  }

  int runWidth(const Run& run) {
    auto key = std::make_pair(run.face, run.text);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* font = fontOf(run.face)) {
      TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
    } else {
      TTF_SizeUTF8(fonts_.emoji(), run.text.c_str(), &w, &h);
      // Scales the native width to the text's size, rounding down as render does: 136 by 128 at
      // size 32 gives 34. A height of 0 gives no width instead of a division by zero.
      w = h > 0 ? w * emojiSize() / h : 0;
    }
    widths_.emplace(key, w);
    return w;
  }

  SDL_Surface* render(const Run& run) {
    // Each cast keeps the low eight bits, so 0xFF8040 gives 0xFF, 0x80 and 0x40.
    SDL_Color color{static_cast<Uint8>(style_.rgb >> 16), static_cast<Uint8>(style_.rgb >> 8),
                    static_cast<Uint8>(style_.rgb), 255};
    if (TTF_Font* font = fontOf(run.face))
      return TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
    Surface native(TTF_RenderUTF8_Blended(fonts_.emoji(), run.text.c_str(), {255, 255, 255, 255}));
    if (!native || native->h == 0) return nullptr;
    int h = emojiSize(), w = native->w * h / native->h;
    SDL_Surface* scaled = blankSurface(w, h);
    // The stretch needs both surfaces in one format; SDL_ttf's blended surfaces are ARGB8888, like
    // the blank one.
    if (scaled) SDL_SoftStretchLinear(native.get(), nullptr, scaled, nullptr);
    return scaled;
  }

  Fonts& fonts_;
  const TextStyle& style_;
  bool english_;
  TTF_Font* font_;
  TTF_Font* latin_;
  std::map<std::pair<Fonts::Face, std::string>, int> widths_;
};

}  // namespace

SDL_Surface* rasteriseText(Fonts& fonts, std::string_view text, const TextStyle& style) {
  if (style.pixelSize <= 0) return nullptr;
  Layout layout(fonts, style);
  auto lines = breakLines(
      text, static_cast<float>(style.wrapWidth),
      [&](std::string_view piece) { return layout.measure(piece); }, style.language);
  std::vector<Surface> rendered;
  int width = 0;
  for (const auto& line : lines) {
    // A line with nothing to draw is kept as null, so that the index still gives the row and the
    // line leaves a gap of full height.
    rendered.push_back(layout.line(line));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  if (width == 0) return nullptr;
  int lineHeight = layout.lineHeight();
  SDL_Surface* out = blankSurface(width, lineHeight * static_cast<int>(lines.size()));
  if (!out) return nullptr;
  for (std::size_t k = 0; k < rendered.size(); ++k) {
    SDL_Surface* line = rendered[k].get();
    if (!line) continue;
    // In a width of 100, a line of 61 starts at 0, 19 or 39 for left, centre and right.
    int x = style.align == DrawOp::Align::Left     ? 0
            : style.align == DrawOp::Align::Center ? (width - line->w) / 2
                                                   : width - line->w;
    SDL_Rect at{x, static_cast<int>(k) * lineHeight, line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(line, nullptr, out, &at);
  }
  return out;
}

// Text with no drawable characters measures 0 wide, yet its height still counts the lines that
// breakLines returned.
TextExtent measureText(Fonts& fonts, std::string_view text, const TextStyle& style) {
  TextExtent extent;
  if (style.pixelSize <= 0) return extent;
  Layout layout(fonts, style);
  auto measure = [&](std::string_view piece) { return layout.measure(piece); };
  auto lines = breakLines(text, static_cast<float>(style.wrapWidth), measure, style.language);
  for (const auto& line : lines)
    extent.width = std::max(extent.width, static_cast<int>(measure(line)));
  extent.lines = static_cast<int>(lines.size());
  extent.height = layout.lineHeight() * extent.lines;
  return extent;
}

// Clusters that would not go to the emoji face are left out, and the rest are drawn in one call as
// a single row.
SDL_Surface* rasteriseEmoji(Fonts& fonts, std::string_view text) {
  std::string drawable;
  for (const std::string& cluster : utf8Clusters(text)) {
    std::size_t length = 0;
    if (fonts.faceFor(decodeUtf8(cluster, length), true) == Fonts::Face::Emoji) drawable += cluster;
  }
  if (drawable.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(fonts.emoji(), drawable.c_str(), {255, 255, 255, 255});
}

}  // namespace sea
