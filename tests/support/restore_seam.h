#pragma once

#include <memory>
#include <string>

namespace sea {
struct LoadedScene;
}  // namespace sea

namespace sea::test {

// The one place that knows how the continue reaches the restores: the title's continue control
// calls each restore by name ("Item.ItemLoadMaki") after the loads. A copy of the shipped scene
// whose continue leaves one restore out plays a game that has lost that restore row.
std::unique_ptr<LoadedScene> sceneWithoutRestore(const std::string& restore);

}  // namespace sea::test
