/*
 * Paints a scene off-screen and checks pixels at places worked out from the scene's own numbers:
 * tint, clipping, text, emoji, labels, tweens, edges, sliders and letterboxing. Each test gets a
 * new scene and a new OffscreenFrames, while the fonts are shared by all of them. Within a test,
 * paints of the same size reuse one canvas with its caches, which is what the last two tests
 * measure. Moving an object in the scene text therefore means moving the sample points that refer
 * to it.
 */
#include <gtest/gtest.h>

#include "backends/sdl_frames.h"
#include "effects/scene_harness.h"
#include "runtime/scene.h"

namespace sea::test {
namespace {

// Each object shows one thing the painter must get right, at a known place; the background
// is a flat grey that is neither ink nor colourful.
const char* const kScene = R"({
  "scene": "Pixels",
  "mixers": {"Audio": {"BGMVol": 0}},
  "pictures": [{"name": "square", "draw": [{"rect": [0, 0, 200, 200], "color": "#ffffff"}]}],
  "animations": [{"name": "glide", "object": "Mover", "keys": [[0, 0, 0], [0.5, 200, 0]]}],
  "objects": [
    {"name": "Root", "rect": [0, 0, 1080, 1920], "draw": [{"rect": [0, 0, 1080, 1920], "color": "#303030"}]},
    {"name": "Tinted", "parent": "Root", "rect": [100, 100, 200, 200], "color": "#ff0000",
     "draw": [{"rect": [0, 0, 200, 200], "color": "#ffffff"}]},
    {"name": "Half", "parent": "Root", "rect": [400, 100, 200, 200], "color": "#ffffff80",
     "draw": [{"rect": [0, 0, 200, 200], "color": "#ffffff"}]},
    {"name": "Over", "parent": "Root", "rect": [700, 100, 200, 200],
     "draw": [{"rect": [0, 0, 100, 200], "color": "#ffffff80"}, {"rect": [100, 0, 100, 200], "color": "#ffffff"}]},
    {"name": "Parent", "parent": "Root", "rect": [100, 400, 200, 200], "color": "#0000ff",
     "draw": [{"rect": [0, 0, 100, 200], "color": "#ffffff"}]},
    {"name": "Child", "parent": "Parent", "rect": [100, 0, 100, 200],
     "draw": [{"rect": [0, 0, 100, 200], "color": "#ffffff"}]},
    {"name": "Pictured", "parent": "Root", "rect": [400, 400, 200, 200], "picture": "square", "color": "#00ff00"},
    {"name": "Window", "parent": "Root", "rect": [700, 400, 200, 200], "clip": true},
    {"name": "Big", "parent": "Window", "rect": [-100, -100, 400, 400],
     "draw": [{"rect": [0, 0, 400, 400], "color": "#ffff00"}]},
    {"name": "Text", "parent": "Root", "rect": [100, 700, 880, 200],
     "draw": [{"rect": [0, 0, 880, 200], "color": "#ffffff"},
              {"text": "海岸の灯台", "at": [0, 0, 880, 200], "size": 150, "align": "center", "color": "#000000"}]},
    {"name": "Emoji", "parent": "Root", "rect": [100, 1000, 300, 300], "draw": [{"emoji": "🐋", "at": [0, 0, 300, 300]}]},
    {"name": "Label", "parent": "Root", "rect": [500, 1000, 300, 500],
     "label": {"text": "あいうえおかきくけこさしすせそ", "size": 60, "color": "#ffffff", "padding": 10}},
    {"name": "Mover", "parent": "Root", "rect": [100, 1400, 100, 100], "draw": [{"rect": [0, 0, 100, 100], "color": "#ff00ff"}]},
    {"name": "Slope", "parent": "Root", "rect": [850, 1000, 200, 400], "draw": [{"polygon": [0, 0, 200, 0, 0, 400], "color": "#ffffff"}]},
    {"name": "Volume", "parent": "Root", "rect": [100, 1700, 800, 100],
     "slider": {"call": "SoundOption.SetBGM", "min": 0, "max": 1, "value": 0.25}}
  ],
  "controllers": [{"type": "SoundOption", "on": "Root", "fields": {"mixer": "Audio"}}]
})";

// The background colour #303030, as 0x30 is 48.
const Rgb kGround{48, 48, 48};
// 255 * 128/255 + 48 * 127/255 is about 128 + 24 = 152.
const Rgb kHalfWhite{152, 152, 152};  // white at opacity 128/255 over the ground

class Render : public ::testing::Test {
 protected:
  // Opening the fonts here reports a missing font once with its reason, before any test paints.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(OffscreenFrames::fonts(error)) << error;
  }

  // The frame drawn at the given size (the canvas's own size by default).
  Image paint(int w = 1080, int h = 1920, bool hotspots = false) {
    // A change of size makes OffscreenFrames build a new canvas, with empty caches; equal sizes
    // keep the old one.
    return frames_.paint(scene.runtime(), w, h, hotspots);
  }

  SceneHarness scene{kScene};
  OffscreenFrames frames_;
};

::testing::AssertionResult colourAt(const Image& image, int x, int y, Rgb want, int tolerance = 6) {
  Rgb got = image.at(x, y);
  // The tolerance applies to each channel by itself, so the default of 6 allows for rounding in
  // blends but not for a different colour.
  if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at (" << x << ", " << y << "): got (" << got.r << ", " << got.g << ", " << got.b
         << "), want (" << want.r << ", " << want.g << ", " << want.b << ")";
}

TEST_F(Render, TintMultipliesWhatAnObjectDrawsItselfAndOpacityAboveOneIsOpaque) {
  // The tint's opacity has to be cut to 1 before it multiplies the primitive's. Cut first, the
  // left half stays at 128/255 and shows 152; multiplied first, 2 * 128/255 would come out opaque
  // white.
  scene.node("Over").setColor({1, 1, 1, 2});
  Image image = paint();
  struct Sample {
    const char* what;
    int x, y;
    Rgb want;
  };
  // Child lies at x 200 to 300, just right of the half its parent paints, so the two samples at y
  // 500 tell an inherited tint from an own one.
  const Sample samples[] = {
      {"red tint on white", 200, 200, {255, 0, 0}},
      {"tint opacity one half", 500, 200, kHalfWhite},
      {"tint opacity 2 keeps a half-opaque primitive half", 750, 200, kHalfWhite},
      {"tint opacity 2 draws an opaque primitive opaque", 850, 200, {255, 255, 255}},
      {"the parent's own drawing is tinted", 150, 500, {0, 0, 255}},
      {"its child is not", 250, 500, {255, 255, 255}},
      {"a picture takes its object's tint", 500, 500, {0, 255, 0}},
  };
  for (const Sample& s : samples)
    EXPECT_TRUE(colourAt(image, s.x, s.y, s.want)) << s.what;
}

TEST_F(Render, AChildIsClippedToItsClippingAncestor) {
  Image image = paint();
  // Window covers 700 to 900 across and 400 to 600 down, while Big reaches from 600 to 1000 and
  // from 300 to 700. These two points lie 5 px inside opposite corners of the window; the three
  // below lie within Big but outside the window, so they turn yellow if clipping fails.
  EXPECT_TRUE(colourAt(image, 705, 405, {255, 255, 0}));
  EXPECT_TRUE(colourAt(image, 895, 595, {255, 255, 0}));
  EXPECT_TRUE(colourAt(image, 650, 500, kGround)) << "left of the window";
  EXPECT_TRUE(colourAt(image, 800, 350, kGround)) << "above the window";
  EXPECT_TRUE(colourAt(image, 950, 500, kGround)) << "right of the window";
}

TEST_F(Render, JapaneseTextIsDrawnWithItsOwnGlyphsCentredInItsBox) {
  Image image = paint();
  // The limit of 30 lies below the ground's 48, so the background around the white box does not
  // count as ink.
  auto dark = [](Rgb c) { return c.r < 30 && c.g < 30 && c.b < 30; };
  Ink ink = inkIn(image, 100, 700, 880, 200, dark);
  ASSERT_GT(ink.count, 5000) << "no text drawn";
  // A strip 50 px high on each side of the box, across the full width, catches glyphs that spill
  // over.
  EXPECT_EQ(inkIn(image, 0, 650, 1080, 50, dark).count, 0) << "ink above the box";
  EXPECT_EQ(inkIn(image, 0, 900, 1080, 50, dark).count, 0) << "ink below the box";
  // The box spans 100 to 980 and 700 to 900, so its centre is (540, 800).
  EXPECT_NEAR((ink.x0 + ink.x1) / 2, 540, 20) << "centred across";
  EXPECT_NEAR((ink.y0 + ink.y1) / 2, 800, 30) << "centred down";
  // Ink is narrower than the glyphs' advance widths because of the space at their sides, hence the
  // wide margin around 750.
  EXPECT_NEAR(ink.x1 - ink.x0, 5 * 150, 80) << "five glyphs of 150 px";
  // Missing glyphs come out as identical boxes and would give a difference near 0. Five is the
  // number of characters in the text.
  EXPECT_GT(leastGlyphDifference(image, ink, 5, dark), 0.3) << "two glyphs look alike";
}

TEST_F(Render, EmojiAreInColourAndScaledToFitTheirBox) {
  Image image = paint();
  // The search area reaches 10 px past the box on each side, so that ink outside the box is found
  // and fails the bounds below.
  Ink ink = inkIn(image, 90, 990, 320, 320, colourful);
  ASSERT_GT(ink.count, 300 * 300 / 8) << "no emoji drawn";
  EXPECT_GE(ink.x0, 100);
  EXPECT_LE(ink.x1, 400);
  EXPECT_GE(ink.y0, 1000);
  EXPECT_LE(ink.y1, 1300);
  // The face draws it 136 px wide; the box is 300 px.
  EXPECT_GT(ink.x1 - ink.x0, 220) << "not scaled up to the box's width";
}

TEST_F(Render, ALabelWrapsJapaneseTextInsideItsPadding) {
  Image image = paint();
  // Glyph edges blend into the ground of 48; the limit of 200 keeps the solid parts of the strokes
  // and drops the faint rims.
  auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  Ink ink = inkIn(image, 500, 1000, 300, 500, white);
  ASSERT_GT(ink.count, 0);
  // The label spans 500 to 800 across from y 1000, and its padding of 10 leaves 510 to 790.
  EXPECT_GE(ink.x0, 510);
  EXPECT_LE(ink.x1, 790);
  EXPECT_GE(ink.y0, 1010);
  // Fifteen characters of 60 px in 280 px: four to a line, four lines.
  int bands = 0;
  // A line of text begins at an inked row that follows a blank one. This counts lines properly
  // only while at least one blank row separates them.
  bool inBand = false;
  for (int y = 1000; y < 1500; ++y) {
    bool inked = inkIn(image, 500, y, 300, 1, white).count > 0;
    bands += inked && !inBand;
    inBand = inked;
  }
  EXPECT_EQ(bands, 4);
}

TEST_F(Render, AnAnimatedObjectIsDrawnWhereItsTweenHasTakenIt) {
  // Before the animation plays, Mover covers 100 to 200 across.
  EXPECT_TRUE(colourAt(paint(), 150, 1450, {255, 0, 255}));
  scene.runtime().scene().animations()[0]->play();
  // Half of the 200 px path puts the object at 200 to 300, so x 110 is bare again and 250 is
  // covered.
  scene.frames(15);  // a quarter second: half way
  Image halfway = paint();
  EXPECT_TRUE(colourAt(halfway, 110, 1450, kGround));
  EXPECT_TRUE(colourAt(halfway, 250, 1450, {255, 0, 255}));
  // Sixty frames in all make a full second, past the animation's half second; the object must rest
  // at 300 to 400 and not run on or return.
  scene.frames(45);
  Image done = paint();
  EXPECT_TRUE(colourAt(done, 250, 1450, kGround));
  EXPECT_TRUE(colourAt(done, 350, 1450, {255, 0, 255}));
}

TEST_F(Render, EdgesAreSmooth) {
  Image image = paint();
  // The slope's edge crosses row 1200 at x = 950.
  int between = 0;
  // The triangle is 200 px wide at y 1000 and 0 at y 1400, so 100 px remain at y 1200. A pixel
  // counts when it is clearly neither ground nor white, which a hard edge would never give.
  for (int x = 940; x < 960; ++x) {
    Rgb c = image.at(x, 1200);
    between += c.r > kGround.r + 20 && c.r < 235;
  }
  EXPECT_GE(between, 1);
  EXPECT_TRUE(colourAt(image, 900, 1200, {255, 255, 255}));
  EXPECT_TRUE(colourAt(image, 1000, 1200, kGround));
}

TEST_F(Render, SliderShowsItsValueAndHotspotsAreMarkedOnRequest) {
  Image plain = paint();
  // A value of 0.25 on a track of 800 px that starts at 100 puts the knob at 300.
  EXPECT_TRUE(colourAt(plain, 300, 1750, {255, 255, 255})) << "knob at a quarter";
  EXPECT_TRUE(colourAt(plain, 150, 1750, {46, 143, 191}, 10)) << "track filled left of it";
  EXPECT_TRUE(colourAt(plain, 700, 1750, {201, 214, 222}, 10)) << "track empty right of it";
  // This corner must be bare here, or finding the outline's colour there below would prove
  // nothing.
  EXPECT_TRUE(colourAt(plain, 102, 1702, kGround));

  Image marked = paint(1080, 1920, true);
  EXPECT_TRUE(colourAt(marked, 102, 1702, {255, 212, 0}, 10)) << "hotspot outline";
}

TEST_F(Render, TheCanvasIsLetterboxedIntoAnOutputOfAnotherShape) {
  // 600 x 600: the canvas is scaled by 600 / 1920 and centred, with bars left and right.
  Image image = paint(600, 600);
  // The scale is 0.3125, so the canvas is 337.5 px wide and each bar 131.25 px. The samples keep 3
  // to 5 px away from the borders to stay clear of rounding.
  float scale = 600.0f / 1920, left = (600 - 1080 * scale) / 2;
  EXPECT_TRUE(colourAt(image, static_cast<int>(left) - 3, 300, {0, 0, 0})) << "left bar";
  EXPECT_TRUE(colourAt(image, static_cast<int>(600 - left) + 3, 300, {0, 0, 0})) << "right bar";
  EXPECT_TRUE(colourAt(image, static_cast<int>(left) + 5, 300, kGround));
  // Canvas point (200, 200), the middle of Tinted, lands at about (193, 62).
  EXPECT_TRUE(colourAt(image, static_cast<int>(left + 200 * scale), static_cast<int>(200 * scale),
                       {255, 0, 0}))
      << "the red square where the canvas puts it";
}

TEST_F(Render, AFrameDoesNotRasteriseTextAgain) {
  paint();
  // The first paint fills the cache, so the count is taken after it and the second paint must add
  // nothing.
  auto first = frames_.canvas().textCache().rasterised();
  paint();
  EXPECT_EQ(frames_.canvas().textCache().rasterised(), first);
  scene.node("Label").label()->setText("かもめ");
  paint();
  // Exactly one more: the new label text is rasterised once, and the other texts still come from
  // the cache.
  EXPECT_EQ(frames_.canvas().textCache().rasterised(), first + 1);
}

TEST_F(Render, AShapeThatStaysOrMovesIsNotTessellatedAgain) {
  const Rgb white{255, 255, 255};
  Image first = paint();
  EXPECT_TRUE(colourAt(first, 870, 1010, white));
  // Read through the canvas that painted the first frame; the later paints have the same size and
  // so keep its meshes.
  auto made = frames_.canvas().painter().keptMeshes().tessellated();
  paint();
  EXPECT_EQ(frames_.canvas().painter().keptMeshes().tessellated(), made) << "a still frame";
  // Moves the shape 37 px right, from 850 to 887. At y 1010 that uncovers x 870 and still covers
  // 892, so the pixels show that the kept mesh follows the object.
  scene.node("Slope").setLocalPosition({887, 1000, 0});
  Image moved = paint();
  EXPECT_EQ(frames_.canvas().painter().keptMeshes().tessellated(), made) << "a moved shape";
  EXPECT_TRUE(colourAt(moved, 870, 1010, kGround)) << "the slope left its old place";
  EXPECT_TRUE(colourAt(moved, 892, 1010, white)) << "and is drawn at its new one";
}

}  // namespace
}  // namespace sea::test
