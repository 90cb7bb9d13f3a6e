/*
 * Turns short Item names into driver commands, so a test can read flags or call operations
 * directly, without finding a button on screen to press.
 */
#include "support/item_fixture.h"

namespace sea::test {

bool ItemFixture::shownSelf(const std::string& name) {
  return must("shown Item." + name)["self"].get<bool>();
}

bool ItemFixture::flag(const std::string& name) {
  return value("Item." + name).get<bool>();
}

void ItemFixture::call(const std::string& operation) {
  must("call Item." + operation);
}

void ItemFixture::obtainAndSelect(const std::string& stem) {
  call("PushButton" + stem + "Get");
  call("PushButton" + stem + "S");
}

}  // namespace sea::test
