/*
 * Checks the pixel arithmetic behind plain fills: cutting one rectangle out of another, and
 * turning triangles into rectangles of whole pixels. PixelSpans is reset with its bounds, fed
 * triangles and then asked for rectangles; it answers false when the triangles overlap or leave
 * gaps within a row. Results are compared as sets of pixels, so a test does not depend on how the
 * area is divided up.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "backends/portable/pixel_spans.h"

namespace sea {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// A set holds a pixel once however many rectangles cover it, so overlaps do not show here;
// pixelCount below counts them each time.
Pixels pixelsOf(const std::vector<PixelRect>& rects) {
  Pixels out;
  for (const PixelRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x)
        out.insert({x, y});
    }
  }
  return out;
}

std::size_t pixelCount(const std::vector<PixelRect>& rects) {
  std::size_t n = 0;
  for (const PixelRect& r : rects)
    n += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
  return n;
}

TEST(PixelSpans, WhatIsLeftOfARectangleIsItsPixelsOutsideTheCutEachOnce) {
  // Covers x 10 to 39 and y 20 to 59, 1200 pixels. The corner cut takes 5 x 5 of them and leaves
  // 1175; the empty and the distant cut leave all 1200.
  const PixelRect r{10, 20, 30, 40};
  struct Case {
    const char* what;
    PixelRect cut;
  };
  const Case cases[] = {
      {"inside", {15, 30, 10, 10}},        {"over the left edge", {0, 25, 15, 5}},
      {"over a corner", {35, 55, 20, 20}}, {"across the middle", {0, 30, 100, 3}},
      {"apart", {100, 100, 5, 5}},         {"over everything", {0, 0, 200, 200}},
      {"empty", {20, 30, 0, 10}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> left;
    subtract(r, c.cut, left);
    const Pixels cut = pixelsOf({c.cut});
    Pixels want;
    for (const auto& p : pixelsOf({r})) {
      if (!cut.count(p)) want.insert(p);
    }
    EXPECT_EQ(pixelsOf(left), want) << c.what;
    // With the same set of pixels already shown, an equal count means that no pixel lies in two
    // pieces.
    EXPECT_EQ(pixelCount(left), want.size()) << c.what << ": pieces overlap";
  }
}

TEST(PixelSpans, TrianglesThatTileGiveOneRunARowAndMergedRows) {
  // A square split along its diagonal, and a fan over a hexagon: each pixel once.
  PixelSpans spans;
  spans.reset({0, 0, 100, 100});
  // The two triangles share the diagonal from (10, 10) to (50, 40); a pixel on it must go to just
  // one of them, or the fill would count as overlapping.
  spans.addTriangle({10, 10}, {50, 10}, {50, 40});
  spans.addTriangle({10, 10}, {50, 40}, {10, 40});
  std::vector<PixelRect> rects;
  ASSERT_TRUE(spans.rects(rects));
  ASSERT_EQ(rects.size(), 1u) << "the square's rows are one rectangle";
  EXPECT_EQ(rects[0].x, 10);
  EXPECT_EQ(rects[0].y, 10);
  EXPECT_EQ(rects[0].w, 40);
  EXPECT_EQ(rects[0].h, 30);

  const PixelPoint hexagon[] = {{30, 5}, {60, 20}, {60, 50}, {30, 65}, {0, 50}, {0, 20}};
  spans.reset({0, 0, 100, 100});
  // A fan of four triangles around the first corner.
  for (int k = 1; k + 1 < 6; ++k)
    spans.addTriangle(hexagon[0], hexagon[k], hexagon[k + 1]);
  ASSERT_TRUE(spans.rects(rects));
  // No pixel centre lies on the hexagon's edges: the pixels are those with centres inside.
  Pixels inside;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // A pixel is inside when its centre, half a unit in from its corner, lies on the inner side
      // of all six edges. With the corners in this order the inner side is where the cross product
      // is positive.
      bool in = true;
      for (int k = 0; k < 6; ++k) {
        const PixelPoint a = hexagon[k], b = hexagon[(k + 1) % 6];
        in = in && (b.x - a.x) * (y + 0.5 - a.y) - (b.y - a.y) * (x + 0.5 - a.x) > 0;
      }
      if (in) inside.insert({x, y});
    }
  }
  EXPECT_EQ(pixelsOf(rects), inside);
}

TEST(PixelSpans, OverlapsGapsAndBoundsAreNotTakenForAFill) {
  PixelSpans spans;
  std::vector<PixelRect> rects;
  spans.reset({0, 0, 100, 100});
  spans.addTriangle({10, 10}, {50, 10}, {50, 40});
  // This triangle's long edge runs to (60, 40) and not (50, 40), so it reaches above the first
  // one's diagonal and both cover the sliver between.
  spans.addTriangle({10, 10}, {60, 40}, {10, 40});
  EXPECT_FALSE(spans.rects(rects)) << "two triangles over the same pixels";

  spans.reset({0, 0, 100, 100});
  spans.addTriangle({0, 0}, {20, 0}, {0, 20});
  // It begins at x = 40 while the first ends by 20, so the rows they share have two separate runs.
  spans.addTriangle({40, 0}, {60, 0}, {60, 20});
  EXPECT_FALSE(spans.rects(rects)) << "rows of two runs";

  // The bounds span x 5 to 24 and y 15 to 24. Of the square from (10, 10) to (50, 40) that leaves
  // x 10 to 24, 15 wide and 10 high.
  spans.reset({5, 15, 20, 10});
  spans.addTriangle({10, 10}, {50, 10}, {50, 40});
  spans.addTriangle({10, 10}, {50, 40}, {10, 40});
  ASSERT_TRUE(spans.rects(rects));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(pixelsOf(rects), pixelsOf({{10, 15, 15, 10}})) << "only the pixels in the bounds";
}

}  // namespace
}  // namespace sea
