/*
 * Checks how banners, ad panels and the rating dialog are laid over the game's frame, how presses
 * on them are answered and in which language their texts appear. The layout tests need only a
 * window size: layoutScreen places the canvas and strips, and pressOverlay turns an output point
 * into an action. The fixture's tests compose a frame from a scene's draw data and inspect its
 * list of primitives without rendering it. That list holds the game first, then the banner strips,
 * then the dialog or panel, and some tests index into it on that footing.
 */
#include "backends/services/service_panels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/service_scene.h"
#include "effects/scene_harness.h"
#include "runtime/catalogue.h"
#include "runtime/runtime.h"

namespace sea::test {
namespace {

// Keeps draw order and duplicates, so callers can count how often a text is drawn.
std::vector<std::string> textsOf(const ScreenFrame& screen) {
  std::vector<std::string> texts;
  for (const FramePrimitive& p : screen.draw.primitives) {
    if (p.op->kind == DrawOp::Kind::Text) texts.push_back(p.op->text);
  }
  return texts;
}

// Matches a whole text, not a part of one: a status must agree to the last character, its number
// included.
bool shows(const ScreenFrame& screen, const std::string& text) {
  auto texts = textsOf(screen);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ServicePanels : public ::testing::Test {
 protected:
  ScreenFrame compose(const ServiceScreen& s, const Translation& tr = Translation{}) {
    return composeScreen(scene_.runtime().drawData(), s, tr);
  }
  // The number of primitives the game draws by itself, which is also the index in a composed frame
  // where the services' own primitives begin.
  std::size_t gamePrimitives() { return scene_.runtime().drawData().primitives.size(); }

  SceneHarness scene_{kServiceScene};
};

TEST(ServiceLayout, TheCanvasSitsBetweenTheStripsAtEveryWindowShape) {
  // An exact fit, the same shape at half size, a window too wide and one too narrow. At 540 x 1120
  // the scale is 0.5, so a strip 160 high takes 80 output pixels.
  for (auto [w, h] : {std::pair{1080, 2240}, {540, 1120}, {1920, 1080}, {400, 1600}}) {
    ScreenLayout l = layoutScreen(w, h, withBanners());
    EXPECT_EQ(l.whole.canvasHeight, kCanvasHeight + 2 * kBannerHeight);
    Point screenTop = l.whole.toOutput(0, 0), screenBottom = l.whole.toOutput(0, 2240);
    Point canvasTop = l.canvas.toOutput(0, 0), canvasBottom = l.canvas.toOutput(0, kCanvasHeight);
    float strip = kBannerHeight * l.whole.scale;
    EXPECT_NEAR(canvasTop.y - screenTop.y, strip, 0.01) << w << "x" << h;
    EXPECT_NEAR(screenBottom.y - canvasBottom.y, strip, 0.01) << w << "x" << h;
    EXPECT_GE(screenTop.y, -0.01);
    EXPECT_LE(screenBottom.y, static_cast<float>(h) + 0.01f);
    EXPECT_NEAR(l.canvas.scale, l.whole.scale, 1e-6);
  }
  // Two banners at the top still share one strip: the height grows by one kBannerHeight, from 1920
  // to 2080.
  ServiceScreen onlyTop;
  onlyTop.topBanners = 2;
  EXPECT_EQ(layoutScreen(1080, 2080, onlyTop).canvasTop, kBannerHeight);
  EXPECT_EQ(screenHeight(onlyTop), kCanvasHeight + kBannerHeight);
  ScreenLayout plain = layoutScreen(1080, 1920, ServiceScreen{});
  EXPECT_EQ(plain.canvasTop, 0);
  EXPECT_NEAR(plain.canvas.scale, 1, 1e-6);
}

TEST(ServiceLayout, APanelOrTheDialogTakesEveryPressAndOnlyItsControlsDoSomething) {
  ScreenLayout l = layoutScreen(1080, 2240, withBanners());
  ServiceScreen panel = withBanners();
  panel.panel = ServiceScreen::Panel::Rewarded;
  // The window matches the screen at scale 1, so y = 100 falls within the top strip: the panel's
  // close control is placed on the whole screen, not on the canvas.
  EXPECT_EQ(pressOverlay(l, panel, 900, 100).kind, OverlayPress::Kind::ClosePanel);
  EXPECT_EQ(pressOverlay(l, panel, 540, 1200).kind, OverlayPress::Kind::Swallowed);

  ServiceScreen dialog = withBanners();
  dialog.ratingDialog = true;
  // The dialog is laid out on the canvas, which starts below the top strip here.
  for (int star = 1; star <= 5; ++star) {
    // Stars are 158 apart on the canvas, the first at x = 219, so the third is at 219 + 158 * 2 =
    // 535 and the fifth at 851.
    Point at = l.canvas.toOutput(static_cast<float>(219 + 158 * (star - 1)), 970);
    OverlayPress press = pressOverlay(l, dialog, at.x, at.y);
    EXPECT_EQ(press.kind, OverlayPress::Kind::Rate) << star;
    EXPECT_EQ(press.stars, star);
  }
  // The button for later answers with the same kind as a star, and only its count of 0 tells that
  // no rating was given.
  Point later = l.canvas.toOutput(540, 1160);
  OverlayPress notNow = pressOverlay(l, dialog, later.x, later.y);
  EXPECT_EQ(notNow.kind, OverlayPress::Kind::Rate);
  EXPECT_EQ(notNow.stars, 0);
  // A press beside the dialog's controls must not fall through to the game beneath it.
  EXPECT_EQ(pressOverlay(l, dialog, 20, 1000).kind, OverlayPress::Kind::Swallowed);

  EXPECT_EQ(pressOverlay(l, withBanners(), 540, 1000).kind, OverlayPress::Kind::Game);
}

TEST_F(ServicePanels, WithNothingUpTheScreenIsTheGamesFrame) {
  FrameDrawData game = scene_.runtime().drawData();
  // Copied first because the frame is moved into composeScreen below. The loop then compares the
  // op pointers, so the primitives must refer to the very same draw operations, not to equal ones.
  std::vector<FramePrimitive> before = game.primitives;
  ScreenFrame screen = composeScreen(std::move(game), {}, Translation{});
  EXPECT_EQ(screen.height, kCanvasHeight);
  ASSERT_EQ(screen.draw.primitives.size(), before.size());
  for (std::size_t k = 0; k < before.size(); ++k) {
    EXPECT_EQ(screen.draw.primitives[k].op, before[k].op);
    EXPECT_EQ(screen.draw.primitives[k].y, before[k].y);
    EXPECT_EQ(screen.draw.primitives[k].clip, before[k].clip);
  }
}

TEST_F(ServicePanels, BannersTakeStripsOfTheirOwnAndTheGameMovesBetweenThem) {
  ScreenFrame screen = compose(withBanners());
  EXPECT_EQ(screen.height, kCanvasHeight + 2 * kBannerHeight);
  const ClipRect top{0, 0, kCanvasWidth, kBannerHeight};
  // Clips are given by their edges, not by a size: the canvas runs from y = 160 to 2080 and the
  // bottom strip from there to 2240.
  const ClipRect canvas{0, kBannerHeight, kCanvasWidth, kBannerHeight + kCanvasHeight};
  const ClipRect bottom{0, canvas.y1, kCanvasWidth, canvas.y1 + kBannerHeight};
  int inTop = 0, inCanvas = 0, inBottom = 0;
  for (const FramePrimitive& p : screen.draw.primitives) {
    inTop += p.clip == top;
    inBottom += p.clip == bottom;
    // A clip lies within the canvas exactly when cutting it to the canvas leaves it unchanged. The
    // count must equal the game's own, so no game primitive may reach into a strip and no banner
    // primitive onto the canvas.
    if (p.clip.intersect(canvas) == p.clip) ++inCanvas;
  }
  EXPECT_EQ(static_cast<std::size_t>(inCanvas), gamePrimitives());
  EXPECT_GT(inTop, 0);
  EXPECT_EQ(inTop, inBottom) << "one banner each";
  // The corner control is still at its place on the canvas, now below the top strip.
  bool corner = false;
  for (const FramePrimitive& p : screen.draw.primitives)
    corner |= p.x == 900 && p.y == 1800 + kBannerHeight && p.op->color.g == 0;
  EXPECT_TRUE(corner);
  auto texts = textsOf(screen);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "SIMULATED BANNER AD"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "広告"), 2);
}

TEST_F(ServicePanels, EachPanelShowsWhatItIsAndHowLongItRunsAtEachPointOfItsCountdown) {
  using Panel = ServiceScreen::Panel;
  struct Case {
    Panel panel;
    double secondsLeft;
    const char* title;
    const char* status;
  };
  // Seconds are rounded up, so 2.5 shows 3 and 0.01 still shows 1. The closing message appears
  // only at 0, never beside a countdown of 0 seconds.
  const Case cases[] = {
      {Panel::Rewarded, 5, "動画を見てヒントをもらおう", "あと 5 秒で報酬"},
      {Panel::Rewarded, 4.99, "動画を見てヒントをもらおう", "あと 5 秒で報酬"},
      {Panel::Rewarded, 2.5, "動画を見てヒントをもらおう", "あと 3 秒で報酬"},
      {Panel::Rewarded, 0.01, "動画を見てヒントをもらおう", "あと 1 秒で報酬"},
      {Panel::Rewarded, 0, "動画を見てヒントをもらおう", "報酬を獲得しました！"},
      {Panel::Interstitial, 4.2, "インタースティシャル広告", "残り 5 秒"},
      {Panel::Interstitial, 0, "インタースティシャル広告", "広告は終わりました"},
      {Panel::Video, 1, "動画広告", "残り 1 秒"},
      {Panel::Video, 0, "動画広告", "広告は終わりました"},
  };
  for (const Case& c : cases) {
    for (ServiceScreen s : {ServiceScreen{}, withBanners()}) {
      s.panel = c.panel;
      s.secondsLeft = c.secondsLeft;
      ScreenFrame screen = compose(s);
      std::string where = std::string(c.status) + (s.topBanners ? " with banners" : "");
      EXPECT_TRUE(shows(screen, c.title)) << where;
      EXPECT_TRUE(shows(screen, c.status)) << where;
      EXPECT_TRUE(shows(screen, "× 閉じる")) << where;
      EXPECT_TRUE(shows(screen, "シミュレーション広告")) << where;
      EXPECT_TRUE(shows(screen, "SIMULATED ADVERTISEMENT (not a real ad)")) << where;
      // It covers the whole screen, strips included, over everything else.
      const std::size_t game = gamePrimitives();
      // The panel is the last ten primitives, and what remains after the game's belongs to the
      // strips, none without banners. The panel's first primitive, its ground, thus sits at game +
      // strips; adding a primitive to the panel means changing the 10.
      const std::size_t strips = screen.draw.primitives.size() - game - 10;
      const FramePrimitive& ground = screen.draw.primitives[game + strips];
      EXPECT_EQ(ground.op->kind, DrawOp::Kind::Rect) << where;
      // The height follows the strips: 1920 without banners, 2240 with both.
      EXPECT_EQ(ground.op->h, screen.height) << where;
      EXPECT_EQ(ground.op->color.a, 1) << where;
      EXPECT_EQ(ground.clip, (ClipRect{0, 0, kCanvasWidth, screen.height})) << where;
    }
  }
}

TEST_F(ServicePanels, TheRatingDialogLiesOverTheCanvasWithFiveStarsAndALater) {
  ServiceScreen s = withBanners();
  s.ratingDialog = true;
  ScreenFrame screen = compose(s);
  auto texts = textsOf(screen);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "★"), 5);
  for (const char* t :
       {"海からの脱出を評価", "星をタップしてください", "あとで", "SIMULATED STORE REVIEW"})
    EXPECT_TRUE(shows(screen, t)) << t;
  const ClipRect canvas{0, kBannerHeight, kCanvasWidth, kBannerHeight + kCanvasHeight};
  // The two strips add 16 primitives after the game's, so the dialog's first one, its shade, has
  // this index. It changes with the number of primitives a banner draws.
  const FramePrimitive& shade = screen.draw.primitives[gamePrimitives() + 16];
  EXPECT_EQ(shade.clip, canvas);
  EXPECT_EQ(shade.y, kBannerHeight);
  EXPECT_LT(shade.op->color.a, 1) << "the game shows through the shade";
  // The same screen without the dialog lacks the button, so the text found above comes from the
  // dialog itself.
  EXPECT_FALSE(shows(compose(withBanners()), "あとで"));
}

// The language a text of the screen is drawn in; none when the screen shows no such text.
std::optional<Language> languageOf(const ScreenFrame& screen, const std::string& text) {
  // The first match decides, even if the same text is drawn again later in another language.
  for (const FramePrimitive& p : screen.draw.primitives) {
    if (p.op->kind == DrawOp::Kind::Text && p.op->text == text) return p.op->language;
  }
  return std::nullopt;
}

TEST_F(ServicePanels, TheServicesTextsAreShownInTheLanguageOfTheTranslation) {
  std::string error;
  // The countdown's entry keeps its {} placeholder, so the lookup must use the text before the
  // number is filled in: 2.5 seconds becomes 3, then "Reward in 3 s". The panel's title is left
  // out on purpose to exercise the fallback.
  auto english = Catalogue::parse(R"(msgid "広告"
msgstr "Ad"
msgid "あと {} 秒で報酬"
msgstr "Reward in {} s"
msgid "あとで"
msgstr "Later"
)",
                                  "en.po", error);
  ASSERT_TRUE(english) << error;
  ServiceScreen s = withBanners();
  // With dialog and panel both up, one frame holds the texts of both, since the panel covers the
  // dialog's primitives but does not remove them.
  s.ratingDialog = true;
  s.panel = ServiceScreen::Panel::Rewarded;
  s.secondsLeft = 2.5;
  ScreenFrame shown = compose(s, Translation(&*english, Language::English));
  // Translated where the catalogue has a translation, Japanese where it has none.
  EXPECT_EQ(languageOf(shown, "Ad"), Language::English);
  EXPECT_EQ(languageOf(shown, "Reward in 3 s"), Language::English);
  EXPECT_EQ(languageOf(shown, "Later"), Language::English);
  EXPECT_EQ(languageOf(shown, "動画を見てヒントをもらおう"), Language::Japanese);
  // The translation must replace the source text, not be drawn in addition to it.
  EXPECT_FALSE(shows(shown, "広告"));
  EXPECT_FALSE(shows(shown, "あと 3 秒で報酬"));
  // The same catalogue with Japanese chosen shows the texts as written.
  ScreenFrame japanese = compose(s, Translation(&*english, Language::Japanese));
  // The chosen language decides, not the presence of a catalogue: its English entries are ignored
  // here.
  EXPECT_EQ(languageOf(japanese, "広告"), Language::Japanese);
  EXPECT_TRUE(shows(japanese, "あと 3 秒で報酬"));
  EXPECT_FALSE(shows(japanese, "Ad"));
}

}  // namespace
}  // namespace sea::test
