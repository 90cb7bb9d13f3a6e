/*
 * Keeps rasterised texts and emoji as textures in a map, so that drawing an image again costs one
 * search. Both public calls build a key and meet in lookup, which on a miss rasterises, uploads
 * and counts the pixels, and always stamps the entry with the current frame number. endFrame
 * advances that number and then evicts, so it belongs after the frame's drawing; returned
 * references hold at least until then, since map nodes never move.
 */
#include "backends/sdl/text_cache.h"

#include <iterator>

namespace sea {
namespace {

// Images not drawn for this many frames are dropped once the cache holds more than kKeep.
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::size_t kKeep = 256;

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
  }
}

const TextCache::Image& TextCache::text(const std::string& text, const TextStyle& style) {
  return lookup({text, style, false});
}

const TextCache::Image& TextCache::emoji(const std::string& text) {
  return lookup({text, {}, true});
}

// An empty result is stored like any other, so a text with nothing to draw is not rasterised again
// while its entry lives.
const TextCache::Image& TextCache::lookup(Key key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    SDL_Surface* surface =
        key.emoji ? rasteriseEmoji(fonts_, key.text) : rasteriseText(fonts_, key.text, key.style);
    ++rasterised_;
    Image image;
    if (surface) {
      image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      image.w = surface->w;
      image.h = surface->h;
      SDL_FreeSurface(surface);
    }
    if (image.texture) {
      SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(image.texture,
                              key.emoji ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    it = entries_.emplace(std::move(key), Entry{image, frame_}).first;
    // Four bytes a pixel: a 200 by 40 image adds 32000. drop() must subtract by the same formula
    // or the budget drifts.
    bytes_ += static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4;
  }
  it->second.lastUsed = frame_;
  return it->second.image;
}

TextCache::Entries::iterator TextCache::drop(Entries::iterator it) {
  const Image& image = it->second.image;
  bytes_ -= static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4;
  if (image.texture) SDL_DestroyTexture(image.texture);
  return entries_.erase(it);
}

void TextCache::endFrame() {
  // Images drawn in the frame just ended carry `current`, one less than the new frame_.
  const std::uint64_t current = frame_++;
  if (entries_.size() > kKeep) {
    for (auto it = entries_.begin(); it != entries_.end();)
      it = frame_ - it->second.lastUsed > kIdleFrames ? drop(it) : std::next(it);
  }
  while (bytes_ > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastUsed < current &&
          (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    }
    // Only images of the frame just ended are left, so the total may stay above the budget.
    if (oldest == entries_.end()) break;
    drop(oldest);
  }
}

}  // namespace sea
