/*
 * Caches one mesh per shape address and compares a stored copy of the shape on each request, so a
 * shape edited in place, or another at a reused address, is tessellated anew. The mesh reference
 * stays valid while entries are added, but endFrame() may erase it.
 */
#include "backends/portable/kept_meshes.h"

namespace sea {
namespace {

// Meshes not drawn for this many frames are dropped once more than kKeep are kept.
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::size_t kKeep = 512;

}  // namespace

bool KeptMeshes::sameOutline(const Entry& e, const DrawOp& op, const ViewTransform& view,
                             float fringe) {
  // The canvas point and the view's offset are left out on purpose: get() answers those with a
  // shift.
  const DrawOp& s = e.shape;
  return s.kind == op.kind && s.x == op.x && s.y == op.y && s.w == op.w && s.h == op.h &&
         s.radius == op.radius && s.thickness == op.thickness && s.points == op.points &&
         e.view.scale == view.scale && e.fringe == fringe;
}

KeptMeshes::Found KeptMeshes::get(const DrawOp& op, float x, float y, const ViewTransform& view,
                                  float fringe, const Tessellate& tessellate) {
  Entry& e = kept_[&op];
  e.lastUsed = frame_;
  if (!e.made || !sameOutline(e, op, view, fringe)) {
    e.shape = op;
    e.shape.text.clear();
    e.x = x;
    e.y = y;
    e.view = view;
    e.fringe = fringe;
    e.mesh.clear();
    tessellate(e.mesh);
    e.made = true;
    ++tessellated_;
  }
  Point from = e.view.toOutput(e.x, e.y), to = view.toOutput(x, y);
  return {e.mesh, {to.x - from.x, to.y - from.y}};
}

void KeptMeshes::endFrame() {
  ++frame_;
  // Up to kKeep meshes, even long idle ones stay.
  if (kept_.size() <= kKeep) return;
  std::erase_if(kept_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kIdleFrames; });
}

}  // namespace sea
