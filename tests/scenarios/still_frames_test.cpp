#include <gtest/gtest.h>

#include "backends/driver/driver.h"
#include "backends/portable/frame_signature.h"
#include "runtime/runtime.h"
#include "support/game_fixture.h"

namespace sea::test {
namespace {

// The opening after its conversation: a white cover fades in and out, with a quiet sign of life
// while it is up, the whale's picture fades in under it, the title line fades in, and the
// harbour gives way to play. The picture changes only while a fade runs, the sign of life steps
// or a step shows or hides something; a fade whose opacity keeps growing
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
  // A fade of 0.03 a frame takes 34 frames; the white cover fades in and out at 0.08 a frame,
  // 13 frames each way; its sign of life steps every 24 frames of the 4 s it is up; the steps
  // add a handful.
  constexpr int kFade = 34, kCoverFade = 2 * 13, kLifeSteps = 4 * 60 / 24, kSteps = 11;
  EXPECT_GE(shownChanges, kFade + kCoverFade) << "the title line's and the cover's fades are seen";
  EXPECT_LE(shownChanges, kFade + kCoverFade + kLifeSteps + kSteps) << "of " << frames << " frames";
  EXPECT_GE(keptChanges, 2 * kFade + kCoverFade) << "the whale's fade under the cover runs too";
  EXPECT_LE(keptChanges, 2 * kFade + kCoverFade + kLifeSteps + kSteps + 1)
      << "of " << frames << " frames";
}

}  // namespace
}  // namespace sea::test
