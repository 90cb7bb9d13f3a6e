#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl_frames.h"
#include "runtime/scene_loader.h"
#include "support/shipped_scene.h"

namespace sea::test {
namespace {

const SceneDefinition& scene() {
  return shippedScene(gameRegistry()).definition;
}

// The pictures of a lamp panel's values, value 0 first: "<Class>_Color_<value>" in the order
// the scene lists them, which is the order of the values.
std::vector<const PictureDef*> valuePictures(const std::string& panel) {
  std::vector<const PictureDef*> out;
  for (const PictureDef& p : scene().pictures) {
    if (p.name.rfind(panel + "_Color_", 0) == 0) out.push_back(&p);
  }
  return out;
}

constexpr int kSide = 320;

// How far the pictures of a panel reach from their origin, across and down.
std::pair<float, float> extentOf(const std::vector<const PictureDef*>& pictures) {
  float w = 1, h = 1;
  for (const PictureDef* p : pictures) {
    for (const DrawOp& op : p->draw) {
      float r = op.kind == DrawOp::Kind::Circle ? op.radius : 0;
      w = std::max(w, op.x + op.w + r);
      h = std::max(h, op.y + op.h + r);
    }
  }
  return {w, h};
}

// A picture drawn on a grey ground, scaled to fill the surface across or down, and seen in grey:
// the luminance of each pixel where the picture lies, 0 to 255.
std::vector<int> greyPicture(OffscreenCanvas& canvas, const DrawList& draw,
                             std::pair<float, float> extent) {
  auto [w, h] = extent;
  float side = std::max(w, h);
  DrawList onGround{DrawOp{}};
  onGround[0].color = {0.5f, 0.5f, 0.5f, 1};
  onGround[0].w = onGround[0].h = side;
  onGround.insert(onGround.end(), draw.begin(), draw.end());
  canvas.paintList(onGround, side, side);
  int across = static_cast<int>(kSide * w / side), down = static_cast<int>(kSide * h / side);
  std::vector<int> grey;
  for (int y = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x) {
      std::uint32_t p = canvas.pixel(x, y);
      int r = static_cast<int>(p >> 16 & 0xff), g = static_cast<int>(p >> 8 & 0xff),
          b = static_cast<int>(p & 0xff);
      grey.push_back((299 * r + 587 * g + 114 * b) / 1000);
    }
  }
  return grey;
}

// Two greys differ clearly where at least 2 % of the picture changes by more than a fifth of
// the scale: a digit for another, a mark for another, not a hue for another.
bool differClearly(const std::vector<int>& a, const std::vector<int>& b) {
  std::size_t changed = 0;
  for (std::size_t k = 0; k < a.size(); ++k)
    changed += std::abs(a[k] - b[k]) > 51;
  return changed * 100 >= a.size() * 2;
}

class ColourMarks : public ::testing::TestWithParam<const char*> {};

TEST_P(ColourMarks, EveryTwoStatesOfTheLampPanelDifferClearlyInGrey) {
  std::string error;
  Fonts* fonts = OffscreenFrames::fonts(error);
  ASSERT_TRUE(fonts) << error;
  auto canvas = OffscreenCanvas::create(*fonts, kSide, kSide, error);
  ASSERT_TRUE(canvas) << error;
  auto pictures = valuePictures(GetParam());
  ASSERT_GE(pictures.size(), 2u);
  std::vector<std::vector<int>> greys;
  auto extent = extentOf(pictures);
  for (const PictureDef* p : pictures)
    greys.push_back(greyPicture(*canvas, p->draw, extent));
  for (std::size_t i = 0; i < greys.size(); ++i) {
    for (std::size_t j = i + 1; j < greys.size(); ++j) {
      EXPECT_TRUE(differClearly(greys[i], greys[j]))
          << pictures[i]->name << " and " << pictures[j]->name << " look alike in grey";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLampPanel, ColourMarks,
                         ::testing::Values("BinQ", "BoneQ", "FishQ", "HariQ", "HoQ", "KaiQ",
                                           "KuraQ", "KuziraQ", "OriQ", "TyaQ", "YadoQ"));

// The colour names a draw list carries as marks, left to right.
std::string marksOf(const DrawList& draw) {
  static const std::vector<std::string> kShapes = {"赤", "青", "緑", "黄", "紫"};
  std::vector<const DrawOp*> marks;
  for (const DrawOp& op : draw) {
    if (op.kind == DrawOp::Kind::Text &&
        std::find(kShapes.begin(), kShapes.end(), op.text) != kShapes.end())
      marks.push_back(&op);
  }
  std::stable_sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->x < b->x; });
  std::string out;
  for (const DrawOp* op : marks)
    out += op->text;
  return out;
}

const ObjectDef& object(const std::string& name) {
  const auto& objects = scene().objects;
  auto it = std::find_if(objects.begin(), objects.end(), [&](auto& o) { return o.name == name; });
  EXPECT_NE(it, objects.end()) << name;
  return *it;
}

TEST(ColourMarks, TheHarpIsPlayedFromTheScoreByShapesAloneWithoutHearingIt) {
  // Each string carries its colour's name; the score's notes carry the same marks, so the
  // melody (green, blue, red, yellow, green, green) reads without colour and without sound.
  EXPECT_EQ(marksOf(object("RedG").draw), "赤");
  EXPECT_EQ(marksOf(object("BlueG").draw), "青");
  EXPECT_EQ(marksOf(object("GreenG").draw), "緑");
  EXPECT_EQ(marksOf(object("YellowG").draw), "黄");
  EXPECT_EQ(marksOf(object("Wall16").draw), "緑青赤黄緑緑");
}

TEST(ColourMarks, TheFishAndTheCageBarsCarryTheShapesOfTheirLamps) {
  // The barrel's lamps are named by the fish above them and found on the desk in the mansion.
  EXPECT_EQ(marksOf(object("FishQBox").draw), "赤緑青紫黄");
  for (auto [fish, shape] : {std::pair{"RFish", "赤"},
                             {"BFish", "青"},
                             {"GFish", "緑"},
                             {"YFish", "黄"},
                             {"PFish", "紫"}})
    EXPECT_EQ(marksOf(object(fish).draw), shape) << fish;
  const char* lamps[] = {"FishQ_Color_R", "FishQ_Color_B", "FishQ_Color_G", "FishQ_Color_Y",
                         "FishQ_Color_P", "OriQ_Color_R",  "OriQ_Color_B",  "OriQ_Color_G"};
  std::string shapes;
  for (const char* name : lamps) {
    for (const PictureDef& p : scene().pictures) {
      if (p.name == name) shapes += marksOf(p.draw);
    }
  }
  EXPECT_EQ(shapes, "赤青緑黄紫赤青緑");
  // The cage's bars, upper row then lower row, left to right: green, blue, blue; blue, red, blue.
  std::string bars = marksOf(object("Wall07").draw);
  EXPECT_EQ(bars.size(), std::string("緑青青青赤青").size());
  for (const char* shape : {"緑", "青", "赤"})
    EXPECT_NE(bars.find(shape), std::string::npos) << shape;
}

}  // namespace
}  // namespace sea::test
