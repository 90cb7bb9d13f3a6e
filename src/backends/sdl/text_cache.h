#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/sized_texture.h"
#include "backends/sdl/text_raster.h"

namespace sea {

// Rendered texts and emoji as textures of one renderer, kept while they are drawn: a frame
// never rasterises again what an earlier frame drew. What it holds is bounded in pixels too:
// beyond its budget, the images drawn longest ago go first (never one of the current frame).
class TextCache {
 public:
  using Image = SizedTexture;

  static constexpr std::size_t kDefaultBudgetBytes = 8 << 20;

  TextCache(SDL_Renderer* renderer, Fonts& fonts, std::size_t budgetBytes = kDefaultBudgetBytes)
      : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const Image& text(const std::string& text, const TextStyle& style);
  // Emoji at the face's own size, filtered linearly when scaled.
  const Image& emoji(const std::string& text);
  // Forgets what has not been drawn for a while.
  void endFrame();

  // A text (or, with `emoji`, emoji) a frame is about to draw.
  struct Wanted {
    std::string text;
    TextStyle style;
    bool emoji = false;
  };
  // Rasterises those of `wanted` it does not hold yet on a thread of its own while `meanwhile`
  // runs on this one (which must not use the fonts meanwhile), then holds them.
  void rasteriseBeside(const std::vector<Wanted>& wanted, const std::function<void()>& meanwhile);

  // How many images were rasterised so far.
  std::uint64_t rasterised() const { return rasterised_; }
  // The pixel bytes of the images held now.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    bool emoji;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Entry {
    Image image;
    std::uint64_t lastUsed;
  };
  using Entries = std::map<Key, Entry>;

  const Image& lookup(Key key);
  // The surface (null: nothing to draw) made a texture and held under `key`; it is freed.
  Entries::iterator hold(Key key, SDL_Surface* surface);
  SDL_Surface* rasterise(const Key& key);
  Entries::iterator drop(Entries::iterator it);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Entries entries_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterised_ = 0;
};

}  // namespace sea
