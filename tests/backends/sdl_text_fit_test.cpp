#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/sdl/text_raster.h"
#include "backends/sdl_frames.h"
#include "runtime/scene_loader.h"
#include "runtime/settings.h"
#include "support/shipped_scene.h"

namespace sea::test {
namespace {

// One text of the scene as the player may see it, and the box it must stay in.
struct PlacedText {
  std::string where;
  std::string text;
  float size;
  bool bold;
  DrawOp::Align align;
  float w, h;
  bool followsTextSize;
  float slack = 0;  // a label's padding, which a hanging character may take
};

// Every text the scene can show: each text of every draw list and picture, and for the two
// labels every hint and every answer they show.
std::vector<PlacedText> sceneTexts() {
  const SceneDefinition& scene = shippedScene(gameRegistry()).definition;
  std::vector<PlacedText> out;
  auto addList = [&](const std::string& where, const DrawList& list, bool body) {
    for (const DrawOp& op : list) {
      if (op.kind == DrawOp::Kind::Text && !op.text.empty())
        out.push_back({where, op.text, op.size, op.bold, op.align, op.w, op.h, body});
    }
  };
  for (const ObjectDef& o : scene.objects)
    addList(o.name, o.draw, o.bodyText);
  for (const PictureDef& p : scene.pictures)
    addList(p.name, p.draw, false);
  std::ifstream in(std::string(SEA_SOURCE_DIR) + "/tests/hints/stage_texts.json");
  nlohmann::json stages = nlohmann::json::parse(in);
  for (const ObjectDef& o : scene.objects) {
    if (!o.label) continue;
    const LabelDef& l = *o.label;
    float w = o.w - 2 * l.padding, h = o.h - 2 * l.padding;
    for (const auto& stage : stages) {
      for (const char* field : {"hint", "answer"})
        out.push_back(
            {o.name + " (stage " + std::to_string(stage["stage"].get<int>()) + " " + field + ")",
             stage[field], l.size, false, l.align, w, h, true, l.padding});
    }
  }
  return out;
}

// The height of one line of a style, as laid out.
int lineHeight(Fonts& fonts, const TextStyle& style) {
  SDL_Surface* one = rasteriseText(fonts, "あ", style);
  int h = one ? one->h : 1;
  SDL_FreeSurface(one);
  return std::max(h, 1);
}

class TextFit : public ::testing::TestWithParam<int> {};

// Lays every text out as the window draws it, at the text size of the parameter, and measures
// its lines against its box.
TEST_P(TextFit, EveryTextOfTheSceneFitsItsBoxAtThisTextSize) {
  std::string error;
  Fonts* fonts = OffscreenFrames::fonts(error);
  ASSERT_TRUE(fonts) << error;
  const float least = minimumTextSize(GetParam());
  std::vector<PlacedText> texts = sceneTexts();
  ASSERT_GT(texts.size(), 300u);
  int measured = 0;
  for (const PlacedText& t : texts) {
    float size = t.followsTextSize ? std::max(t.size, least) : t.size;
    TextStyle style{static_cast<int>(std::lround(size)), t.bold, t.align,
                    static_cast<int>(std::lround(t.w)), 0xffffff};
    SDL_Surface* laid = rasteriseText(*fonts, t.text, style);
    if (!laid) continue;
    ++measured;
    // Closing punctuation hangs past the end of a full line, by one character at most.
    EXPECT_LE(laid->w, t.w + size + t.slack)
        << t.where << ": \"" << t.text << "\" at " << size << " px";
    // The lines from the top of the first to the foot of the last: a line's letters fill its
    // pixel size, and each line below starts a line's height further down.
    int lines = laid->h / lineHeight(*fonts, style);
    float tall = static_cast<float>((lines - 1) * lineHeight(*fonts, style)) + size;
    EXPECT_LE(tall, t.h + 1) << t.where << ": \"" << t.text << "\" at " << size << " px, " << lines
                             << " lines";
    SDL_FreeSurface(laid);
  }
  EXPECT_EQ(measured, static_cast<int>(texts.size()));
}

INSTANTIATE_TEST_SUITE_P(EveryTextSize, TextFit, ::testing::Range(0, kTextSizes));

}  // namespace
}  // namespace sea::test
