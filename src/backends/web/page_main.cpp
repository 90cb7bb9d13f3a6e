// The page's entry points: the module loads the scene in main(); the page's script then calls
// these on each animation frame, pointer event and driver command.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "backends/web/page_app.h"

namespace {

std::unique_ptr<sea::PageApp> app;
std::string answer;

}  // namespace

extern "C" {

// Whether the scene has started (when not, main() has said why on the console).
EMSCRIPTEN_KEEPALIVE int sea_started() {
  return app ? 1 : 0;
}

// 1 when the canvas was painted, plus 2 when the next animation frame is wanted at once.
EMSCRIPTEN_KEEPALIVE int sea_frame(double now, int width, int height) {
  if (!app) return 0;
  auto result = app->frame(now, width, height);
  return (result.painted ? 1 : 0) | (result.awake ? 2 : 0);
}

// Seconds until the game's next timed step, or -1 when none is pending.
EMSCRIPTEN_KEEPALIVE double sea_wake_in() {
  auto due = app ? app->wakeIn() : std::nullopt;
  return due ? *due : -1;
}

EMSCRIPTEN_KEEPALIVE int sea_repaint(int width, int height) {
  return app ? app->repaint(width, height) : 0;
}

EMSCRIPTEN_KEEPALIVE void sea_pointer(float x, float y, int drag) {
  if (app) app->pointer(x, y, drag != 0);
}

EMSCRIPTEN_KEEPALIVE void sea_release() {
  if (app) app->release();
}

EMSCRIPTEN_KEEPALIVE void sea_hotspots(int on) {
  if (app) app->markHotspots(on != 0);
}

// A key or gamepad button pressed, by the name the game gives it (runtime/key_input.h).
EMSCRIPTEN_KEEPALIVE void sea_key(const char* name, int pad) {
  if (app) app->key(name, pad != 0);
}

EMSCRIPTEN_KEEPALIVE void sea_paused(int paused) {
  if (app) app->setPaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE const char* sea_drive(const char* line) {
  answer = app ? app->drive(line) : R"({"ok":false,"error":"the game has not started"})";
  return answer.c_str();
}

// Shows every text in "ja" or "en" from the next frame on, as the page's address asked for it
// (`asked`) or as the browser prefers, which the player's own choice in the settings outranks;
// false for another code.
EMSCRIPTEN_KEEPALIVE int sea_language(const char* code, int asked) {
  return app && app->setLanguage(code, asked != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void sea_audio_start(int sampleRate) {
  if (app) app->audio().start(sampleRate);
}

EMSCRIPTEN_KEEPALIVE const float* sea_audio_mix(int frames) {
  return app ? app->audio().mix(frames) : nullptr;
}
}

int main() {
  std::string error;
  app = sea::PageApp::open("/scene/sea.json", error);
  if (!app) {
    std::fprintf(stderr, "sea-escape: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
