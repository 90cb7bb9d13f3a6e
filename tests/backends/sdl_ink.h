#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace sea::test {

// Pixel checks on a captured frame: where ink of some kind lies, and whether a line of text is
// made of different glyphs (empty boxes for missing glyphs all look alike).

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(std::uint32_t v) {
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
          static_cast<int>(v & 0xFF)};
}

inline bool near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A colourful pixel: what emoji are made of, unlike grey text or flat backgrounds.
inline bool colourful(Rgb c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
}

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return rgbOf(pixels[static_cast<std::size_t>(y) * width + x]);
  }
};

using InkTest = std::function<bool(Rgb)>;

struct Ink {
  int count = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box, exclusive ends
};

// The ink in a box of the image.
inline Ink inkIn(const Image& image, int x, int y, int w, int h, const InkTest& isInk) {
  Ink ink;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (!isInk(image.at(i, j))) continue;
      if (ink.count == 0) ink = {0, i, j, i + 1, j + 1};
      ++ink.count;
      ink.x0 = std::min(ink.x0, i);
      ink.y0 = std::min(ink.y0, j);
      ink.x1 = std::max(ink.x1, i + 1);
      ink.y1 = std::max(ink.y1, j + 1);
    }
  }
  return ink;
}

// Cuts the ink's bounding box into `glyphs` equal cells (one line of that many full-width
// characters) and returns the smallest share of pixels in which two cells differ: near 0 when
// two glyphs are the same shape, as empty boxes are.
inline double leastGlyphDifference(const Image& image, const Ink& ink, int glyphs,
                                   const InkTest& isInk) {
  int cellW = (ink.x1 - ink.x0) / glyphs, h = ink.y1 - ink.y0;
  if (cellW <= 0 || h <= 0) return 0;
  std::vector<std::vector<bool>> cells(glyphs);
  for (int g = 0; g < glyphs; ++g) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < cellW; ++i)
        cells[g].push_back(isInk(image.at(ink.x0 + g * cellW + i, ink.y0 + j)));
    }
  }
  double least = 1;
  for (int a = 0; a < glyphs; ++a) {
    for (int b = a + 1; b < glyphs; ++b) {
      int differ = 0, inked = 0;
      for (std::size_t k = 0; k < cells[a].size(); ++k) {
        differ += cells[a][k] != cells[b][k];
        inked += cells[a][k] || cells[b][k];
      }
      least = std::min(least, inked ? static_cast<double>(differ) / inked : 0.0);
    }
  }
  return least;
}

}  // namespace sea::test
