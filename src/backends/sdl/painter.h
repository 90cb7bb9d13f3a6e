#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/portable/geometry.h"
#include "backends/portable/view_transform.h"
#include "backends/sdl/image_cache.h"
#include "backends/sdl/text_cache.h"
#include "backends/services/service_screen.h"
#include "runtime/frame.h"

namespace sea {

// Draws frames' draw data and the services' draw lists with one SDL renderer: the window's, or a
// software one for screenshots. Shapes become anti-aliased triangle meshes; texts and emoji come
// from the text cache, PNG pictures from the image cache.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextCache& text);

  // Starts a frame on an output of this pixel size, the canvas fitted into it; clears the
  // output, bars included, to black.
  void begin(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
             float canvasHeight = kCanvasHeight);
  // Draws from now on with this placement of the canvas in the output.
  void setView(const ViewTransform& view) { view_ = view; }
  // Every primitive of a frame, in order, each in its clip rectangle.
  void draw(const FrameDrawData& frame);
  // A draw list at a canvas point, clipped to the canvas only.
  void drawList(const DrawList& list, float x, float y, Color tint);
  void end() { text_.endFrame(); }

 private:
  void drawOp(const DrawOp& op, float x, float y, Color tint);
  void drawText(const DrawOp& op, float x, float y, Color tint);
  void drawEmoji(const DrawOp& op, float x, float y, Color tint);
  void drawPicture(const DrawOp& op, float x, float y, Color tint);
  void drawImage(const TextCache::Image& image, float x, float y, float w, float h, Color color);
  // A rectangle whose edges lie on pixel edges needs no smoothing: it is filled directly.
  static bool onPixelEdges(float x, float y, float w, float h);
  void fillPixelRect(float x, float y, float w, float h, Color color);
  // Sends the mesh built so far in one colour, and empties it.
  void flushMesh(Color color);
  void setClip(const ClipRect& canvasBox);
  Path outputPath(const std::vector<float>& points, float x, float y) const;

  SDL_Renderer* renderer_;
  TextCache& text_;
  ImageCache images_;
  // The software renderer truncates vertices to whole pixels: its vertices are moved by half a
  // pixel (so that they round instead) and its edge fringes are wider.
  float fringe_ = 1;
  float snap_ = 0;
  ViewTransform view_;
  Mesh mesh_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> solid_, soft_;
};

// One whole frame on an output of this size, with what the services show: banner strips beside
// the canvas and panels over it.
void paintFrame(Painter& painter, const FrameDrawData& frame, int outputWidth, int outputHeight,
                const ServiceScreen& services = {});

}  // namespace sea
