#pragma once

namespace sea {

// A short animation of an object, defined in the scene; play() starts it from its beginning.
class SceneAnimation {
 public:
  virtual ~SceneAnimation() = default;
  virtual void play() = 0;
};

}  // namespace sea
