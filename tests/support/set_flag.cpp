/*
 * Sets a controller's field through its binding, found by name.
 */
#include "support/set_flag.h"

#include <gtest/gtest.h>

#include "host/controller_class.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace sea::test {

void setFlag(Runtime& runtime, const std::string& field, bool on) {
  // "Item.doesHaveTape" gives the controller "Item" and the field "doesHaveTape".
  const auto dot = field.find('.');
  ControllerSlot* slot = runtime.controller(field.substr(0, dot));
  // A failed assertion returns from this function only; the calling test goes on.
  ASSERT_NE(slot, nullptr) << field;
  const FieldBinding* binding = slot->type->field(field.substr(dot + 1));
  ASSERT_NE(binding, nullptr) << field;
  binding->assign(*slot->controller, on);
}

}  // namespace sea::test
