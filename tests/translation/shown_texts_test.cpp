// Every text the player can see, in both languages: each has its English translation, and each
// fits its box at the text size it is drawn at.
#include <gtest/gtest.h>

#include <set>

#include "backends/portable/frame_signature.h"
#include "backends/portable/utf8.h"
#include "backends/sdl/font_lookup.h"
#include "backends/sdl/fonts.h"
#include "backends/sdl/text_raster.h"
#include "backends/services/service_panels.h"
#include "hints/hint_stages.h"
#include "runtime/runtime.h"
#include "runtime/save_notice.h"
#include "runtime/scene_loader.h"
#include "support/game_fixture.h"
#include "support/shipped_scene.h"

namespace sea::test {
namespace {

// One text as the player sees it, in the box it is drawn in (no box: drawn unconstrained).
struct ShownText {
  std::string text;
  std::string where;
  float w = 0, h = 0, size = 0;
  bool bold = false;
};

// Whether a text is written in Japanese, and so needs a translation (digits, arrows and marks
// read the same in both languages).
bool isJapanese(const std::string& text) {
  for (const std::string& cluster : utf8Clusters(text)) {
    std::size_t length = 0;
    char32_t c = decodeUtf8(cluster, length);
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xFF00 && c <= 0xFFEF))
      return true;
  }
  return false;
}

void addList(std::vector<ShownText>& out, const DrawList& list, const std::string& where) {
  for (const DrawOp& op : list) {
    if (op.kind == DrawOp::Kind::Text && isJapanese(op.text))
      out.push_back({op.text, where, op.w, op.h, op.size, op.bold});
  }
}

// The hint label's box: what the label leaves inside its padding.
ShownText hintBox(const LoadedScene& scene, const char* object) {
  for (const ObjectDef& o : scene.definition.objects) {
    if (o.name == object && o.label) {
      return {"", object, o.w - 2 * o.label->padding, o.h - 2 * o.label->padding, o.label->size};
    }
  }
  ADD_FAILURE() << "the scene has no label " << object;
  return {};
}

// The texts of the scene's objects and pictures, the hint and answer texts in their labels,
// the services' panels and the save notice (without boxes here: they are laid out by the code
// that draws them).
std::vector<ShownText> everyText(const LoadedScene& scene) {
  std::vector<ShownText> out;
  for (const ObjectDef& o : scene.definition.objects) {
    addList(out, o.draw, "object " + o.name);
    if (o.label && isJapanese(o.label->text))
      out.push_back({o.label->text, "label " + o.name, 0, 0, o.label->size});
  }
  for (const PictureDef& p : scene.definition.pictures)
    addList(out, p.draw, "picture " + p.name);
  ShownText hint = hintBox(scene, "HintText"), answer = hintBox(scene, "AnswerText");
  for (std::size_t k = 0; k < kHintStages.size(); ++k) {
    std::string stage = "stage " + std::to_string(k + 1);
    ShownText h = hint, a = answer;
    h.text = std::string(kHintStages[k].hint);
    h.where = stage + " hint in " + hint.where;
    a.text = std::string(kHintStages[k].answerText());
    a.where = stage + " answer in " + answer.where;
    out.push_back(h);
    out.push_back(a);
  }
  for (const std::string& t : serviceOverlayTexts())
    out.push_back({t, "the services' overlay"});
  for (const std::string& t : SaveNotice::texts())
    out.push_back({t, "the save notice"});
  return out;
}

TEST(ShownTexts, EveryTextThePlayerSeesHasItsEnglishAndTheCatalogueHoldsNoOtherText) {
  const LoadedScene& scene = shippedScene(gameRegistry());
  ASSERT_GT(scene.english.size(), 0u) << "assets/locale/en.po was not read";
  std::set<std::string> needed;
  std::string missing;
  for (const ShownText& t : everyText(scene)) {
    needed.insert(t.text);
    if (!scene.english.find(t.text) && missing.find("\"" + t.text + "\"") == std::string::npos)
      missing += "  " + t.where + ": \"" + t.text + "\"\n";
  }
  EXPECT_TRUE(missing.empty()) << "untranslated (add them to assets/locale/en.po):\n" << missing;
  std::string unused;
  for (const std::string& key : scene.english.keys()) {
    if (!needed.count(key)) unused += "  \"" + key + "\"\n";
  }
  EXPECT_TRUE(unused.empty()) << "in assets/locale/en.po but shown nowhere:\n" << unused;
}

// The text sizes the game draws at: a factor on each text's own size.
const float kTextScales[] = {1.0f};

// The services' panels, as they are drawn in each language.
std::vector<std::pair<ShownText, Language>> overlayTexts(const Translation& tr) {
  std::vector<std::pair<ShownText, Language>> out;
  for (const DrawList& picture : serviceOverlayPictures(tr)) {
    for (const DrawOp& op : picture) {
      if (op.kind == DrawOp::Kind::Text)
        out.push_back(
            {{op.text, "the services' overlay", op.w, op.h, op.size, op.bold}, op.language});
    }
  }
  return out;
}

TEST(ShownTexts, EveryTextFitsItsBoxInBothLanguages) {
  const LoadedScene& scene = shippedScene(gameRegistry());
  FontLookup lookup = findFonts();
  ASSERT_TRUE(lookup.files) << lookup.error;
  std::string error;
  auto fonts = Fonts::open(*lookup.files, error);
  ASSERT_TRUE(fonts) << error;
  Translation japanese(&scene.english, Language::Japanese);
  Translation english(&scene.english, Language::English);
  // Each text as the player reads it in each language, with the language it is drawn in.
  std::vector<std::pair<ShownText, Language>> shown = overlayTexts(japanese);
  for (auto& text : overlayTexts(english))
    shown.push_back(std::move(text));
  for (const ShownText& t : everyText(scene)) {
    if (t.w <= 0 || t.h <= 0) continue;
    ShownText translated = t;
    translated.text = english(t.text);
    shown.push_back({t, Language::Japanese});
    shown.push_back({translated, english.languageOf(t.text)});
  }
  std::string overflowing;
  for (float scale : kTextScales) {
    for (const auto& [t, language] : shown) {
      TextStyle style;
      style.pixelSize = static_cast<int>(std::lround(t.size * scale));
      style.bold = t.bold;
      style.wrapWidth = static_cast<int>(t.w);
      style.language = language;
      TextExtent extent = measureText(*fonts, t.text, style);
      // The letters of each line fill about its em box; the spacing under the last one may
      // stand over the box. Japanese lets one closing mark hang past the end of a line.
      float size = static_cast<float>(style.pixelSize);
      float lineSkip = extent.lines ? static_cast<float>(extent.height) / extent.lines : 0;
      float inked = extent.lines ? (extent.lines - 1) * lineSkip + size : 0;
      float widest = language == Language::Japanese ? t.w + size : t.w;
      if (static_cast<float>(extent.width) > widest || inked > t.h) {
        overflowing += "  " + t.where + " (" + std::string(languageCode(language)) + ", " +
                       std::to_string(static_cast<int>(t.w)) + "x" +
                       std::to_string(static_cast<int>(t.h)) + ", size " +
                       std::to_string(style.pixelSize) + "): " + std::to_string(extent.width) +
                       "x" + std::to_string(extent.height) + " in " + std::to_string(extent.lines) +
                       " lines: \"" + t.text + "\"\n";
      }
    }
  }
  EXPECT_GT(shown.size(), 600u);
  EXPECT_TRUE(overflowing.empty()) << "texts that do not fit their boxes:\n" << overflowing;
}

// The texts a frame shows, in draw order.
std::vector<std::string> textsOf(const FrameDrawData& frame) {
  std::vector<std::string> out;
  for (const FramePrimitive& p : frame.primitives) {
    if (p.op->kind == DrawOp::Kind::Text) out.push_back(p.op->text);
  }
  return out;
}

class LanguageSwitch : public GameFixture {};

TEST_F(LanguageSwitch, EveryShownTextChangesAtOnceAndBackWithoutARestart) {
  playOpening();
  must("call Item.PushButtonMenu");
  must("call Item.PushButtonHint");
  must("call Item.PushButtonHintKaku");
  // No network has a video: the hint opens anyway, its label set by the game in Japanese.
  must("call Item.UserChoseToWatchAd");
  ASSERT_TRUE(visible("Item.Hint"));
  FrameDrawData japanese = runtime().drawData();
  std::vector<std::string> before = textsOf(japanese);
  ASSERT_GT(before.size(), 5u);
  runtime().setLanguage(Language::English);
  FrameDrawData english = runtime().drawData();
  EXPECT_NE(frameSignature(english), frameSignature(japanese)) << "the window would not redraw";
  std::vector<std::string> after = textsOf(english);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t k = 0; k < after.size(); ++k) {
    EXPECT_FALSE(isJapanese(after[k])) << "still in Japanese: " << after[k];
    if (isJapanese(before[k])) {
      EXPECT_NE(after[k], before[k]);
    }
  }
  EXPECT_NE(std::find(after.begin(), after.end(), "Menu"), after.end());
  EXPECT_NE(std::find_if(after.begin(), after.end(),
                         [](const std::string& t) { return t.starts_with("The puzzle on"); }),
            after.end())
      << "the hint label is not shown in English";
  runtime().setLanguage(Language::Japanese);
  EXPECT_EQ(textsOf(runtime().drawData()), before);
  EXPECT_EQ(frameSignature(runtime().drawData()), frameSignature(japanese));
}

}  // namespace
}  // namespace sea::test
