#include "backends/sdl/text_cache.h"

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
  }
  it->second.lastUsed = frame_;
  return it->second.image;
}

void TextCache::endFrame() {
  ++frame_;
  if (entries_.size() <= kKeep) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sea
