/*
 * Drives the built game through a real window on a virtual display and checks what its player
 * would see. Two driver runs come first: they give off-screen frames of the title and the
 * conversation, and the canvas boxes of the controls. The window is then clicked, resized and sent
 * keys, and each screen capture is compared with those frames or probed at canvas points mapped
 * through the window's place and view. The steps form one continuous play session, so each check
 * relies on the state the one before it left.
 */
#include <gtest/gtest.h>

#include "backends/portable/utf8.h"
#include "backends/portable/view_transform.h"
#include "backends/services/service_panels.h"
#include "runtime/controller_registry.h"
#include "runtime/scene_loader.h"
#include "support/process.h"
#include "support/shipped_scene.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

using namespace std::chrono_literals;

// Position of the top-left corner and size, in canvas units rather than screen pixels.
struct CanvasBox {
  float x = 0, y = 0, w = 0, h = 0;
};

// The button whose calls include `call`, from a driver's `buttons` answer.
std::optional<std::pair<std::string, CanvasBox>> buttonCalling(const nlohmann::json& answer,
                                                               const std::string& call) {
  // Names must match the call exactly, and the first matching button in the answer's order wins.
  for (const auto& b : answer["buttons"]) {
    for (const auto& c : b["calls"]) {
      if (c == call)
        return std::make_pair(b["name"].get<std::string>(),
                              CanvasBox{b["x"], b["y"], b["w"], b["h"]});
    }
  }
  return std::nullopt;
}

// The first primitive of a kind an object draws.
std::optional<DrawOp> firstOp(const LoadedScene& scene, const std::string& object,
                              DrawOp::Kind kind) {
  // The operation's position is relative to its object's box, so callers add the box's corner
  // before mapping it to the screen.
  for (const ObjectDef& o : scene.definition.objects) {
    if (o.name != object) continue;
    for (const DrawOp& op : o.draw) {
      if (op.kind == kind) return op;
    }
  }
  return std::nullopt;
}

// The window as the player sees it: canvas points mapped to the screen.
struct WindowView {
  WindowPlace place;
  ViewTransform view;

  Rgb at(const Image& screen, float x, float y) const {
    Point p = view.toOutput(x, y);
    return screen.at(place.x + static_cast<int>(p.x), place.y + static_cast<int>(p.y));
  }
  // The canvas box on the screen, as a box of screen pixels.
  void screenBox(const CanvasBox& b, int& x, int& y, int& w, int& h) const {
    // Mapping both corners and subtracting cancels the canvas offset, leaving only the scaled
    // size.
    Point a = view.toOutput(b.x, b.y), z = view.toOutput(b.x + b.w, b.y + b.h);
    x = place.x + static_cast<int>(a.x);
    y = place.y + static_cast<int>(a.y);
    w = static_cast<int>(z.x - a.x);
    h = static_cast<int>(z.y - a.y);
  }
  // The share of the off-screen frame's flat places that the window shows in the same colour.
  double sameAs(const Image& screen, const Image& frame) const {
    // Samples every 37th pixel, starting 20 in from the edges so that the neighbours tested 10
    // pixels away stay inside the frame. A 1080 by 1920 frame gives 29 by 51, or 1479, candidate
    // points.
    int flat = 0, same = 0;
    for (int y = 20; y < frame.height - 20; y += 37) {
      for (int x = 20; x < frame.width - 20; x += 37) {
        Rgb want = frame.at(x, y);
        bool isFlat = true;
        // A point counts as flat only if its four neighbours nearly share its colour. Text and
        // edges are skipped, since scaling blends their colours.
        for (int d : {-10, 10})
          isFlat = isFlat && near(frame.at(x + d, y), want, 6) && near(frame.at(x, y + d), want, 6);
        if (!isFlat) continue;
        ++flat;
        same += near(at(screen, static_cast<float>(x), static_cast<float>(y)), want, 24);
      }
    }
    // A frame without flat places scores 0, so it can't pass as a match.
    return flat ? static_cast<double>(same) / flat : 0;
  }
};

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(Window, APlayerStartsANewGameWithAClickInTheWindow) {
  const ControllerRegistry& registry = gameRegistry();
  const LoadedScene* scene = &shippedScene(registry);
  // Each run gets its own save file here, so neither the second driver nor the window continues
  // from an earlier run's progress.
  ScratchDir dir;
  // The driver draws the same moments off-screen and says where the controls are.
  auto title = runGame(
      "--driver --save '" + (dir.path() / "a.db").string() + "'",
      "advance 1.1\nbuttons\nscreenshot " + (dir.path() / "title.png").string() + "\nquit\n",
      dir.path());
  // One answer comes back per command: advance, buttons, screenshot and quit make four, with the
  // buttons at index 1.
  ASSERT_EQ(title.answers.size(), 4u) << title.errors;
  auto start = buttonCalling(title.answers[1], "Item.PushButtonGStartS");
  ASSERT_TRUE(start) << "no new-game control on the title: " << title.answers[1].dump();
  const CanvasBox& s = start->second;
  auto talk = runGame("--driver --save '" + (dir.path() / "b.db").string() + "'",
                      "advance 1.1\npress " + start->first + "\nadvance 5.5\nbuttons\nscreenshot " +
                          (dir.path() / "talk.png").string() + "\nquit\n",
                      dir.path());
  // Six commands this time, with the buttons answer at index 3.
  ASSERT_EQ(talk.answers.size(), 6u) << talk.errors;
  auto firstLine = buttonCalling(talk.answers[3], "Item.PushButtonKaiwaT");
  ASSERT_TRUE(firstLine) << "the conversation did not begin: " << talk.answers[3].dump();
  Image titleFrame = loadPng(dir.path() / "title.png"),
        talkFrame = loadPng(dir.path() / "talk.png");
  // sameAs uses frame pixels directly as canvas points, which holds only while the frames have the
  // canvas's own size.
  ASSERT_EQ(titleFrame.width, 1080);
  ASSERT_EQ(talkFrame.height, 1920);

  VirtualDisplay display(dir.path() / "xvfb.log");
  ASSERT_TRUE(display.ready()) << bytesOf(dir.path() / "xvfb.log");
  Spawned game({SEA_BINARY, "--save", (dir.path() / "window.db").string()},
               {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "none"}}, dir.path() / "game.log");
  auto place = findWindow(display, "Sea Escape", 30s);
  ASSERT_TRUE(place) << "no window: " << bytesOf(dir.path() / "game.log");
  // The window's advertising serves banners: their strips are kept around the canvas from the
  // first frame.
  ServiceScreen strips;
  strips.bannerStrips = true;
  WindowView window{*place, layoutScreen(place->w, place->h, strips).canvas};

  // The wait is limited to 20 s, so the returned image is tested again below instead of being
  // taken as a match.
  Image screen = captureWhen(
      display, [&](const Image& i) { return window.sameAs(i, titleFrame) > 0.97; }, 20s);
  EXPECT_GT(window.sameAs(screen, titleFrame), 0.97) << "the window does not show the title";

  // The new-game control's label in its own glyphs: no two alike, as empty boxes would be.
  auto label = firstOp(*scene, start->first, DrawOp::Kind::Text);
  ASSERT_TRUE(label);
  // Colour fractions become 0 to 255 values, truncated: 0.5 gives 127. The tolerance of 60 in
  // isInk absorbs that and the softened glyph edges.
  Rgb ink{static_cast<int>(label->color.r * 255), static_cast<int>(label->color.g * 255),
          static_cast<int>(label->color.b * 255)};
  int bx, by, bw, bh;
  window.screenBox({s.x + label->x, s.y + label->y, label->w, label->h}, bx, by, bw, bh);
  auto isInk = [&](Rgb c) { return near(c, ink, 60); };
  // The box is inset by 10 pixels on each side, which keeps pixels at its border out of the count.
  Ink text = inkIn(screen, bx + 10, by + 10, bw - 20, bh - 20, isInk);
  // Counts clusters rather than bytes, as one Japanese character takes three bytes in UTF-8. A
  // label of six clusters must then show more than 180 ink pixels.
  auto glyphs = static_cast<int>(utf8Clusters(label->text).size());
  EXPECT_GT(text.count, glyphs * 30) << "no label drawn";
  EXPECT_GT(leastGlyphDifference(screen, text, glyphs, isInk), 0.2) << label->text;

  // Aims at the button's middle; the window's place is added because xdotool moves the pointer in
  // screen coordinates.
  Point click = window.view.toOutput(s.x + s.w / 2, s.y + s.h / 2);
  display.run("xdotool mousemove --sync " + std::to_string(place->x + static_cast<int>(click.x)) +
              " " + std::to_string(place->y + static_cast<int>(click.y)) + " click 1");

  // The opening: first the white cover, then the conversation the driver drew.
  auto white = [&](const Image& i) {
    // Nine points spread over the canvas must all be white, so a white patch alone is not taken
    // for the cover.
    for (float y : {300.0f, 960.0f, 1600.0f}) {
      for (float x : {200.0f, 540.0f, 900.0f}) {
        if (!near(window.at(i, x, y), {255, 255, 255}, 8)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(white(captureWhen(display, white, 10s))) << "no white cover after the click";
  screen = captureWhen(
      display, [&](const Image& i) { return window.sameAs(i, talkFrame) > 0.97; }, 20s);
  EXPECT_GT(window.sameAs(screen, talkFrame), 0.97) << "the conversation does not show";

  auto face = firstOp(*scene, firstLine->first, DrawOp::Kind::Emoji);
  ASSERT_TRUE(face);
  const CanvasBox& f = firstLine->second;
  window.screenBox({f.x + face->x, f.y + face->y, face->w, face->h}, bx, by, bw, bh);
  // More than a tenth of the box must be colourful: over 1000 pixels for a box of 100 by 100.
  EXPECT_GT(inkIn(screen, bx, by, bw, bh, colourful).count, bw * bh / 10)
      << "no emoji in the conversation";

  // Holding H marks every hotspot: the conversation's tap area gets its outline.
  auto marked = [&](const Image& i) {
    // Probes 3 units inside the left edge, halfway down, where the hotspot outline runs.
    return near(window.at(i, f.x + 3, f.y + f.h / 2), {255, 212, 0}, 40);
  };
  display.run("xdotool keydown h");
  EXPECT_TRUE(marked(captureWhen(display, marked, 10s))) << "H shows no hotspots";
  display.run("xdotool keyup h");
  EXPECT_FALSE(marked(captureWhen(
      display, [&](const Image& i) { return !marked(i); }, 10s)))
      << "the hotspots stay marked after H is let go";

  // A landscape window letterboxes the same picture between black bars.
  display.run("xdotool windowsize --sync " + place->id + " 900 600");
  // The resize makes the earlier place and view stale, so both are taken anew for every later
  // check.
  auto wide = findWindow(display, "Sea Escape", 10s);
  ASSERT_TRUE(wide);
  WindowView landscape{*wide, layoutScreen(wide->w, wide->h, strips).canvas};
  screen = captureWhen(
      display, [&](const Image& i) { return landscape.sameAs(i, talkFrame) > 0.97; }, 10s);
  EXPECT_GT(landscape.sameAs(screen, talkFrame), 0.97) << "not redrawn at the new size";
  // A 1080 by 1920 canvas fitted into a height of 600 is at most about 337 pixels wide, so points
  // 10 pixels from either side of a window 900 wide fall in the bars.
  EXPECT_TRUE(near(screen.at(wide->x + 10, wide->y + wide->h / 2), {0, 0, 0}, 4)) << "left bar";
  EXPECT_TRUE(near(screen.at(wide->x + wide->w - 10, wide->y + wide->h / 2), {0, 0, 0}, 4))
      << "right bar";

  // Tab puts the focus ring round the conversation's tap area, and Enter presses it: the
  // conversation goes on.
  auto ringed = [&](const Image& i) {
    // The focus ring lies outside the box, so this probe is 6 units left of the edge, unlike the
    // one for the hotspot outline.
    return near(landscape.at(i, f.x - 6, f.y + f.h / 2), {255, 212, 0}, 40);
  };
  display.run("xdotool key Tab");
  EXPECT_TRUE(ringed(captureWhen(display, ringed, 10s))) << "Tab shows no focus ring";
  // Taken once the ring shows and before Enter is pressed, as the baseline that faceChanged
  // compares against.
  Image ringedScreen = captureWhen(display, ringed, 1s);
  landscape.screenBox({f.x + face->x, f.y + face->y, face->w, face->h}, bx, by, bw, bh);
  auto faceChanged = [&](const Image& i) {
    int differ = 0;
    for (int y = by; y < by + bh; ++y) {
      for (int x = bx; x < bx + bw; ++x)
        differ += !near(i.at(x, y), ringedScreen.at(x, y), 40);
    }
    // More than a fifth of the face's pixels must differ, so a few changed pixels are not taken
    // for a new line.
    return differ > bw * bh / 5;
  };
  display.run("xdotool key Return");
  EXPECT_TRUE(faceChanged(captureWhen(display, faceChanged, 10s)))
      << "Enter did not press the conversation on to its next line";

  // Must come before stop(), after which the process would no longer be running for any outcome.
  EXPECT_TRUE(game.running()) << bytesOf(dir.path() / "game.log");
  game.stop();
  // With the audio driver set to "none", the log must mention the lack of a device exactly once,
  // not repeatedly.
  EXPECT_EQ(occurrences(bytesOf(dir.path() / "game.log"), "no audio device"), 1)
      << bytesOf(dir.path() / "game.log");
}

}  // namespace
}  // namespace sea::test
