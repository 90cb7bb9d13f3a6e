#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/picture.h"
#include "host/sound.h"
#include "runtime/draw_list.h"
#include "runtime/scene_definition.h"

namespace sea {

struct PictureResource final : Picture {
  std::string pictureName;
  DrawList draw;
  const std::string& name() const override { return pictureName; }
};

struct ClipResource final : SoundClip {
  SoundDef def;
  const std::string& name() const override { return def.name; }
};

// The resources of one scene definition: built once, shared by every load of the scene.
struct SceneResources {
  std::map<std::string, std::unique_ptr<PictureResource>> pictures;
  std::map<std::string, std::unique_ptr<ClipResource>> clips;
};

}  // namespace sea
