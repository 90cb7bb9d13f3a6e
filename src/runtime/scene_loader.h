#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/catalogue.h"
#include "runtime/diagnostics.h"
#include "runtime/scene_definition.h"
#include "runtime/scene_resources.h"

namespace sea {

class ControllerRegistry;

// A scene read from disk and checked, ready to be instantiated any number of times.
struct LoadedScene {
  SceneDefinition definition;
  SceneResources resources;
  // The English translations of its texts (locale/en.po beside the scene's folder).
  Catalogue english;
  // Out of line: the controllers' field values are JSON, a type complete only where scenes are
  // read.
  ~LoadedScene();
};

// Reads the scene file at `path` (and the files it includes), then checks it completely by
// building one instance; reads the catalogue ../locale/en.po relative to the scene's folder
// when there is one. Returns null when anything is wrong; every problem is in `problems`.
std::unique_ptr<LoadedScene> loadSceneFile(const std::filesystem::path& path,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems);

// The same for a scene given as JSON text, named `fileName` in the diagnostics; includes are
// resolved relative to `baseDir`.
std::unique_ptr<LoadedScene> loadSceneText(const std::string& text, const std::string& fileName,
                                           const std::filesystem::path& baseDir,
                                           const ControllerRegistry& registry,
                                           Diagnostics& problems);

}  // namespace sea
