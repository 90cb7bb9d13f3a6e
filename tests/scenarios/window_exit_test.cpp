#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/game.h"
#include "app/window_mode.h"
#include "backends/portable/view_transform.h"
#include "backends/save_store_support.h"
#include "runtime/audio_out.h"
#include "runtime/controller_registry.h"
#include "runtime/event_journal.h"
#include "runtime/scene_loader.h"
#include "support/process.h"
#include "support/shipped_scene.h"
#include "support/window_prepared.h"
#include "support/window_session.h"

namespace sea::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The save notice's mark, at the left end of its strip below the inventory bar, in each state.
constexpr float kMarkX = 72, kMarkY = 1868;
constexpr Rgb kWaiting{245, 176, 38}, kClosing{77, 153, 217}, kLost{219, 61, 51};

// Closing the window while another copy of the game holds the save file: the window says it
// writes the changes that wait, then how many it could not write, and is gone within about 3 s
// however many there are; the log names every one.
TEST(WindowExit, ClosingWithChangesWaitingSaysWhatItCouldNotWriteAndTakesSeconds) {
  const ControllerRegistry& registry = gameRegistry();
  const LoadedScene* scene = &shippedScene(registry);
  PreparedTestWindow opened;
  ASSERT_TRUE(opened.ready()) << opened.trouble();
  const ScratchDir& dir = opened.dir;
  const VirtualDisplay& display = opened.display;

  EventJournal journal;
  journal.enable();
  GameLog log(journal, nullptr);
  const fs::path file = dir.path() / "save.db";
  auto store = SqliteSaveStore::open(file, log);
  WriteLock otherCopy(file);
  ASSERT_TRUE(otherCopy.held());
  for (int k = 0; k < 42; ++k)
    store->save("doesHave" + std::to_string(k), true);
  ASSERT_EQ(store->pending(), 42u);

  SilentAudio audio;
  auto game = std::make_unique<Game>(*scene, registry, *store, log, journal, audio);
  Clock::time_point closed;
  std::string trouble;
  std::thread player([&] {
    auto place = findWindow(display, "Sea Escape", 30s);
    if (!place) {
      trouble = "no window";
    } else {
      // The title has no banners: the canvas fills the window.
      const Point mark = ViewTransform::fit(place->w, place->h).toOutput(kMarkX, kMarkY);
      auto shows = [&](Rgb colour) {
        return [&, colour](const Image& screen) {
          return near(
              screen.at(place->x + static_cast<int>(mark.x), place->y + static_cast<int>(mark.y)),
              colour, 40);
        };
      };
      if (!shows(kWaiting)(captureWhen(display, shows(kWaiting), 10s))) {
        trouble += "no notice that changes wait\n";
      }
      closed = Clock::now();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      if (!shows(kClosing)(captureWhen(display, shows(kClosing), 2s))) {
        trouble += "no notice that they are being written\n";
      }
      if (!shows(kLost)(captureWhen(display, shows(kLost), 3s))) {
        trouble += "no notice that some could not be written\n";
      }
    }
    if (!place) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  opened.prepared.window->run([&]() -> Runtime& { return game->runtime(); }, *game->adStage());
  const std::chrono::duration<double> closing = Clock::now() - closed;
  player.join();
  EXPECT_EQ(trouble, "");
  EXPECT_LT(closing.count(), 3.6);
  const std::string said = game->runtime().saveNotice().text();
  EXPECT_NE(said.find("42 件"), std::string::npos) << said;

  game.reset();
  store.reset();
  std::string lost;
  for (const auto& e : journal.take()) {
    if (e["type"] == "log" && e["level"] == "warning") lost = e["text"];
  }
  EXPECT_NE(lost.find("42 changes could not be written"), std::string::npos) << lost;
  for (int k = 0; k < 42; ++k)
    EXPECT_NE(lost.find("'doesHave" + std::to_string(k) + "'"), std::string::npos) << k;
}

}  // namespace
}  // namespace sea::test
