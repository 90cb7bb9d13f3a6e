#include <gtest/gtest.h>

#include "backends/driver/driver.h"
#include "backends/portable/frame_signature.h"
#include "runtime/runtime.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

// The opening after its conversation: a white cover comes and goes, the whale's picture fades
// in under it, the title line fades in, and the harbour gives way to play. The picture changes
// only while a fade runs or a step shows or hides something; a fade whose opacity keeps growing
// past 1 changes nothing that can be seen, so a window draws (and wakes for) no frame for it.
TEST(StillFrames, TheOpeningChangesItsPictureOnlyWhileSomethingMoves) {
  GameSession s;
  s.must("advance 1.1");
  s.must("press StaIma");
  s.must("advance 5.1");
  for (const char* picture : {"KaiwaO", "KaiwaT", "KaiwaTh"})
    s.must(std::string("press ") + picture);
  s.must("press KaiwaF");
  const int frames = 9 * Driver::kFramesPerSecond;
  int shownChanges = 0, keptChanges = 0;
  auto shown = frameSignature(s.runtime().drawData());
  auto kept = frameSignature(resolveFrame(s.runtime().scene(), false, Covered::Kept));
  for (int k = 0; k < frames; ++k) {
    s.must("advance " + std::to_string(1.0 / Driver::kFramesPerSecond));
    auto nowShown = frameSignature(s.runtime().drawData());
    auto nowKept = frameSignature(resolveFrame(s.runtime().scene(), false, Covered::Kept));
    shownChanges += nowShown != shown;
    keptChanges += nowKept != kept;
    shown = nowShown;
    kept = nowKept;
  }
  EXPECT_TRUE(s.visible("Item.AdBanner")) << "the opening reached play";
  // A fade of 0.03 a frame takes 34 frames; the steps add a handful.
  EXPECT_GE(shownChanges, 34) << "the title line's fade is seen";
  EXPECT_LE(shownChanges, 45) << "of " << frames << " frames";
  EXPECT_GE(keptChanges, 2 * 34) << "the whale's fade under the cover runs too";
  EXPECT_LE(keptChanges, 2 * 34 + 12) << "of " << frames << " frames";
}

}  // namespace
}  // namespace sea::test
