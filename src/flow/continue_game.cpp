/*
 * Binds one continue operation for each row of the restore table; running it applies the row's
 * changes and hands over to the title.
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

bool Item::nothingSaved() const {
  for (const ProgressKey& k : kProgressKeys) {
    // doesHaveSaisyo alone does not count as something saved.
    if (k.flag != &Progress::doesHaveSaisyo && progress.*k.flag) return false;
  }
  return true;
}

void Item::bindContinue(ClassBuilder<Item>& b) {
  for (const RestoreRow& row : restoreTable()) {
    // The operation holds a reference to its row, so the table has to outlive it.
    b.opAt(restoreName(row), [&row](Item& self) { self.restore(row); });
  }
}

void Item::restore(const RestoreRow& row) {
  restoreWorld(row.test);
  // A row with whenFalse set acts only while its flag is false, the others only while it is true.
  if (progress.*row.test == row.whenFalse) return;
  for (PartObject shown : row.shows)
    shown(*this)->show();
  for (PartObject hidden : row.hides)
    hidden(*this)->hide();
  for (auto flag : row.sets)
    progress.*flag = true;
  if (row.whenFalse && nothingSaved()) return title.continueWithNothingSaved();
  title.continueToPlay();
}

}  // namespace sea
