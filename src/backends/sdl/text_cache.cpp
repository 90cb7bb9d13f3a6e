/*
 * Finds images by text, style and kind, rasterising and uploading on a miss, and stamps each with
 * the number of the frame that asked for it. endFrame advances that number and then evicts by
 * idleness and by bytes, so it belongs after a frame's last lookup. bytes_ changes only where
 * entries are added and dropped, which keeps it in step with the map.
 */
#include "backends/sdl/text_cache.h"

#include <algorithm>
#include <future>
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

// The reference stays good while other entries are added, since std::map nodes do not move, and
// ends when its entry is dropped.
const TextCache::Image& TextCache::lookup(Key key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    SDL_Surface* surface = rasterise(key);
    it = hold(std::move(key), surface);
  }
  it->second.lastUsed = frame_;
  return it->second.image;
}

SDL_Surface* TextCache::rasterise(const Key& key) {
  ++rasterised_;
  return key.emoji ? rasteriseEmoji(fonts_, key.text) : rasteriseText(fonts_, key.text, key.style);
}

// The key must not be held yet: emplace would keep the old entry, leaking the new texture and
// counting its bytes twice.
TextCache::Entries::iterator TextCache::hold(Key key, SDL_Surface* surface) {
  const Image image =
      blendedTexture(renderer_, surface, key.emoji ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  bytes_ += static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4;
  return entries_.emplace(std::move(key), Entry{image, frame_}).first;
}

void TextCache::rasteriseBeside(const std::vector<Wanted>& wanted,
                                const std::function<void()>& meanwhile) {
  std::vector<Key> missing;
  for (const Wanted& w : wanted) {
    // Emoji take a default style so that the key equals the one emoji() looks up.
    Key key{w.text, w.emoji ? TextStyle{} : w.style, w.emoji};
    if (!entries_.contains(key) && std::find(missing.begin(), missing.end(), key) == missing.end())
      missing.push_back(std::move(key));
  }
  // Only rasterising happens on the other thread; textures are made after get(), on the calling
  // thread, which is the one that may use the renderer.
  auto surfaces = std::async(std::launch::async, [this, &missing] {
    std::vector<SDL_Surface*> made;
    for (const Key& key : missing)
      made.push_back(rasterise(key));
    return made;
  });
  meanwhile();
  std::vector<SDL_Surface*> made = surfaces.get();
  for (std::size_t k = 0; k < missing.size(); ++k)
    hold(std::move(missing[k]), made[k]);
}

TextCache::Entries::iterator TextCache::drop(Entries::iterator it) {
  const Image& image = it->second.image;
  bytes_ -= static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4;
  if (image.texture) SDL_DestroyTexture(image.texture);
  return entries_.erase(it);
}

void TextCache::endFrame() {
  const std::uint64_t current = frame_++;
  if (entries_.size() > kKeep) {
    // With frame_ already advanced, an image last drawn in frame 0 goes when frame_ reaches 601.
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
    // What is left was drawn in the frame just ended, so the cache stays over budget.
    if (oldest == entries_.end()) break;
    drop(oldest);
  }
}

}  // namespace sea
