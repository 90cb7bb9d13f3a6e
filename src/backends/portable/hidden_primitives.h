#pragma once

#include <vector>

#include "backends/portable/triangle_raster.h"
#include "backends/portable/view_transform.h"
#include "runtime/draw_list.h"

namespace sea {

// Primitives that later ones hide, so that a frame need not draw them: a primitive is hidden when
// every pixel it can touch is one that a single later primitive paints opaque (a close-up's
// panel over what lies under it). All in output pixels.

// The smallest whole-pixel rectangle around the box (x0, y0)-(x1, y1), and the largest inside it.
PixelRect pixelsAround(float x0, float y0, float x1, float y1);
PixelRect pixelsInside(float x0, float y0, float x1, float y1);

// The pixels a shape (not a text, emoji or picture) drawn at canvas point (x, y) can touch:
// its bounds with its outline's mitres and `margin` more for the fringe.
PixelRect shapeReach(const DrawOp& op, float x, float y, const ViewTransform& view, float margin);
// The pixels that the fill of a shape surely covers, its fringe (`margin`) left out: empty for
// an outline, a line or a polygon.
PixelRect shapeInside(const DrawOp& op, float x, float y, const ViewTransform& view, float margin);

class HiddenPrimitives {
 public:
  struct Verdict {
    bool hidden = false;
    // Otherwise the later opaque rectangle over most of it (perhaps empty): what the primitive
    // would draw there need not be drawn.
    PixelRect cover;
  };

  // Starts a run of primitives, to be given from the last to the first.
  void reset() { covers_.clear(); }
  // Whether the primitive that can touch `reach` is hidden by those given before it (drawn after
  // it). Unless it is, what it paints opaque (`opaque`, perhaps empty) hides the next ones.
  Verdict look(const PixelRect& reach, const PixelRect& opaque);

 private:
  // The largest opaque rectangles seen, a few, to keep the test cheap.
  std::vector<PixelRect> covers_;
};

}  // namespace sea
