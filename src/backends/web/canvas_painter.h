#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backends/portable/view_transform.h"
#include "runtime/frame.h"

namespace sea {

// Paints frames' draw data on the page's canvas with Canvas 2D, laid out as the desktop lays
// them out: the canvas letterboxed into the output, each primitive in its clip, its colour
// multiplied by its tint, texts broken into lines by the same rules and aligned in their boxes.
class CanvasPainter {
 public:
  // One whole frame on an output of this pixel size; a screen larger than the canvas (one with
  // banner strips) is given its size.
  void paint(const FrameDrawData& frame, int outputWidth, int outputHeight,
             float canvasWidth = kCanvasWidth, float canvasHeight = kCanvasHeight);
  const ViewTransform& view() const { return view_; }
  // Whether pictures have been decoded since the last frame was painted, which lacks them then.
  bool picturesArrived() const;

 private:
  struct Line {
    std::string text;
    float width;
  };
  struct TextBlock {
    std::vector<Line> lines;
    float width = 0, lineHeight = 0, ascent = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, Language>;

  void setClip(const ClipRect& box);
  void drawOp(const DrawOp& op, float x, float y, Color tint);
  void drawText(const DrawOp& op, float x, float y, Color tint);
  void drawPoints(const DrawOp& op, float x, float y, Color color);
  void drawPicture(const DrawOp& op, Point at, float w, float h, Color color);
  // The browser's number for a picture, which is handed to it the first time.
  int pictureNumber(const std::shared_ptr<const ImageFile>& image);
  // The text broken into lines at a pixel size and wrapping width, kept for later frames.
  const TextBlock& layout(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          Language language);

  ViewTransform view_;
  std::vector<float> points_;
  std::map<TextKey, TextBlock> blocks_;
  // Holding each file keeps its address from being reused by another while it is numbered.
  std::map<std::shared_ptr<const ImageFile>, int> pictures_;
  int decodedAtPaint_ = 0;
};

}  // namespace sea
