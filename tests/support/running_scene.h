#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/diagnostics.h"

namespace sea {
class ControllerRegistry;
class EventJournal;
class Node;
class Runtime;
struct LoadedScene;
}  // namespace sea

namespace sea::test {

// A scene given as JSON text, loaded with a registry of controller types and, when it loads,
// started on the services of a test: an enabled journal, a store in memory, networks with
// nothing to offer and no sound. The files it names are in `folder`.
class RunningScene {
 public:
  RunningScene(const std::string& sceneText, const std::string& fileName,
               const ControllerRegistry& registry, const std::filesystem::path& folder = ".");
  ~RunningScene();
  RunningScene(const RunningScene&) = delete;
  RunningScene& operator=(const RunningScene&) = delete;

  // What the load reported.
  const Diagnostics& problems() const { return problems_; }
  // Runs `n` frames of 1/60 s after the runtime's time.
  void frames(int n);
  Node& node(const std::string& name);
  Runtime& runtime() { return *runtime_; }
  EventJournal& journal();
  const LoadedScene& loaded() const { return *scene_; }

 private:
  struct Host;
  Diagnostics problems_;
  std::unique_ptr<LoadedScene> scene_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sea::test
