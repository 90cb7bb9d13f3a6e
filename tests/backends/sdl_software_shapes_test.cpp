/*
 * Holds the hand-written pixel routines to the exact output of SDL's software renderer. The first
 * test compares which pixels a triangle covers, the second the blended colours over random
 * grounds, and the last two whole frames painted with the fast paths on and off. The comparisons
 * are exact, with no tolerance, so a change in rounding, in clipping or in the order of blends
 * shows up as a failure. The random input comes from fixed seeds, and the failure messages name
 * the triangle or case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "backends/portable/pixel_spans.h"
#include "backends/sdl/surface_blend.h"
#include "backends/sdl_frames.h"
#include "effects/scene_harness.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

// An ARGB8888 surface with a software renderer drawing into it, as the off-screen canvas has.
struct Canvas {
  // The surface member is declared before the renderer and so is initialised first, as the
  // renderer is created from it.
  explicit Canvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Canvas() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A copy would destroy the same renderer and surface a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint32_t* row(int y) {
    // The pitch counts bytes, so the row is found before the cast to whole pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            y * surface->pitch);
  }
  // Every channel of every pixel at random, alpha too: blends differ wherever they can.
  void noise(std::mt19937& random) {
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x)
        row(y)[x] = static_cast<std::uint32_t>(random());
    }
  }
  // Both canvases must have the same size: the loops here and in differences run over this one's
  // rows and columns.
  void copyTo(Canvas& other) {
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(other.row(y), row(y), static_cast<std::size_t>(surface->w) * 4);
  }
  // How many pixels differ from the other canvas's.
  int differences(Canvas& other) {
    int n = 0;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x)
        n += row(y)[x] != other.row(y)[x];
    }
    return n;
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// The corners stay fractional for the renderer and become whole pixels for TriangleRaster. The
// cast rounds toward zero, so 3.7 becomes 3 and -3.7 becomes -3, where rounding down would give -4
// and shift triangles that cross the left or top border.
struct Triangle {
  SDL_FPoint corners[3];
  PixelPoint pixels(int k) const {
    // As the renderer takes a vertex: truncated to a whole pixel.
    return {static_cast<int>(corners[k].x), static_cast<int>(corners[k].y)};
  }
};

// Random triangles over a 64-pixel square and past its edges: on whole pixels, between them,
// thin, tiny, and degenerate ones among them.
std::vector<Triangle> randomTriangles(std::mt19937& random, int count) {
  // Reaches 20 px past the square on each side, so many triangles are cut by the border and some
  // miss it altogether.
  std::uniform_real_distribution<float> at(-20, 84);
  std::vector<Triangle> out;
  for (int n = 0; n < count; ++n) {
    Triangle t;
    for (SDL_FPoint& p : t.corners) {
      p = {at(random), at(random)};
      if (n % 3 == 0) p = {std::round(p.x), std::round(p.y)};
    }
    // Puts the third corner within two pixels of the first, which leaves a sliver or next to
    // nothing.
    if (n % 7 == 0) t.corners[2] = {t.corners[0].x + 1.5f, t.corners[0].y + 0.5f};
    // Two equal corners have no area. This comes after the sliver rule and overrides it where both
    // apply, as for n = 77.
    if (n % 11 == 0) t.corners[2] = t.corners[1];
    out.push_back(t);
  }
  // Edges through pixel centres, and two triangles sharing an edge.
  out.push_back({{{0, 0}, {40, 40}, {0, 40}}});
  // Shares its diagonal with the triangle before it, so a rule that gives edge pixels to the wrong
  // side shows in one of the two.
  out.push_back({{{0, 0}, {40, 0}, {40, 40}}});
  // A spike 2 px wide and 57 px tall, with runs of a pixel or so.
  out.push_back({{{10, 3}, {11, 60}, {12, 3}}});
  return out;
}

constexpr int kSide = 64;

TEST(SoftwareShapes, ATriangleCoversThePixelsTheRendererCovers) {
  std::mt19937 random(7);
  Canvas canvas(kSide, kSide);
  // The second clip starts inside the square, so that triangles begin above and to the left of the
  // permitted area.
  const SDL_Rect clips[] = {{0, 0, kSide, kSide}, {5, 9, 40, 23}};
  int covered = 0;
  for (const Triangle& t : randomTriangles(random, 1200)) {
    for (const SDL_Rect& clip : clips) {
      SDL_RenderSetClipRect(canvas.renderer, nullptr);
      SDL_SetRenderDrawBlendMode(canvas.renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
      SDL_RenderClear(canvas.renderer);
      SDL_RenderSetClipRect(canvas.renderer, &clip);
      SDL_Vertex v[3];
      for (int k = 0; k < 3; ++k)
        v[k] = {t.corners[k], {255, 255, 255, 255}, {0, 0}};
      SDL_RenderGeometry(canvas.renderer, nullptr, v, 3, nullptr, 0);
      // SDL queues its drawing commands; without the flush the rows read below would not yet hold
      // the triangle.
      SDL_RenderFlush(canvas.renderer);

      std::vector<bool> ours(kSide * kSide, false);
      TriangleRaster raster;
      const PixelRect bounds{clip.x, clip.y, clip.w, clip.h};
      // When set returns false nothing is marked, so the renderer must have drawn nothing either.
      if (raster.set(t.pixels(0), t.pixels(1), t.pixels(2))) {
        // A triangle may begin above the clip. With a raster top of -12 and a clip from y 9, the
        // walk starts at row 9.
        const int top = std::max(raster.top(), bounds.y);
        TriangleRaster::Walk walk(raster, top, bounds.x, bounds.x + bounds.w);
        // The walk holds the position for one row, so it must step together with y; a missed next
        // would pair a row with its neighbour's run.
        for (int y = top; y < std::min(raster.bottom(), bounds.y + bounds.h); ++y, walk.next()) {
          // A run includes x0 and excludes x1. Its ends have to respect the limits given to the
          // walk, because the index below would otherwise land in another row.
          const TriangleRaster::Run run = walk.run();
          for (int x = run.x0; x < run.x1; ++x)
            ours[y * kSide + x] = true;
        }
      }
      int wrong = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          // The triangle is white on black, so the blue channel in the low byte is enough to tell
          // whether the renderer touched the pixel.
          const bool theirs = (canvas.row(y)[x] & 0xFF) != 0;
          wrong += theirs != ours[y * kSide + x];
          covered += theirs;
        }
      }
      ASSERT_EQ(wrong, 0) << "triangle (" << t.corners[0].x << ", " << t.corners[0].y << ") ("
                          << t.corners[1].x << ", " << t.corners[1].y << ") (" << t.corners[2].x
                          << ", " << t.corners[2].y << ") in clip " << clip.x << "," << clip.y;
    }
  }
  // Guards against a hollow pass in which both sides draw nothing.
  EXPECT_GT(covered, 40000) << "the triangles cover pixels at all";
}

TEST(SoftwareShapes, BlendsGiveThePixelsOfTheRenderersBlends) {
  // The exact comparison below is meaningful only where this holds, so the test stops here if it
  // does not.
  ASSERT_TRUE(blendsMatchRenderer());
  std::mt19937 random(11);
  Canvas theirs(kSide, kSide), ours(kSide, kSide);
  // The values include both ends of the visible range, 1 and 255, and 254, which is nearly opaque
  // but must still be blended.
  const Uint8 alphas[] = {1, 77, 128, 200, 254, 255};
  const PixelRect whole{0, 0, kSide, kSide}, clip{3, 7, 50, 41};
  int n = 0;
  for (const Triangle& t : randomTriangles(random, 300)) {
    ++n;
    theirs.noise(random);
    // Both canvases start from the same noise, so each later difference comes from the blending.
    theirs.copyTo(ours);
    const SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                          static_cast<Uint8>(random()), alphas[n % 6]};
    // Odd cases draw over the whole square, even ones inside the smaller clip.
    const PixelRect bounds = n % 2 ? whole : clip;
    const SDL_Rect sdlBounds{bounds.x, bounds.y, bounds.w, bounds.h};
    SDL_RenderSetClipRect(theirs.renderer, &sdlBounds);
    SDL_SetRenderDrawBlendMode(theirs.renderer, SDL_BLENDMODE_BLEND);
    // A fringe: alphas that differ corner to corner.
    Uint8 corners[3] = {color.a, static_cast<Uint8>(random()), static_cast<Uint8>(n % 3 ? 0 : 255)};
    // The third corner is fully transparent in two cases out of three and opaque in the rest, so
    // the alpha runs down to nothing or up to full across the triangle.
    SDL_Vertex v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = {t.corners[k], {color.r, color.g, color.b, corners[k]}, {0, 0}};
    SDL_RenderGeometry(theirs.renderer, nullptr, v, 3, nullptr, 0);
    // A rectangle, and a triangle of one alpha filled as rectangles.
    const SDL_Rect box{static_cast<int>(random() % 40), static_cast<int>(random() % 40), 21, 17};
    SDL_SetRenderDrawColor(theirs.renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(theirs.renderer, &box);
    // The second triangle has the same alpha at each corner, the case that can be drawn as plain
    // rectangles.
    for (SDL_Vertex& corner : v)
      corner.color.a = color.a;
    SDL_RenderGeometry(theirs.renderer, nullptr, v, 3, nullptr, 0);
    SDL_RenderFlush(theirs.renderer);

    TriangleRaster raster;
    PixelSpans spans;
    spans.reset(bounds);
    std::vector<PixelRect> rects;
    // A triangle that set refuses adds no spans, so the list of rectangles stays empty and only
    // the box is drawn.
    if (raster.set(t.pixels(0), t.pixels(1), t.pixels(2))) {
      // The three blends follow the order used on the renderer: fringe, box, flat triangle. Where
      // they overlap, another order would give other colours.
      blendTriangle(ours.surface, bounds, raster, color, corners);
      spans.addTriangle(t.pixels(0), t.pixels(1), t.pixels(2));
    }
    // blendFillRect is given no clip, so the box is cut to the bounds beforehand.
    blendFillRect(ours.surface, intersection({box.x, box.y, box.w, box.h}, bounds), color);
    ASSERT_TRUE(spans.rects(rects));
    // These rectangles have to match the renderer's triangle drawing, whereas the box above has to
    // match its rectangle fill.
    blendAsTriangles(ours.surface, rects, color);
    ASSERT_EQ(ours.differences(theirs), 0) << "case " << n << ", alpha " << int{color.a};
  }
}

// Every kind of shape the painter draws, opaque and not, tinted, clipped and stacked, at
// fractional places over a ground of many colours, and what lies under opaque panels (some of it
// reaching past them by a fringe, or a text by its lines): a frame must be the same pixel for
// pixel whether the fast paths draw it or the renderer's triangles do.
const char* const kScene = R"({
  "scene": "Shapes",
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [
      {"rect": [0, 0, 1080, 1920], "color": "#1d3b57"},
      {"polygon": [0, 0, 1080, 300, 1080, 700, 0, 1400], "color": "#d98c3f"},
      {"ellipse": [-300, 900, 1600, 800], "color": "#3c7a3c80"},
      {"line": [0, 1900, 1080, 100, 40, 60], "width": 9, "color": "#ffffffb0"}
    ]},
    {"name": "Shapes", "parent": "Root", "rect": [10.3, 20.6, 1000, 1000], "draw": [
      {"rect": [20.25, 30.5, 400.4, 300.7], "radius": 60, "color": "#fdf6e3"},
      {"rect": [500.5, 40.2, 450, 280.3], "radius": 45.5, "color": "#0e2f44aa"},
      {"circle": [230.7, 600.2, 170.4], "color": "#ff4060"},
      {"circle": [700.2, 600.9, 150], "color": "#40ff6080"},
      {"ellipse": [80.5, 800.25, 800.5, 150.7], "color": "#2060ff"},
      {"rect": [30.5, 400.5, 300, 120], "radius": 30, "outline": 7, "color": "#ffb400"},
      {"rect": [600.5, 850.5, 0, 120], "color": "#ffffff"},
      {"rect": [640, 850, 200.5, 100.25], "color": "#00000060"}
    ]},
    {"name": "Faded", "parent": "Root", "rect": [100.5, 1050.5, 800, 300], "color": "#ffffff90", "draw": [
      {"rect": [0, 0, 800, 300], "radius": 80, "color": "#80c0ff"},
      {"circle": [400, 150, 120], "color": "#102030"}
    ]},
    {"name": "Window", "parent": "Root", "rect": [130, 1380, 520, 230], "clip": true},
    {"name": "Clipped", "parent": "Window", "rect": [-60.5, -40.5, 700, 400], "draw": [
      {"rect": [0, 0, 700, 400], "radius": 120, "color": "#f0e0c0"},
      {"ellipse": [100, 50, 500, 300], "color": "#c0206080"}
    ]},
    {"name": "Under", "parent": "Root", "rect": [700, 1380, 300, 300], "draw": [
      {"rect": [10, 10, 280, 280], "radius": 20, "color": "#ff00ff"},
      {"emoji": "🐋", "at": [40, 40, 220, 220]},
      {"text": "灯台", "at": [0, 100, 300, 100], "size": 80, "align": "center", "color": "#000000"}
    ]},
    {"name": "Peek", "parent": "Root", "rect": [0, 0, 1080, 1920], "draw": [
      {"circle": [350, 1775, 75], "color": "#ffff00"},
      {"text": "ながいながいながいことば", "at": [700, 1745, 100, 70], "size": 40, "align": "center", "color": "#ffffff"}
    ]},
    {"name": "Covers", "parent": "Root", "rect": [0, 0, 1080, 1920], "draw": [
      {"rect": [200, 1700, 300, 150], "color": "#402010"},
      {"rect": [600, 1720, 300, 120], "color": "#104020"}
    ]},
    {"name": "Dim", "parent": "Root", "rect": [0, 1300, 1080, 620], "draw": [{"rect": [0, 0, 1080, 620], "color": "#0b1f2ccc"}]},
    {"name": "Panel", "parent": "Root", "rect": [680, 1360, 340, 340], "draw": [
      {"rect": [0, 0, 340, 340], "radius": 40, "color": "#fffaf0"},
      {"rect": [0, 0, 340, 340], "radius": 40, "outline": 6, "color": "#0b3d5c"},
      {"text": "閉じる", "at": [20, 120, 300, 100], "size": 60, "align": "center", "color": "#0b3d5c"}
    ]}
  ]
})";

// The frame painted at an output size, with the fast paths on or off, as 0xAARRGGBB pixels.
std::vector<std::uint32_t> paint(Runtime& runtime, int w, int h, bool fast) {
  std::string error;
  Fonts* fonts = OffscreenFrames::fonts(error);
  EXPECT_TRUE(fonts) << error;
  if (!fonts) return {};
  // Each call builds a new canvas, so no mesh or text kept by one way of drawing can reach the
  // other.
  auto canvas = OffscreenCanvas::create(*fonts, w, h, error);
  EXPECT_TRUE(canvas) << error;
  if (!canvas) return {};
  // Has to come before the paint, which is where the choice takes effect.
  canvas->painter().setFastPaths(fast);
  canvas->paint(runtime);
  SDL_Surface* s = canvas->surface();
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

int differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // A negative result keeps frames of different sizes from passing as equal.
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t k = 0; k < a.size(); ++k)
    n += a[k] != b[k];
  return n;
}

TEST(SoftwareShapes, AFrameIsTheSameWithTheFastPathsAsWithTrianglesOnly) {
  SceneHarness scene{kScene};
  struct Output {
    int w, h;
  };
  // The canvas's own size, and a letterboxed output that scales every shape off whole pixels.
  for (Output size : {Output{1080, 1920}, Output{601, 599}}) {
    // The scene is not advanced between the two paints, so both show the same moment.
    auto fast = paint(scene.runtime(), size.w, size.h, true);
    auto triangles = paint(scene.runtime(), size.w, size.h, false);
    // paint returns an empty list on failure, and two empty lists have no differences; this check
    // keeps that from passing.
    ASSERT_FALSE(fast.empty());
    EXPECT_EQ(differences(fast, triangles), 0) << size.w << " x " << size.h;
  }
}

TEST(SoftwareShapes, TheBusiestPlayScreenIsTheSameWithTheFastPathsAsWithTrianglesOnly) {
  // Play with the bar full and close-ups opened one over another, as the benchmarks draw it.
  GameSession s;
  s.playOpening();
  // Builds commands such as call Item.PushButtonTapeGet, one for each item.
  for (const char* item : {"Tape", "Maki", "Nipa", "Match", "Nabe", "Yakan", "Hasi"})
    s.must(std::string("call Item.PushButton") + item + "Get");
  s.must("advance 0.5");
  s.must("call Item.PushButtonHasiDis");
  s.must("advance 0.5");
  // No time passes between the two paints here either, so anything that moves stands at the same
  // place in both.
  auto fast = paint(s.runtime(), 1080, 1920, true);
  auto triangles = paint(s.runtime(), 1080, 1920, false);
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(differences(fast, triangles), 0);
}

}  // namespace
}  // namespace sea::test
