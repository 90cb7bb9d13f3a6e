#pragma once

namespace sea {
class ControllerRegistry;
struct LoadedScene;
}  // namespace sea

namespace sea::test {

// The game's controller types, registered once for all tests.
const ControllerRegistry& gameRegistry();
// The shipped scene, loaded once for all tests.
const LoadedScene& shippedScene(const ControllerRegistry& registry);

}  // namespace sea::test
