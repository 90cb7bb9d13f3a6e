/*
 * Checks the cache that keeps tessellated shapes between frames. get() either calls the given
 * maker to build a mesh or returns the kept one with a shift that brings it to where it is drawn
 * now; endFrame() marks the end of a frame and lets old meshes go. The tests count how often the
 * maker runs to tell the two apart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backends/portable/kept_meshes.h"

namespace sea::test {
namespace {

// A cache with one op that the cases alter in place, so the cache meets the same object again with
// different contents.
struct Kept {
  DrawOp op;
  KeptMeshes kept;
  int made = 0;

  Kept() {
    op.kind = DrawOp::Kind::Polygon;
    op.points = {0, 0, 100, 0, 0, 50};
  }
  // Asks for the op's mesh at (x, y); a made mesh holds one vertex at the output point of
  // (x, y), as a real tessellation would place it.
  KeptMeshes::Found at(float x, float y, const ViewTransform& view, float fringe = 1) {
    return kept.get(op, x, y, view, fringe, [&](Mesh& mesh) {
      ++made;
      Point p = view.toOutput(x, y);
      mesh.vertices.push_back({p.x, p.y, 1});
    });
  }
};

TEST(KeptMeshes, AShapeIsTessellatedAgainOnlyWhenItsOutlineChangesAndAMoveIsAShift) {
  // half and wide both have scale 0.5 and differ only in where the canvas begins: x = 0 against
  // (1000 - 540) / 2 = 230. Going from one to the other therefore needs only a shift, while whole
  // has scale 1 and needs a new mesh.
  const ViewTransform half = ViewTransform::fit(540, 960), wide = ViewTransform::fit(1000, 960),
                      whole = ViewTransform::fit(1080, 1920);
  struct Case {
    const char* what;
    std::function<KeptMeshes::Found(Kept&)> change;
    bool remade;
    Point lands;  // where the shape's point (made at canvas 10, 20) is drawn now
  };
  const Case cases[] = {
      {"drawn again in place", [&](Kept& k) { return k.at(10, 20, half); }, false,
       half.toOutput(10, 20)},
      {"moved", [&](Kept& k) { return k.at(50, 100, half); }, false, half.toOutput(50, 100)},
      {"recoloured",
       [&](Kept& k) {
         k.op.color = {1, 0, 0, 0.5f};
         return k.at(10, 20, half);
       },
       false, half.toOutput(10, 20)},
      {"letterboxed differently", [&](Kept& k) { return k.at(10, 20, wide); }, false,
       wide.toOutput(10, 20)},
      {"reshaped in place",
       [&](Kept& k) {
         k.op.points[2] = 120;
         return k.at(10, 20, half);
       },
       true, half.toOutput(10, 20)},
      {"thicker",
       [&](Kept& k) {
         k.op.thickness = 4;
         return k.at(10, 20, half);
       },
       true, half.toOutput(10, 20)},
      {"drawn at another scale", [&](Kept& k) { return k.at(10, 20, whole); }, true,
       whole.toOutput(10, 20)},
      {"with another fringe", [&](Kept& k) { return k.at(10, 20, half, 2); }, true,
       half.toOutput(10, 20)},
  };
  for (const Case& c : cases) {
    Kept k;
    // The first draw always makes a mesh, hence the counts below: 1 when the change reuses it, 2
    // when it does not.
    k.at(10, 20, half);
    auto found = c.change(k);
    EXPECT_EQ(k.made, c.remade ? 2 : 1) << c.what;
    ASSERT_EQ(found.mesh.vertices.size(), 1u) << c.what;
    // Vertex plus shift is the place on the output. For "moved" the vertex stays at (5, 10), the
    // new place is (25, 50), and the shift must be (20, 40).
    EXPECT_NEAR(found.mesh.vertices[0].x + found.shift.x, c.lands.x, 1e-3f) << c.what;
    EXPECT_NEAR(found.mesh.vertices[0].y + found.shift.y, c.lands.y, 1e-3f) << c.what;
  }
}

TEST(KeptMeshes, MeshesNotDrawnForAWhileAreForgottenOnceManyAreKept) {
  const ViewTransform view = ViewTransform::fit(540, 960);
  // The shapes have equal contents, yet size() is expected to count ten of them, so meshes are
  // kept for each op object and not for each distinct outline.
  std::vector<DrawOp> shapes(600);
  KeptMeshes kept;
  auto draw = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      kept.get(shapes[k], 0, 0, view, 1, [](Mesh& m) { m.vertices.push_back({0, 0, 1}); });
    kept.endFrame();
  };
  draw(0, 600);
  // 590 shapes now go undrawn for 700 frames, while the first ten are asked for in each.
  for (int frame = 0; frame < 700; ++frame)
    draw(0, 10);
  EXPECT_EQ(kept.size(), 10u) << "only the shapes still drawn are kept";
  // The size alone would not show that the ten were dropped and made again; an unchanged count of
  // tessellations does.
  auto made = kept.tessellated();
  draw(0, 10);
  EXPECT_EQ(kept.tessellated(), made) << "those still drawn keep their meshes";
}

}  // namespace
}  // namespace sea::test
