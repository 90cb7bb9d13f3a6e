#include "flow/item.h"

namespace sea {

void Item::bindHints(ClassBuilder<Item>& b) {
  b.text("text", &Item::text).text("textA", &Item::textA).integer("i", &Item::i);
}

void Item::ShowRewardResult() {
  i = 1;
  Hint->show();
  HintA->hide();
}

}  // namespace sea
