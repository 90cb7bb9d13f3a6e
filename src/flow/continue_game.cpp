/*
 * Gives the scene one continue operation for each restore row. A restore sets up its state and
 * shows WhiteOp; 1.4 s later Con hides the title, and 2.6 s after that ConH shows the ads and
 * hides WhiteOp.
 */
#include <string>

#include "flow/progress_keys.h"
#include "flow/restore_table.h"
#include "host/class_builder.h"
#include "host/scene_object.h"

namespace sea {

namespace {

// The restore's name, as the scene calls it.
std::string restoreName(const RestoreRow& row) {
  return row.name.empty() ? restoreOperationName(progressKey(row.test)) : std::string(row.name);
}

}  // namespace

void Item::bindContinue(ClassBuilder<Item>& b) {
  for (const RestoreRow& row : restoreTable()) {
    // The operation keeps a reference to its row, so the table must outlive it.
    b.opAt(restoreName(row), [&row](Item& self) { self.restore(row); });
  }
}

void Item::restore(const RestoreRow& row) {
  // With whenFalse unset the row runs only when its flag is true, with it set only when the flag
  // is false.
  if (this->*row.test == row.whenFalse) return;
  for (auto shown : row.shows)
    (this->*shown)->show();
  for (auto hidden : row.hides)
    (this->*hidden)->hide();
  for (auto flag : row.sets)
    this->*flag = true;
  WhiteOp->show();
  schedule(1.4, &Item::Con);
}

void Item::Con() {
  Title->hide();
  schedule(2.6, &Item::ConH);
}

void Item::ConH() {
  InterstiAd->show();
  AdBanner->show();
  WhiteOp->hide();
}

}  // namespace sea
