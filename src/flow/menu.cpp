#include "flow/item.h"
#include "flow/progress_keys.h"

namespace sea {

void Item::bindMenu(ClassBuilder<Item>& b) {
  b.op("PushButtonSaku", &Item::PushButtonSaku);
}

void Item::PushButtonSaku() {
  for (std::string_view key : kResetKeys)
    store().remove(std::string(key));
}

void Item::OnDestroy() {
  secondaryAds().removeListener(*this);
}

}  // namespace sea
