#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "backends/portable/geometry.h"
#include "backends/portable/view_transform.h"
#include "runtime/draw_list.h"

namespace sea {

// The meshes of the shapes drawn in earlier frames, kept while their draw lists do not change:
// a shape is tessellated again only when what decides its outline changes (its own geometry,
// the view's scale, the fringe). A shape that only moves reuses its mesh, shifted.
class KeptMeshes {
 public:
  struct Found {
    const Mesh& mesh;
    Point shift;  // to add to every vertex
  };
  using Tessellate = std::function<void(Mesh&)>;

  // The mesh of `op` drawn at canvas point (x, y) in `view` with `fringe`; `tessellate` makes it
  // (at that point) when none is kept for it. `op` is the shape of a draw list that stays put in
  // memory (a scene's, not one made for the frame).
  Found get(const DrawOp& op, float x, float y, const ViewTransform& view, float fringe,
            const Tessellate& tessellate);
  // Forgets the meshes not drawn for a while.
  void endFrame();

  std::size_t size() const { return kept_.size(); }
  // How many meshes were made so far.
  std::uint64_t tessellated() const { return tessellated_; }

 private:
  struct Entry {
    DrawOp shape;  // what the mesh was made from, text left out
    float x = 0, y = 0;
    ViewTransform view;
    float fringe = 0;
    Mesh mesh;
    std::uint64_t lastUsed = 0;
    bool made = false;
  };
  static bool sameOutline(const Entry& e, const DrawOp& op, const ViewTransform& view,
                          float fringe);

  std::unordered_map<const DrawOp*, Entry> kept_;
  std::uint64_t frame_ = 0;
  std::uint64_t tessellated_ = 0;
};

}  // namespace sea
