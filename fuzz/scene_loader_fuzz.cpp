// Feeds arbitrary bytes to the scene loader as a scene file beside the shipped scene's files
// (so that its includes can name them), and runs a scene that loads for a few frames.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/controller_types.h"
#include "runtime/controller_registry.h"
#include "runtime/runtime.h"
#include "runtime/scene_loader.h"
#include "support/test_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sea;
  static const ControllerRegistry registry(controllerTypes());
  Diagnostics problems;
  auto scene = loadSceneText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json",
                             std::string(SEA_SOURCE_DIR) + "/assets/scene", registry, problems);
  if (!scene) return 0;
  test::TestServices host;
  Runtime runtime(*scene, registry, host.services, host.audio, host.journal);
  runtime.start();
  for (int frame = 1; frame <= 5; ++frame)
    runtime.frame(frame / 60.0);
  const std::vector<Button> hotspots = runtime.drawData().hotspots;
  for (const Button& button : hotspots)
    runtime.press(button.x + button.w / 2, button.y + button.h / 2);
  runtime.shutdown();
  return 0;
}
