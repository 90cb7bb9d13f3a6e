#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "backends/sdl/fonts.h"
#include "runtime/draw_list.h"

namespace sea {

// How a text is laid out and drawn, in output pixels.
struct TextStyle {
  int pixelSize = 0;
  bool bold = false;
  DrawOp::Align align = DrawOp::Align::Left;
  int wrapWidth = 0;                       // 0: no wrapping
  std::uint32_t rgb = 0;                   // 0xRRGGBB
  Language language = Language::Japanese;  // how it breaks and which face draws its letters
  friend auto operator<=>(const TextStyle&, const TextStyle&) = default;
};

// Surfaces are ARGB8888 with a transparent background, owned by the caller; null when there is
// nothing to draw.

// The text broken into lines (see breakLines), each line aligned within the widest one. Emoji
// inside the text come from the emoji face, scaled to the text's size.
SDL_Surface* rasteriseText(Fonts& fonts, std::string_view text, const TextStyle& style);

// The box a text takes when rasterised: its widest line, and its lines' height.
struct TextExtent {
  int width = 0, height = 0;
  int lines = 0;
};
TextExtent measureText(Fonts& fonts, std::string_view text, const TextStyle& style);

// Emoji at the emoji face's own size.
SDL_Surface* rasteriseEmoji(Fonts& fonts, std::string_view text);

}  // namespace sea
