/*
 * Opens the font faces, resizes the text ones on demand and picks a face for each character. The
 * Latin pair is optional and opens whole or not at all, so latinRegular_ alone tells whether
 * English has its own face.
 */
#include "backends/sdl/fonts.h"

#include <cstdio>

namespace sea {
namespace {

// The emoji face has one bitmap strike; asking for its size selects it.
constexpr int kEmojiStrike = 109;
constexpr int kInitialSize = 32;

// Marks and joiners have no glyph of their own and draw nothing alone.
bool isInvisible(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == '\n' || c == '\r';
}

}  // namespace

std::unique_ptr<Fonts> Fonts::open(const FontFiles& files, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("the font library cannot start: ") + TTF_GetError();
    return nullptr;
  }
  // From here on, an early return destroys this object, which closes the faces opened so far and
  // shuts the library down.
  std::unique_ptr<Fonts> fonts(new Fonts());
  auto load = [&](const FontFile& f, int size) -> TTF_Font* {
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    if (!font) error = "cannot open the font '" + f.path + "': " + TTF_GetError();
    return font;
  };
  fonts->regular_ = load(files.regular, kInitialSize);
  // Each face loads only if the one before it did, so `error` keeps the first failure.
  if (fonts->regular_) fonts->bold_ = load(files.bold, kInitialSize);
  if (fonts->bold_) fonts->emoji_ = load(files.emoji, kEmojiStrike);
  if (!fonts->emoji_) return nullptr;
  if (files.latinRegular && files.latinBold) {
    fonts->latinRegular_ = load(*files.latinRegular, kInitialSize);
    if (fonts->latinRegular_) fonts->latinBold_ = load(*files.latinBold, kInitialSize);
    if (!fonts->latinBold_) return nullptr;
    fonts->latinRegularSize_ = fonts->latinBoldSize_ = kInitialSize;
  }
  if (files.boldIsRegular) TTF_SetFontStyle(fonts->bold_, TTF_STYLE_BOLD);
  fonts->regularSize_ = fonts->boldSize_ = kInitialSize;
  return fonts;
}

Fonts::~Fonts() {
  for (TTF_Font* f : {regular_, bold_, emoji_, latinRegular_, latinBold_}) {
    if (f) TTF_CloseFont(f);
  }
  TTF_Quit();
}

// Faces are shared between sizes: a later call for the same face may resize the font returned
// here.
TTF_Font* Fonts::text(bool bold, int pixelSize, Face face) {
  bool latin = face == Face::Latin && latinRegular_;
  TTF_Font* font = latin ? (bold ? latinBold_ : latinRegular_) : (bold ? bold_ : regular_);
  int& current =
      latin ? (bold ? latinBoldSize_ : latinRegularSize_) : (bold ? boldSize_ : regularSize_);
  // The size is recorded only on success, so a failed change is tried again next time.
  if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
  return font;
}

Fonts::Face Fonts::faceFor(char32_t c, bool emojiFirst, bool english) {
  if (isInvisible(c) || c < ' ') return Face::None;
  if (english && !emojiFirst && latinRegular_ && TTF_GlyphIsProvided32(latinRegular_, c))
    return Face::Latin;
  bool text = TTF_GlyphIsProvided32(regular_, c), emoji = TTF_GlyphIsProvided32(emoji_, c);
  // A character in both faces goes to the emoji face only with emojiFirst. With emojiFirst and no
  // emoji glyph the result is None, even if the text face has one.
  if (emoji && (emojiFirst || !text)) return Face::Emoji;
  if (text && !emojiFirst) return Face::Text;
  if (warned_.insert(c).second) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string message =
        std::string(emojiFirst ? "the emoji font has no glyph for " : "no font has a glyph for ") +
        code + "; it is left out";
    if (warn_) {
      warn_(message);
    } else {
      std::fprintf(stderr, "sea-escape: %s\n", message.c_str());
    }
  }
  return Face::None;
}

}  // namespace sea
