#pragma once

#include <string>

namespace sea {

// A sound effect of the scene, synthesised by the back-end from the scene's parameters.
class SoundClip {
 public:
  virtual ~SoundClip() = default;
  virtual const std::string& name() const = 0;
};

// A numbered sound slot of a controller (se, se1, ...), filled by the scene.
struct SoundSlot {
  std::string name;
  const SoundClip* clip = nullptr;
};

// The player on a controller's own object: each play starts the clip once, overlapping
// whatever still plays.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play(const SoundSlot& slot) = 0;
};

}  // namespace sea
