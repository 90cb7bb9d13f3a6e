/*
 * Draws what the simulated services put over the game and works out what presses and keys on it
 * mean. `composeScreen` and `layoutScreen` take the strip heights from the same two helpers, so
 * the picture and the press mapping agree as long as both get the same `ServiceScreen`. The boxes
 * used for drawing are also used by `pressOverlay` for hit testing, so moving one moves both. A
 * full-screen panel goes before the rating dialog, and the dialog before the game, in painting,
 * presses and keys alike. Nothing is remembered between calls.
 */
#include "backends/services/service_panels.h"

#include <cmath>
#include <string>
#include <vector>

namespace sea {
namespace {

using Panel = ServiceScreen::Panel;

// The left and top edges belong to the box, the right and bottom ones do not, so two boxes that
// touch never both contain the same point.
struct Box {
  float x, y, w, h;
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// In the screen's coordinates: the panel covers the whole screen.
constexpr Box kCloseBox{760, 40, 280, 120};
// In canvas coordinates.
constexpr Box kDialog{110, 640, 860, 640};
constexpr float kStarSize = 140, kStarGap = 18;
constexpr Box kLaterBox{340, 1100, 400, 120};

// Box of star `k`, 0 to 4, in canvas coordinates, with the row centred in the dialog. The row is 5
// * 140 + 4 * 18 = 772 wide, so it starts at 110 + (860 - 772) / 2 = 154. Star 0 covers x 154 to
// 294 and star 4 covers 786 to 926, which leaves 44 on either side.
Box starBox(int k) {
  float row = 5 * kStarSize + 4 * kStarGap;
  float left = kDialog.x + (kDialog.w - row) / 2;
  return {left + static_cast<float>(k) * (kStarSize + kStarGap), 900, kStarSize, kStarSize};
}

// The overlay's texts, in Japanese.
constexpr const char* kAdMark = "広告";
constexpr const char* kBannerTitle = "シミュレーションのバナー広告";
constexpr const char* kRewardedTitle = "動画を見てヒントをもらおう";
constexpr const char* kInterstitialTitle = "インタースティシャル広告";
constexpr const char* kVideoTitle = "動画広告";
constexpr const char* kRewardEarned = "報酬を獲得しました！";
constexpr const char* kRewardIn = "あと {} 秒で報酬";
constexpr const char* kAdOver = "広告は終わりました";
constexpr const char* kSecondsLeft = "残り {} 秒";
constexpr const char* kPanelMark = "シミュレーション広告";
constexpr const char* kClose = "× 閉じる";
constexpr const char* kRateTitle = "海からの脱出を評価";
constexpr const char* kRatePrompt = "星をタップしてください";
constexpr const char* kLater = "あとで";

// `hex` is 0xRRGGBB and each channel is scaled to 0..1: 0xfca311 gives 252/255, 163/255 and
// 17/255. The shift binds tighter than the mask, so each byte is moved down first and then cut
// out.
Color rgb(int hex, float alpha = 1) {
  return {static_cast<float>(hex >> 16 & 0xFF) / 255, static_cast<float>(hex >> 8 & 0xFF) / 255,
          static_cast<float>(hex & 0xFF) / 255, alpha};
}

DrawOp rect(Box b, Color c, float radius = 0) {
  DrawOp op;
  op.kind = radius > 0 ? DrawOp::Kind::RoundRect : DrawOp::Kind::Rect;
  op.x = b.x;
  op.y = b.y;
  op.w = b.w;
  op.h = b.h;
  op.radius = radius;
  op.color = c;
  return op;
}

// A text or emoji of `kind` filling the box.
DrawOp glyphs(DrawOp::Kind kind, Box b, std::string s) {
  DrawOp op;
  op.kind = kind;
  op.x = b.x;
  op.y = b.y;
  op.w = b.w;
  op.h = b.h;
  op.text = std::move(s);
  return op;
}

// Marks the text as English, which suits the fixed labels; `shownText` overwrites the language for
// translated ones.
DrawOp text(Box b, std::string s, float size, Color c, bool bold = false) {
  DrawOp op = glyphs(DrawOp::Kind::Text, b, std::move(s));
  op.language = Language::English;
  op.size = size;
  op.color = c;
  op.align = DrawOp::Align::Center;
  op.bold = bold;
  return op;
}

DrawOp emoji(Box b, std::string s) {
  return glyphs(DrawOp::Kind::Emoji, b, std::move(s));
}

// A text in the language shown, "{}" in it replaced by `number`.
DrawOp shownText(const Translation& tr, Box b, const std::string& japanese, float size, Color c,
                 bool bold = false, const std::string& number = "") {
  std::string s = tr(japanese);
  // Only the first "{}" is filled in. A text without one stays as it is, so `panelPicture` can
  // pass the seconds even with a status that shows no number.
  if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, number);
  DrawOp op = text(b, std::move(s), size, c, bold);
  // The language is looked up by the Japanese original, the same key the translation used, not by
  // the translated string.
  op.language = tr.languageOf(japanese);
  return op;
}

DrawList bannerPicture(const Translation& tr) {
  return {rect({0, 0, kCanvasWidth, kBannerHeight}, rgb(0xfff3c4)),
          rect({0, 0, kCanvasWidth, 6}, rgb(0xe0a800)),
          rect({0, kBannerHeight - 6, kCanvasWidth, 6}, rgb(0xe0a800)),
          rect({24, 40, 110, 80}, rgb(0xe0a800), 14),
          shownText(tr, {24, 40, 110, 80}, kAdMark, 40, rgb(0xffffff), true),
          emoji({160, 20, 120, 120}, "🐠"),
          shownText(tr, {290, 20, 770, 70}, kBannerTitle, 50, rgb(0x3a2a00), true),
          text({290, 90, 770, 50}, "SIMULATED BANNER AD", 32, rgb(0x7a5a00))};
}

// Rounds up, so 14.2 reads "15" and 0.3 still reads "1": the countdown does not show 0 while time
// is left.
std::string seconds(double left) {
  return std::to_string(static_cast<int>(std::ceil(left)));
}

// `height` is the whole screen's, strips included. The picture, title and status are placed from
// its middle, while the close box keeps its fixed place at the top, where `pressOverlay` looks for
// it at any height.
DrawList panelPicture(const Translation& tr, const ServiceScreen& s, float height) {
  const char* title = s.panel == Panel::Rewarded       ? kRewardedTitle
                      : s.panel == Panel::Interstitial ? kInterstitialTitle
                                                       : kVideoTitle;
  const char* picture = s.panel == Panel::Rewarded ? "🐳" : s.panel == Panel::Video ? "🎬" : "⛵";
  bool over = s.secondsLeft <= 0;
  const char* status = s.panel == Panel::Rewarded ? (over ? kRewardEarned : kRewardIn)
                                                  : (over ? kAdOver : kSecondsLeft);
  float mid = height / 2;
  return {rect({0, 0, kCanvasWidth, height}, rgb(0x14213d)),
          rect({40, 40, 680, 120}, rgb(0xfca311), 24),
          shownText(tr, {40, 40, 680, 120}, kPanelMark, 56, rgb(0x14213d), true),
          rect(kCloseBox, rgb(0xffffff), 24),
          shownText(tr, kCloseBox, kClose, 52, rgb(0x14213d), true),
          text({0, 200, kCanvasWidth, 60}, "SIMULATED ADVERTISEMENT (not a real ad)", 36,
               rgb(0xe5e5e5)),
          emoji({290, mid - 460, 500, 500}, picture),
          shownText(tr, {40, mid + 90, 1000, 110}, title, 68, rgb(0xffffff), true),
          rect({140, mid + 260, 800, 150}, rgb(over ? 0x2a9d8f : 0x3d5a80), 30),
          shownText(tr, {140, mid + 260, 800, 150}, status, 52, rgb(0xffffff), true,
                    seconds(s.secondsLeft))};
}

// Drawn in canvas coordinates, back to front: a black veil at 55% opacity over the canvas, the
// white dialog, then its contents. `composeScreen` moves the whole list below the top strip.
DrawList ratingDialogPicture(const Translation& tr) {
  DrawList list = {
      rect({0, 0, kCanvasWidth, kCanvasHeight}, rgb(0x000000, 0.55f)),
      rect(kDialog, rgb(0xffffff), 40),
      shownText(tr, {kDialog.x, 680, kDialog.w, 90}, kRateTitle, 60, rgb(0x0b3d5c), true),
      shownText(tr, {kDialog.x, 780, kDialog.w, 70}, kRatePrompt, 40, rgb(0x4a4a4a)),
      rect(kLaterBox, rgb(0xe8eef2), 30),
      shownText(tr, kLaterBox, kLater, 48, rgb(0x0b3d5c), true),
      text({kDialog.x, 1230, kDialog.w, 40}, "SIMULATED STORE REVIEW", 28, rgb(0x8a8a8a))};
  for (int k = 0; k < 5; ++k) {
    list.push_back(rect(starBox(k), rgb(0xfff3c4), 24));
    list.push_back(text(starBox(k), "★", 100, rgb(0xf4a300)));
  }
  return list;
}

// Where a strip is kept and no banner has arrived yet: the screen's edge, quietly.
DrawList emptyStripPicture() {
  return {rect({0, 0, kCanvasWidth, kBannerHeight}, rgb(0x0b2233)),
          rect({0, kBannerHeight / 2 - 2, kCanvasWidth, 4}, rgb(0x123247))};
}

// The strip is one banner high however many banners are up at this edge. With `bannerStrips` set
// it is there even at a count of 0, so the layout stays put when a banner arrives.
float topStrip(const ServiceScreen& s) {
  return s.topBanners > 0 || s.bannerStrips ? kBannerHeight : 0;
}

float bottomStrip(const ServiceScreen& s) {
  return s.bottomBanners > 0 || s.bannerStrips ? kBannerHeight : 0;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It is kept by hand: a text added to the constants above has to be added here too.
const std::vector<std::string>& serviceOverlayTexts() {
  static const std::vector<std::string> texts = {
      kAdMark,     kBannerTitle, kRewardedTitle, kInterstitialTitle, kVideoTitle, kRewardEarned,
      kRewardIn,   kAdOver,      kSecondsLeft,   kPanelMark,         kClose,      kRateTitle,
      kRatePrompt, kLater};
  return texts;
}

// Gives eight pictures: the banner, the dialog, and three panels in two states each. 15 seconds
// left brings out the counting status and 0 the finished one, so both wordings of each panel
// appear.
std::vector<DrawList> serviceOverlayPictures(const Translation& tr) {
  std::vector<DrawList> out = {bannerPicture(tr), ratingDialogPicture(tr)};
  for (Panel panel : {Panel::Rewarded, Panel::Interstitial, Panel::Video}) {
    for (double left : {15.0, 0.0}) {
      ServiceScreen s;
      s.panel = panel;
      s.secondsLeft = left;
      out.push_back(panelPicture(tr, s, kCanvasHeight));
    }
  }
  return out;
}

float screenHeight(const ServiceScreen& s) {
  return topStrip(s) + kCanvasHeight + bottomStrip(s);
}

// The whole screen, strips included, is fitted into the output first. The canvas then shares that
// scale and is only shifted down, by the strip's height in output pixels: at a scale of 0.5 a
// strip of 160 moves it by 80.
ScreenLayout layoutScreen(int outputWidth, int outputHeight, const ServiceScreen& screen) {
  ScreenLayout layout;
  layout.canvasTop = topStrip(screen);
  layout.whole = ViewTransform::fit(outputWidth, outputHeight, kCanvasWidth, screenHeight(screen));
  layout.canvas = layout.whole;
  layout.canvas.offsetY += layout.canvasTop * layout.whole.scale;
  // The copied transform still has the height of the whole screen; the canvas alone is shorter by
  // the strips.
  layout.canvas.canvasHeight = kCanvasHeight;
  return layout;
}

bool serviceKey(KeyAction action, ServiceControls& services) {
  ServiceScreen screen = services.screen();
  // While a panel is up every key is taken, even those that do nothing, so none reaches the dialog
  // or the game beneath it.
  if (screen.panel != Panel::None) {
    if (action == KeyAction::Close) services.closePanel();
    return true;
  }
  if (!screen.ratingDialog) return false;
  // Turns the item actions into star counts: `Item1` gives 1 and `Item5` gives 5. This relies on
  // the five item actions having consecutive values in `KeyAction`. Any action outside that range,
  // other than close, is taken without an answer.
  int first = static_cast<int>(KeyAction::Item1), n = static_cast<int>(action) - first + 1;
  if (action == KeyAction::Close) services.rate(0);
  if (n >= 1 && n <= 5) services.rate(n);
  return true;
}

OverlayPress pressOverlay(const ScreenLayout& layout, const ServiceScreen& screen, float px,
                          float py) {
  OverlayPress press;
  if (screen.panel != Panel::None) {
    // The panel is drawn in screen coordinates, so the press goes through `whole`; the dialog
    // below is in canvas coordinates and uses `canvas`. A press that maps to no point is still
    // swallowed.
    auto p = layout.whole.toCanvas(px, py);
    press.kind = p && kCloseBox.contains(*p) ? OverlayPress::Kind::ClosePanel
                                             : OverlayPress::Kind::Swallowed;
    return press;
  }
  if (screen.ratingDialog) {
    press.kind = OverlayPress::Kind::Swallowed;
    auto p = layout.canvas.toCanvas(px, py);
    if (!p) return press;
    // A press at canvas point (320, 950) lies in the box of `k` = 1, which spans x 312 to 452 and
    // y 900 to 1040, and so gives 2 stars.
    for (int k = 0; k < 5; ++k) {
      if (starBox(k).contains(*p)) {
        press.kind = OverlayPress::Kind::Rate;
        press.stars = k + 1;
      }
    }
    // `stars` is still 0 here, which means "not now": this box starts at y 1100, below the stars'
    // end at 1040, so no press can hit both.
    if (kLaterBox.contains(*p)) press.kind = OverlayPress::Kind::Rate;
    return press;
  }
  // A press on a banner strip does nothing; the canvas's own hit test sorts out the rest.
  return press;
}

ScreenFrame composeScreen(FrameDrawData game, const ServiceScreen& services,
                          const Translation& tr) {
  ScreenFrame screen;
  const float top = topStrip(services);
  screen.height = screenHeight(services);
  const ClipRect canvas{0, top, kCanvasWidth, top + kCanvasHeight};
  const ClipRect whole{0, 0, kCanvasWidth, screen.height};

  std::vector<FramePrimitive> primitives;
  // The overlay's ops join the game's own transient ops, so that they travel with the frame and
  // outlive this function.
  std::deque<DrawOp>& ops = game.transientOps;
  // A deque keeps what it holds in place as it grows: the primitives may point into it.
  auto add = [&](DrawList list, float x, float y, const ClipRect& clip) {
    for (DrawOp& op : list) {
      ops.push_back(std::move(op));
      primitives.push_back({&ops.back(), x, y, Color{}, clip, true});
    }
  };
  if (top > 0) {
    add(services.topBanners > 0 ? bannerPicture(tr) : emptyStripPicture(), 0, 0,
        {0, 0, kCanvasWidth, top});
  }
  if (bottomStrip(services) > 0) {
    // `canvas.y1` is where the canvas ends on the screen and the bottom strip begins.
    add(services.bottomBanners > 0 ? bannerPicture(tr) : emptyStripPicture(), 0, canvas.y1,
        {0, canvas.y1, kCanvasWidth, whole.y1});
  }
  primitives.reserve(primitives.size() + game.primitives.size());
  // The order of `primitives` is the painting order: strips, game, dialog, panel.
  for (FramePrimitive p : game.primitives) {
    p.y += top;
    // The clip moves down with its primitive and is then cut to the canvas, so that nothing the
    // game draws reaches into a strip. With a top strip of 160, a clip from y 0 to 50 becomes 160
    // to 210.
    p.clip = ClipRect{p.clip.x0, p.clip.y0 + top, p.clip.x1, p.clip.y1 + top}.intersect(canvas);
    primitives.push_back(p);
  }
  if (services.ratingDialog) add(ratingDialogPicture(tr), 0, top, canvas);
  if (services.panel != Panel::None) add(panelPicture(tr, services, screen.height), 0, 0, whole);

  // The hotspots move by the same amount as the pictures, to stay on what they belong to. Strips
  // add height only, so x is left alone.
  for (Button& b : game.hotspots) {
    b.y += top;
    b.hit.y0 += top;
    b.hit.y1 += top;
  }
  game.primitives = std::move(primitives);
  screen.draw = std::move(game);
  return screen;
}

}  // namespace sea
