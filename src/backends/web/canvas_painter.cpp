/*
 * Turns a frame's primitives into Canvas 2D calls, in the order the frame lists them. paint fixes
 * the view transform first, since clips, shapes and texts all take their output pixels from it,
 * then sends each primitive through drawOp. Text layouts and picture numbers outlive the frame, so
 * a repeated text is not measured again and a picture's bytes cross to the browser once.
 */
#include "backends/web/canvas_painter.h"

#include <algorithm>
#include <cmath>

#include "backends/portable/line_break.h"
#include "backends/portable/paint_colors.h"
#include "backends/web/browser.h"

namespace sea {
namespace {

// Laid-out texts kept at most; a frame that needs more starts the cache afresh.
constexpr std::size_t kMaxTextBlocks = 2048;

void shape(SeaShape kind, float x, float y, float w, float h, float radius, float thickness,
           Color c) {
  sea_canvas_shape(kind, x, y, w, h, radius, thickness, c.r, c.g, c.b, c.a);
}

}  // namespace

void CanvasPainter::paint(const FrameDrawData& frame, int outputWidth, int outputHeight,
                          float canvasWidth, float canvasHeight) {
  view_ = ViewTransform::fit(outputWidth, outputHeight, canvasWidth, canvasHeight);
  // Read before drawing, so a picture decoded later makes picturesArrived true until the next
  // paint.
  decodedAtPaint_ = sea_pictures_decoded();
  sea_canvas_begin(outputWidth, outputHeight);
  // Starts empty, so the first primitive always sets its clip; after that, only a change of clip
  // reaches the browser.
  std::optional<ClipRect> clip;
  for (const FramePrimitive& p : frame.primitives) {
    if (clip != p.clip) {
      clip = p.clip;
      setClip(p.clip);
    }
    drawOp(*p.op, p.x, p.y, p.tint);
  }
  // Done after the last primitive because layout returns references into this map. A single frame
  // may therefore exceed the limit.
  if (blocks_.size() > kMaxTextBlocks) blocks_.clear();
}

bool CanvasPainter::picturesArrived() const {
  return sea_pictures_decoded() != decodedAtPaint_;
}

void CanvasPainter::setClip(const ClipRect& b) {
  Point a = view_.toOutput(std::max(b.x0, 0.0f), std::max(b.y0, 0.0f));
  Point z = view_.toOutput(std::min(b.x1, view_.canvasWidth), std::min(b.y1, view_.canvasHeight));
  float x0 = std::round(a.x), y0 = std::round(a.y);
  sea_canvas_clip(x0, y0, std::round(z.x) - x0, std::round(z.y) - y0);
}

void CanvasPainter::drawOp(const DrawOp& op, float x, float y, Color tint) {
  Color color = tinted(op.color, tint);
  if (color.a <= 0) return;
  float s = view_.scale, t = op.thickness * s;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * s, h = op.h * s;
  // Outlines of closed shapes lie inside the shape's bounds.
  float in = t / 2;
  switch (op.kind) {
    case DrawOp::Kind::Rect:
      // A canvas stroke is centred on its path, so the path moves in by half the line: a box 100
      // wide with a line of 4 gets a path 96 wide starting at 2. Filled shapes have t = 0 and keep
      // their size.
      return shape(kSeaRect, o.x + in, o.y + in, w - t, h - t, 0, t, color);
    case DrawOp::Kind::RoundRect:
      // The path's radius shrinks too, so the outline's outer corner keeps the radius asked for:
      // 10 with a line of 4 gives a path of 8.
      return shape(kSeaRoundRect, o.x + in, o.y + in, w - t, h - t, op.radius * s - in, t, color);
    // Here the op's position is the centre, not the top left corner, and its width and height are
    // not used.
    case DrawOp::Kind::Circle: {
      float r = op.radius * s - in;
      return shape(kSeaEllipse, o.x - r, o.y - r, 2 * r, 2 * r, 0, t, color);
    }
    case DrawOp::Kind::Ellipse:
      return shape(kSeaEllipse, o.x + in, o.y + in, w - t, h - t, 0, t, color);
    case DrawOp::Kind::Polygon:
    case DrawOp::Kind::Line:
      return drawPoints(op, x, y, color);
    case DrawOp::Kind::Text:
      // Passes the tint, not the colour computed above: drawText applies it itself, and would
      // otherwise tint twice.
      return drawText(op, x, y, tint);
    case DrawOp::Kind::Emoji:
      return sea_canvas_emoji(op.text.c_str(), o.x, o.y, w, h, color.r, color.g, color.b, color.a);
    case DrawOp::Kind::Image:
      return drawPicture(op, o, w, h, color);
  }
}

void CanvasPainter::drawPicture(const DrawOp& op, Point at, float w, float h, Color color) {
  if (!op.image) return;
  sea_canvas_picture(pictureNumber(op.image), at.x, at.y, w, h, color.r, color.g, color.b, color.a);
}

int CanvasPainter::pictureNumber(const std::shared_ptr<const ImageFile>& image) {
  // The number is the map's size before insertion: 0, 1, 2 and so on. Entries are never erased, so
  // no number is used twice.
  auto [it, added] = pictures_.try_emplace(image, static_cast<int>(pictures_.size()));
  if (added) {
    sea_picture_add(it->second, image->bytes.data(), static_cast<int>(image->bytes.size()),
                    image->name.c_str());
  }
  return it->second;
}

void CanvasPainter::drawPoints(const DrawOp& op, float x, float y, Color color) {
  points_.clear();
  // Coordinates come in pairs, and an odd one left at the end is ignored.
  for (std::size_t k = 0; k + 1 < op.points.size(); k += 2) {
    Point p = view_.toOutput(x + op.points[k], y + op.points[k + 1]);
    points_.push_back(p.x);
    points_.push_back(p.y);
  }
  bool closed = op.kind == DrawOp::Kind::Polygon;
  sea_canvas_path(points_.data(), static_cast<int>(points_.size() / 2), closed ? 1 : 0,
                  op.thickness * view_.scale, color.r, color.g, color.b, color.a);
}

const CanvasPainter::TextBlock& CanvasPainter::layout(const std::string& text, int pixelSize,
                                                      bool bold, int wrapWidth, Language language) {
  // The key holds everything the layout depends on. The pixel size already includes the view's
  // scale, so a resized output gets layouts of its own.
  TextKey key{text, pixelSize, bold, wrapWidth, language};
  int latin = language == Language::English ? 1 : 0;
  if (auto it = blocks_.find(key); it != blocks_.end()) return it->second;
  TextBlock block;
  auto measure = [&](std::string_view piece) {
    return sea_text_width(std::string(piece).c_str(), pixelSize, bold ? 1 : 0, latin);
  };
  for (std::string& line : breakLines(text, static_cast<float>(wrapWidth), measure, language)) {
    float width = std::round(measure(line));
    block.width = std::max(block.width, width);
    block.lines.push_back({std::move(line), width});
  }
  float descent = 0;
  sea_text_metrics(pixelSize, bold ? 1 : 0, &block.ascent, &descent);
  block.lineHeight = std::round(block.ascent + descent);
  return blocks_.emplace(std::move(key), std::move(block)).first->second;
}

void CanvasPainter::drawText(const DrawOp& op, float x, float y, Color tint) {
  float s = view_.scale;
  // Text that rounds to less than one pixel is not drawn: 0.4 gives 0.
  int pixelSize = static_cast<int>(std::lround(op.size * s));
  if (pixelSize <= 0) return;
  const TextBlock& block =
      layout(op.text, pixelSize, op.bold, static_cast<int>(op.w * s), op.language);
  if (block.width <= 0) return;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * s, h = op.h * s;
  float height = block.lineHeight * static_cast<float>(block.lines.size());
  // The block is aligned in the box first, then each line within the block.
  float left = std::round(alignedLeft(op.align, o.x, w, block.width));
  // Without op.top the block is centred vertically: two lines of 20 in a box 100 high start 30
  // below its top.
  float top = std::round(op.top ? o.y : o.y + (h - height) / 2);
  Color c = tinted(op.color, tint);
  for (std::size_t k = 0; k < block.lines.size(); ++k) {
    const Line& line = block.lines[k];
    // A blank line draws nothing but keeps its row, as k still counts it.
    if (line.text.empty()) continue;
    float lineLeft = alignedLeft(op.align, left, block.width, line.width);
    float baseline = top + block.lineHeight * static_cast<float>(k) + block.ascent;
    sea_canvas_text(line.text.c_str(), std::round(lineLeft), baseline, pixelSize, op.bold ? 1 : 0,
                    op.language == Language::English ? 1 : 0, c.r, c.g, c.b, c.a);
  }
}

}  // namespace sea
