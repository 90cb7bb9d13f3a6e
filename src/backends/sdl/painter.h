#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "backends/portable/geometry.h"
#include "backends/portable/kept_meshes.h"
#include "backends/portable/view_transform.h"
#include "backends/sdl/image_cache.h"
#include "backends/sdl/text_cache.h"
#include "backends/services/service_panels.h"
#include "runtime/frame.h"

namespace sea {

// Draws frames' draw data (a game's, or a whole screen's with the services' panels) and draw
// lists with one SDL renderer: the window's, or a software one for screenshots. Shapes become
// anti-aliased triangle meshes; texts and emoji come from the text cache, PNG pictures from the
// image cache.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextCache& text);

  // Starts a frame on an output of this pixel size, the canvas fitted into it; clears the
  // output, bars included, to black.
  void begin(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
             float canvasHeight = kCanvasHeight);
  // Before the first frame: its texts and emoji are rasterised on another thread while the
  // renderer compiles its drawing program, which it does at the first thing drawn (here a
  // transparent triangle), so that neither waits for the other.
  void prepareFirst(const ScreenFrame& screen, int outputWidth, int outputHeight);
  // Draws from now on with this placement of the canvas in the output.
  void setView(const ViewTransform& view) { view_ = view; }
  // The primitives [from, to) of a frame (all by default), in order, each in its clip rectangle.
  void draw(const FrameDrawData& frame, std::size_t from = 0, std::size_t to = SIZE_MAX);
  // A draw list at a canvas point, clipped to the canvas only.
  void drawList(const DrawList& list, float x, float y, Color tint);
  void end() {
    flushBatch();
    white_.reset();
    text_.endFrame();
    kept_.endFrame();
  }
  // Where a warning about a picture that cannot be drawn goes (standard error by default).
  void setWarning(std::function<void(const std::string&)> warn) {
    images_.setWarning(std::move(warn));
  }
  // The meshes kept from frame to frame.
  const KeptMeshes& keptMeshes() const { return kept_; }

 private:
  // With `kept`, the op stays put in memory and its mesh is kept for later frames.
  void drawOp(const DrawOp& op, float x, float y, Color tint, bool kept);
  // The mesh of a shape at canvas point (x, y), in output pixels.
  void tessellate(const DrawOp& op, float x, float y, Mesh& mesh) const;
  struct PlacedText {
    const TextCache::Image& image;
    float left, top;
  };
  TextStyle textStyle(const DrawOp& op) const;
  PlacedText placeText(const DrawOp& op, float x, float y);
  void drawText(const DrawOp& op, float x, float y, Color tint);
  void drawEmoji(const DrawOp& op, float x, float y, Color tint);
  void drawPicture(const DrawOp& op, float x, float y, Color tint);
  void drawImage(const SizedTexture& image, float x, float y, float w, float h, Color color);
  // A rectangle whose edges lie on pixel edges needs no smoothing: it is filled directly.
  static bool onPixelEdges(float x, float y, float w, float h);
  void fillPixelRect(float x, float y, float w, float h, Color color);
  // Sends a mesh, shifted, in one colour (to the batch, when batching).
  void flushMesh(const Mesh& mesh, Color color, Point shift);
  // Sends triangles of the mesh's vertices_ to the renderer, unbatched.
  void sendTriangles(const std::vector<int>& indices, SDL_BlendMode mode);
  // Sends the shapes batched so far in one call.
  void flushBatch();
  void setClip(const ClipRect& canvasBox);
  SDL_Rect outputClip(const ClipRect& canvasBox) const;
  Path outputPath(const std::vector<float>& points, float x, float y) const;

  SDL_Renderer* renderer_;
  TextCache& text_;
  ImageCache images_;
  // The software renderer truncates vertices to whole pixels: its vertices are moved by half a
  // pixel (so that they round instead) and its edge fringes are wider.
  float fringe_ = 1;
  float snap_ = 0;
  // Accelerated renderers take each run of shapes in one call, blended.
  bool batched_ = true;
  // The first frame's shapes go through a white texture: they then draw with the pictures' and
  // texts' program, so that frame waits for one program to be compiled, not two. Later frames
  // draw shapes without it, which costs the renderer less per pixel.
  std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> white_{nullptr, SDL_DestroyTexture};
  std::vector<SDL_Vertex> batch_;
  std::vector<int> batchIndices_;
  ViewTransform view_;
  Mesh mesh_;
  KeptMeshes kept_;
  std::vector<SDL_Vertex> vertices_;
  // An unbatched mesh's triangles of full coverage in an opaque colour, drawn without blending,
  // and the rest.
  std::vector<int> solid_, soft_;
};

// One whole screen (the game's frame and what the services show) on an output of this size.
void paintFrame(Painter& painter, const ScreenFrame& screen, int outputWidth, int outputHeight);

}  // namespace sea
