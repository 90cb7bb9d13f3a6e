/*
 * Records the solved harp: HerpQ::solve calls HarpOn directly, which sets doesHaveHarp and passes
 * it to saveFlag.
 */
#include "flow/item.h"
#include "host/class_builder.h"

namespace sea {

void Item::bindHarp(ClassBuilder<Item>& b) {
  b.op("HarpOn", &Item::HarpOn);
}

void Item::HarpOn() {
  i = 0;
  doesHaveHarp = true;
  saveFlag(&Item::doesHaveHarp);
}

}  // namespace sea
