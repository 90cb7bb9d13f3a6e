/*
 * Loads a scene from text and drives it frame by frame on in-memory services. A failed load leaves
 * only the problems and the journal usable, so a test of broken scenes must not call the other
 * accessors.
 */
#include "support/running_scene.h"

#include "runtime/runtime.h"
#include "runtime/scene.h"
#include "runtime/scene_loader.h"
#include "support/test_services.h"

namespace sea::test {

struct RunningScene::Host : TestServices {};

RunningScene::RunningScene(const std::string& sceneText, const std::string& fileName,
                           const ControllerRegistry& registry, const std::filesystem::path& folder)
    : scene_(loadSceneText(sceneText, fileName, folder, registry, problems_)),
      host_(std::make_unique<Host>()) {
  if (!scene_) return;
  runtime_ =
      std::make_unique<Runtime>(*scene_, registry, host_->services, host_->audio, host_->journal);
  runtime_->start();
}

// Defined here because the owned types are incomplete in the header. Members go in reverse order,
// so the runtime is destroyed before the services and scene it was given.
RunningScene::~RunningScene() = default;

void RunningScene::frames(int n) {
  for (int k = 0; k < n; ++k)
    runtime_->frame(runtime_->time() + 1.0 / 60);
}

Node& RunningScene::node(const std::string& name) {
  return *runtime_->scene().find(name);
}

EventJournal& RunningScene::journal() {
  return host_->journal;
}

}  // namespace sea::test
