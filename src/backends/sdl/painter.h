#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/sdl/geometry.h"
#include "backends/sdl/text_cache.h"
#include "backends/sdl/view_transform.h"
#include "backends/services/service_screen.h"
#include "runtime/runtime.h"

namespace sea {

// Draws the scene with one SDL renderer: the window's, or a software one for screenshots.
// Shapes become anti-aliased triangle meshes; texts and emoji come from the text cache.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextCache& text);

  // Starts a frame on an output of this pixel size, the canvas fitted into it; clears the
  // output, bars included, to black.
  void begin(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
             float canvasHeight = kCanvasHeight);
  // Draws from now on with this placement of the canvas in the output.
  void setView(const ViewTransform& view) { view_ = view; }
  // Every visible object in draw order: its draw list, its picture, its label, its slider.
  void drawScene(const Scene& scene);
  // Marks every pressable hotspot.
  void drawHotspots(const std::vector<Button>& buttons);
  // A draw list at a canvas point, clipped to the canvas only.
  void drawList(const DrawList& list, float x, float y, Color tint);
  void end() { text_.endFrame(); }

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box intersect(const Box& o) const {
      return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
  };
  static Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  }

  // Where drawing may start: the last visible object whose first primitive covers the whole
  // canvas opaquely hides everything drawn before it.
  std::size_t firstUncovered(const std::vector<Node*>& order) const;
  void drawNode(const Node& node);
  void drawOp(const DrawOp& op, float x, float y, Color tint);
  void drawText(const DrawOp& op, float x, float y, Color tint);
  void drawEmoji(const DrawOp& op, float x, float y, Color tint);
  void drawLabel(const Node& node, float x, float y, Color tint);
  void drawSlider(const Node& node, float x, float y, Color tint);
  void drawImage(const TextCache::Image& image, float x, float y, float w, float h, Color color);
  // A rectangle whose edges lie on pixel edges needs no smoothing: it is filled directly.
  static bool onPixelEdges(float x, float y, float w, float h);
  void fillPixelRect(float x, float y, float w, float h, Color color);
  // Sends the mesh built so far in one colour, and empties it.
  void flushMesh(Color color);
  // The canvas box an object may draw into: the canvas within every clipping ancestor.
  Box clipOf(const Node& node) const;
  void setClip(const Box& canvasBox);
  // Where a draw list draws, relative to its origin.
  static Box boundsOf(const DrawList& list);
  Path outputPath(const std::vector<float>& points, float x, float y) const;

  SDL_Renderer* renderer_;
  TextCache& text_;
  // The software renderer truncates vertices to whole pixels: its vertices are moved by half a
  // pixel (so that they round instead) and its edge fringes are wider.
  float fringe_ = 1;
  float snap_ = 0;
  ViewTransform view_;
  Mesh mesh_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> solid_, soft_;
};

// One whole frame of the runtime's scene on an output of this size, hotspots marked when asked,
// with what the services show: banner strips beside the canvas and panels over it.
void paintFrame(Painter& painter, Runtime& runtime, int outputWidth, int outputHeight,
                bool hotspots, const ServiceScreen& services = {});

}  // namespace sea
