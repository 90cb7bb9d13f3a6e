/*
 * Turns draw operations in canvas units into SDL calls in output pixels. begin sets the view that
 * every later step scales by, draw or drawList sends each operation through drawOp, and end sends
 * what is still waiting. Shapes become meshes and go through flushMesh, while texts, emoji and
 * pictures are cached textures that go through drawImage. On accelerated renderers shapes gather
 * in a batch, which must be flushed before anything that changes the clip or draws a texture, or
 * the painting order would break. The software renderer gets each mesh at once.
 */
#include "backends/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "backends/portable/paint_colors.h"

namespace sea {
namespace {

Uint8 byte(float v) {
  return static_cast<Uint8>(std::lround(unit(v) * 255));
}

SDL_Color sdlColor(Color c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The pixels of a rectangle whose edges lie on pixel edges.
SDL_Rect pixelRect(float x, float y, float w, float h) {
  const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  return {left, top, static_cast<int>(std::lround(x + w)) - left,
          static_cast<int>(std::lround(y + h)) - top};
}

std::uint32_t rgbOf(Color c) {
  return static_cast<std::uint32_t>(byte(c.r)) << 16 | static_cast<std::uint32_t>(byte(c.g)) << 8 |
         byte(c.b);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& text)
    : renderer_(renderer), text_(text), images_(renderer) {
  // The software renderer returns early and so never has a white texture.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    fringe_ = 2;
    snap_ = 0.5f;
    batched_ = false;
    return;
  }
  // One white pixel multiplied by a vertex's colour gives that colour unchanged. If the texture
  // cannot be made or filled, white_ stays null and shapes are drawn without a texture from the
  // start.
  white_.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
  const Uint32 white = 0xffffffff;
  if (white_ && SDL_UpdateTexture(white_.get(), nullptr, &white, sizeof white) == 0) {
    SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white_.get(), SDL_ScaleModeNearest);
  } else {
    white_.reset();
  }
}

void Painter::begin(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight) {
  view_ = ViewTransform::fit(outputWidth, outputHeight, canvasWidth, canvasHeight);
  // SDL keeps the clip rectangle from frame to frame, so the last one set in the previous frame is
  // dropped here.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::draw(const FrameDrawData& frame, std::size_t from, std::size_t to) {
  // Empty at first, so the first primitive sets its clip in every case. After that the clip is set
  // only when it changes, because each setClip flushes the batch.
  std::optional<ClipRect> clip;
  // The default SIZE_MAX comes down to the number of primitives here; a `from` at or past it draws
  // nothing.
  to = std::min(to, frame.primitives.size());
  for (std::size_t k = from; k < to; ++k) {
    const FramePrimitive& p = frame.primitives[k];
    if (clip != p.clip) {
      clip = p.clip;
      setClip(p.clip);
    }
    drawOp(*p.op, p.x, p.y, p.tint, !p.transient);
  }
}

SDL_Rect Painter::outputClip(const ClipRect& b) const {
  Point a = view_.toOutput(b.x0, b.y0), z = view_.toOutput(b.x1, b.y1);
  SDL_Rect r{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
  // Both edges are rounded and the size is their difference, so clips that share an edge neither
  // overlap nor leave a gap. Edges at 0.6 and 2.4 give x 1 and width 1, where rounding the width
  // of 1.8 would give 2.
  r.w = static_cast<int>(std::lround(z.x)) - r.x;
  r.h = static_cast<int>(std::lround(z.y)) - r.y;
  return r;
}

void Painter::setClip(const ClipRect& b) {
  // The shapes batched so far belong to the old clip and must be drawn under it.
  flushBatch();
  const SDL_Rect r = outputClip(b);
  SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::drawList(const DrawList& list, float x, float y, Color tint) {
  setClip({0, 0, view_.canvasWidth, view_.canvasHeight});
  for (const DrawOp& op : list)
    drawOp(op, x, y, tint, false);
}

Path Painter::outputPath(const std::vector<float>& points, float x, float y) const {
  Path path;
  // Points are stored flat as x, y, x, y. A last x without a y is left out: five numbers give two
  // points.
  for (std::size_t k = 0; k + 1 < points.size(); k += 2)
    path.push_back(view_.toOutput(x + points[k], y + points[k + 1]));
  return path;
}

void Painter::drawOp(const DrawOp& op, float x, float y, Color tint, bool kept) {
  if (op.kind == DrawOp::Kind::Text) return drawText(op, x, y, tint);
  if (op.kind == DrawOp::Kind::Emoji) return drawEmoji(op, x, y, tint);
  if (op.kind == DrawOp::Kind::Image) return drawPicture(op, x, y, tint);
  Color color = tinted(op.color, tint);
  // Fully transparent shapes stop here, before a mesh is built.
  if (color.a <= 0) return;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * view_.scale, h = op.h * view_.scale;
  if (op.kind == DrawOp::Kind::Rect && op.thickness <= 0 && onPixelEdges(o.x, o.y, w, h))
    return fillPixelRect(o.x, o.y, w, h, color);
  // An operation that may not stay in memory is built in the scratch mesh, already at its final
  // place, so its shift is zero.
  if (!kept) {
    mesh_.clear();
    tessellate(op, x, y, mesh_);
    return flushMesh(mesh_, color, {0, 0});
  }
  // A mesh holds positions and coverage but no colour, so the tint can change from frame to frame
  // while the mesh is kept. The shift brings a kept mesh to where the shape is now.
  auto found = kept_.get(op, x, y, view_, fringe_, [&](Mesh& mesh) { tessellate(op, x, y, mesh); });
  flushMesh(found.mesh, color, found.shift);
}

void Painter::tessellate(const DrawOp& op, float x, float y, Mesh& mesh) const {
  float s = view_.scale, t = op.thickness * s;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * s, h = op.h * s;
  // Outlines of closed shapes lie inside the shape's bounds.
  float in = t / 2;
  switch (op.kind) {
    case DrawOp::Kind::Rect:
      if (t > 0) {
        // The path runs along the middle of the stroke: with a thickness of 4 and a width of 100
        // it starts 2 inside the edge and is 96 wide, so the stroke covers the outermost 4 pixels.
        strokeClosed(mesh, rectPath(o.x + in, o.y + in, w - t, h - t), t, fringe_);
      } else {
        fillPath(mesh, rectPath(o.x, o.y, w, h), true, fringe_);
      }
      break;
    case DrawOp::Kind::RoundRect: {
      float r = op.radius * s;
      if (t > 0) {
        // The radius shrinks by half the thickness as well, so that the outer edge of the stroke
        // keeps the radius r.
        strokeClosed(mesh, roundRectPath(o.x + in, o.y + in, w - t, h - t, r - in), t, fringe_);
      } else {
        fillPath(mesh, roundRectPath(o.x, o.y, w, h, r), true, fringe_);
      }
      break;
    }
    // A circle's x and y are its centre, whereas an ellipse is given by the corner and size of its
    // box.
    case DrawOp::Kind::Circle: {
      float r = op.radius * s;
      if (t > 0) {
        strokeClosed(mesh, ellipsePath(o.x, o.y, r - in, r - in), t, fringe_);
      } else {
        fillPath(mesh, ellipsePath(o.x, o.y, r, r), true, fringe_);
      }
      break;
    }
    case DrawOp::Kind::Ellipse: {
      Point c{o.x + w / 2, o.y + h / 2};
      if (t > 0) {
        strokeClosed(mesh, ellipsePath(c.x, c.y, w / 2 - in, h / 2 - in), t, fringe_);
      } else {
        fillPath(mesh, ellipsePath(c.x, c.y, w / 2, h / 2), true, fringe_);
      }
      break;
    }
    case DrawOp::Kind::Polygon:
      if (t > 0) {
        // Polygon points are used as they are, without the inset the other outlines get.
        strokeClosed(mesh, outputPath(op.points, x, y), t, fringe_);
      } else {
        fillPath(mesh, outputPath(op.points, x, y), false, fringe_);
      }
      break;
    case DrawOp::Kind::Line:
      strokeOpen(mesh, outputPath(op.points, x, y), t, fringe_);
      break;
    // drawOp sends these kinds to the texture functions before it gets to a mesh.
    case DrawOp::Kind::Text:
    case DrawOp::Kind::Emoji:
    case DrawOp::Kind::Image:
      break;
  }
}

bool Painter::onPixelEdges(float x, float y, float w, float h) {
  // The tolerance absorbs the rounding errors of scaling: 10.004 counts as whole, 10.02 does not
  // and gets smoothed edges.
  auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
  return whole(x) && whole(y) && whole(x + w) && whole(y + h);
}

void Painter::fillPixelRect(float x, float y, float w, float h, Color color) {
  // When batching, the rectangle joins the batch as two triangles of full coverage. A direct fill
  // would need the batch flushed first to keep the order.
  if (batched_) {
    float x0 = std::round(x), y0 = std::round(y), x1 = std::round(x + w), y1 = std::round(y + h);
    mesh_.clear();
    mesh_.vertices.insert(mesh_.vertices.end(),
                          {{x0, y0, 1}, {x1, y0, 1}, {x1, y1, 1}, {x0, y1, 1}});
    mesh_.indices.insert(mesh_.indices.end(), {0, 1, 2, 0, 2, 3});
    return flushMesh(mesh_, color, {0, 0});
  }
  const SDL_Rect r = pixelRect(x, y, w, h);
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &r);
}

void Painter::flushMesh(const Mesh& mesh, Color color, Point shift) {
  if (batched_) {
    // Colours travel with the vertices: every shape until the clip or a texture changes goes to
    // the renderer in one call.
    int base = static_cast<int>(batch_.size());
    for (const MeshVertex& v : mesh.vertices) {
      // Coverage scales the alpha, which fades the fringes out. The texture coordinate can be the
      // same for every vertex because the white texture has a single pixel.
      batch_.push_back({{v.x + shift.x, v.y + shift.y},
                        {byte(color.r), byte(color.g), byte(color.b), byte(color.a * v.coverage)},
                        {0, 0}});
    }
    // Mesh indices count from the mesh's own first vertex: with 4 vertices already in the batch,
    // index 2 becomes 6.
    for (int i : mesh.indices)
      batchIndices_.push_back(base + i);
    return;
  }
  vertices_.clear();
  for (const MeshVertex& v : mesh.vertices) {
    // The added half turns truncation into rounding: 10.6 becomes 11.1 and lands on 11, 10.4
    // becomes 10.9 and lands on 10.
    vertices_.push_back({{v.x + shift.x + snap_, v.y + shift.y + snap_},
                         {byte(color.r), byte(color.g), byte(color.b), byte(color.a * v.coverage)},
                         {0, 0}});
  }
  // Triangles of full coverage in an opaque colour need no blending; only the fringes blend.
  solid_.clear();
  soft_.clear();
  const bool opaque = byte(color.a) == 255;
  const auto& idx = mesh.indices;
  for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
    const bool full = mesh.vertices[idx[k]].coverage == 1 &&
                      mesh.vertices[idx[k + 1]].coverage == 1 &&
                      mesh.vertices[idx[k + 2]].coverage == 1;
    // In a colour that is not opaque even the fully covered triangles must blend, so they all go
    // to soft_.
    auto& into = opaque && full ? solid_ : soft_;
    into.insert(into.end(), {idx[k], idx[k + 1], idx[k + 2]});
  }
  sendTriangles(solid_, SDL_BLENDMODE_NONE);
  sendTriangles(soft_, SDL_BLENDMODE_BLEND);
}

void Painter::sendTriangles(const std::vector<int>& indices, SDL_BlendMode mode) {
  if (indices.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void Painter::flushBatch() {
  if (batchIndices_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, white_.get(), batch_.data(), static_cast<int>(batch_.size()),
                     batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  batch_.clear();
  batchIndices_.clear();
}

void Painter::drawImage(const SizedTexture& image, float x, float y, float w, float h,
                        Color color) {
  if (!image.texture || color.a <= 0) return;
  // Shapes batched earlier lie under this image, so they are sent first.
  flushBatch();
  // The modulation stays on the texture, and a cached texture may be drawn again with another
  // tint, so both are set for each copy.
  SDL_SetTextureColorMod(image.texture, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(image.texture, byte(color.a));
  SDL_FRect dest{x, y, w, h};
  SDL_RenderCopyF(renderer_, image.texture, nullptr, &dest);
}

void Painter::prepareFirst(const ScreenFrame& screen, int outputWidth, int outputHeight) {
  // textStyle scales by view_, so the view must be in place before the wanted texts are listed.
  // With another output size they would be rasterised at sizes the first frame does not ask for.
  view_ = ViewTransform::fit(outputWidth, outputHeight, screen.width, screen.height);
  std::vector<TextCache::Wanted> wanted;
  for (const FramePrimitive& p : screen.draw.primitives) {
    if (p.op->kind == DrawOp::Kind::Text) wanted.push_back({p.op->text, textStyle(*p.op), false});
    if (p.op->kind == DrawOp::Kind::Emoji) wanted.push_back({p.op->text, {}, true});
  }
  text_.rasteriseBeside(wanted, [this] {
    // Zero alpha keeps the triangle invisible. It is drawn with white_, as the first frame's
    // shapes are, so it needs the same drawing program.
    const SDL_Vertex unseen[3] = {{{0, 0}, {255, 255, 255, 0}, {0, 0}},
                                  {{1, 0}, {255, 255, 255, 0}, {0, 0}},
                                  {{0, 1}, {255, 255, 255, 0}, {0, 0}}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, white_.get(), unseen, 3, nullptr, 0);
    // Without the flush SDL would only queue the triangle, and the work would fall into the first
    // frame.
    SDL_RenderFlush(renderer_);
  });
}

// prepareFirst and placeText both take the style from here, so the texts prepared match those
// drawn. Sizes are in output pixels, so a new scale gives a new style. The colour goes in without
// its alpha, which drawText applies.
TextStyle Painter::textStyle(const DrawOp& op) const {
  const float s = view_.scale;
  return {static_cast<int>(std::lround(op.size * s)),
          op.bold,
          op.align,
          static_cast<int>(op.w * s),
          rgbOf(op.color),
          op.language};
}

Painter::PlacedText Painter::placeText(const DrawOp& op, float x, float y) {
  const auto& image = text_.text(op.text, textStyle(op));
  float s = view_.scale;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * s, h = op.h * s;
  float left = alignedLeft(op.align, o.x, w, static_cast<float>(image.w));
  // Unless placed at the top, the text is centred in its box: an image 30 high in a box of 40
  // starts 5 down. A text taller than its box sticks out equally at both ends.
  float top = op.top ? o.y : o.y + (h - static_cast<float>(image.h)) / 2;
  return {image, left, top};
}

void Painter::drawText(const DrawOp& op, float x, float y, Color tint) {
  // The position is rounded and the size is the image's own, so its pixels are copied one to one
  // and stay sharp. The text's colour is already in the image, so only the tint's colour is
  // applied, with both alphas multiplied.
  const PlacedText placed = placeText(op, x, y);
  drawImage(placed.image, std::round(placed.left), std::round(placed.top),
            static_cast<float>(placed.image.w), static_cast<float>(placed.image.h),
            {tint.r, tint.g, tint.b, unit(op.color.a) * unit(tint.a)});
}

void Painter::drawEmoji(const DrawOp& op, float x, float y, Color tint) {
  const auto& image = text_.emoji(op.text);
  if (!image.texture) return;
  float s = view_.scale;
  Point o = view_.toOutput(x + op.x, y + op.y);
  float w = op.w * s, h = op.h * s;
  // The smaller ratio fits the whole emoji in its box with its proportions kept: an 80 by 80 image
  // in a 40 by 20 box gets k = 0.25, is drawn 20 by 20 and starts 10 from the left.
  float k = std::min(w / static_cast<float>(image.w), h / static_cast<float>(image.h));
  float iw = static_cast<float>(image.w) * k, ih = static_cast<float>(image.h) * k;
  drawImage(image, o.x + (w - iw) / 2, o.y + (h - ih) / 2, iw, ih, tinted(op.color, tint));
}

void Painter::drawPicture(const DrawOp& op, float x, float y, Color tint) {
  if (!op.image) return;
  const ImageCache::Texture& picture = images_.texture(op.image);
  if (!picture.texture) return;
  float s = view_.scale;
  Point o = view_.toOutput(x + op.x, y + op.y);
  // Unlike an emoji, a picture is stretched to fill its box.
  drawImage(picture, o.x, o.y, op.w * s, op.h * s, tinted(op.color, tint));
}

void paintFrame(Painter& painter, const ScreenFrame& screen, int outputWidth, int outputHeight) {
  // begin must come first because it sets the view, and end must come before the caller presents,
  // because it sends the last batch. end also drops the white texture, so it serves one frame
  // only.
  painter.begin(outputWidth, outputHeight, screen.width, screen.height);
  painter.draw(screen.draw);
  painter.end();
}

}  // namespace sea
