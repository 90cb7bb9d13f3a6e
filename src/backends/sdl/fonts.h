#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "backends/sdl/font_lookup.h"

namespace sea {

// The opened faces: regular and bold Japanese text and colour emoji. Knows which face draws
// a character; a character no face has is left out, with one warning, never drawn as a box.
class Fonts {
 public:
  enum class Face { Text, Latin, Emoji, None };

  // Opens the faces; null with `error` set when one cannot be opened.
  static std::unique_ptr<Fonts> open(const FontFiles& files, std::string& error);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The text face at a pixel size: the Japanese one, or for English the Latin one.
  TTF_Font* text(bool bold, int pixelSize, Face face = Face::Text);
  // The emoji face, at its one bitmap size.
  TTF_Font* emoji() { return emoji_; }
  // The face that draws a character: text first, or emoji first for an emoji's own box. In an
  // English text the Latin face comes first, the Japanese face after it (arrows, stars).
  Face faceFor(char32_t c, bool emojiFirst = false, bool english = false);

  // Where warnings go (missing characters); stderr when unset.
  void setWarning(std::function<void(const std::string&)> warn) { warn_ = std::move(warn); }

 private:
  Fonts() = default;

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  TTF_Font* emoji_ = nullptr;
  TTF_Font* latinRegular_ = nullptr;
  TTF_Font* latinBold_ = nullptr;
  int regularSize_ = 0, boldSize_ = 0, latinRegularSize_ = 0, latinBoldSize_ = 0;
  std::set<char32_t> warned_;
  std::function<void(const std::string&)> warn_;
};

}  // namespace sea
