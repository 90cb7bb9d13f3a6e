/*
 * Checks the meshes that fills and strokes produce, without drawing them. The main test sums area
 * times coverage over the triangles and compares it with the area known from geometry, so one
 * number covers triangulation, winding and antialiased fringes. The others look at how closely
 * curves follow their circle, how far a fringe reaches, and that input without area yields no
 * triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "backends/portable/geometry.h"

namespace sea {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The ink a mesh lays down: each triangle's area times its mean coverage. Overlapping or
// missing triangles, and fringes on the wrong side, all change it.
double ink(const Mesh& mesh) {
  double sum = 0;
  for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[k]];
    const MeshVertex& b = mesh.vertices[mesh.indices[k + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[k + 2]];
    // Half the cross product of two sides; the absolute value makes triangles of either winding
    // count as positive, so an overlap adds ink instead of cancelling it.
    double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    // Coverage that runs linearly between the corners has their mean as its average over the
    // triangle, so a fringe triangle counts for exactly the part it shades.
    sum += area * (a.coverage + b.coverage + c.coverage) / 3;
  }
  return sum;
}

struct Shape {
  const char* name;
  std::function<void(Mesh&)> build;
  double area;
};

TEST(Geometry, EveryShapeLaysDownItsOwnArea) {
  // The convex outlines pass true to fillPath and the concave ones false. The rounded rectangle
  // loses at its four corners a 60 x 60 square less a circle of radius 30, 3600 - 900 pi, which is
  // (4 - pi) * 30 * 30. The L appears in both windings because the result must not depend on the
  // direction of its points.
  const Shape shapes[] = {
      {"rectangle", [](Mesh& m) { fillPath(m, rectPath(10, 20, 100, 50), true); }, 5000},
      {"rounded rectangle", [](Mesh& m) { fillPath(m, roundRectPath(0, 0, 200, 100, 30), true); },
       200 * 100 - (4 - kPi) * 30 * 30},
      {"circle", [](Mesh& m) { fillPath(m, ellipsePath(50, 50, 40, 40), true); }, kPi * 1600},
      {"ellipse", [](Mesh& m) { fillPath(m, ellipsePath(0, 0, 120, 30), true); }, kPi * 3600},
      {"concave polygon (an L)",
       [](Mesh& m) {
         fillPath(m, {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}, false);
       },
       100 * 20 + 20 * 80},
      {"polygon wound the other way",
       [](Mesh& m) {
         fillPath(m, {{0, 100}, {20, 100}, {20, 20}, {100, 20}, {100, 0}, {0, 0}}, false);
       },
       100 * 20 + 20 * 80},
      {"star",
       [](Mesh& m) {
         Path star;
         for (int k = 0; k < 10; ++k) {
           // Even points lie at radius 100 and odd ones at 40, a tenth of a turn apart; the first
           // is (0, -100).
           float r = k % 2 ? 40.0f : 100.0f, a = kPi * static_cast<float>(k) / 5;
           star.push_back({r * std::sin(a), -r * std::cos(a)});
         }
         fillPath(m, star, false);
       },
       // Ten triangles of centre, outer point and inner point.
       10 * 0.5 * 100 * 40 * std::sin(kPi / 5)},
      {"ring", [](Mesh& m) { strokeClosed(m, ellipsePath(0, 0, 100, 100), 10); },
       kPi * (105 * 105 - 95 * 95)},
      {"polyline",
       [](Mesh& m) {
         strokeOpen(m, {{0, 0}, {100, 0}, {100, 100}}, 6);
       },
       // Two arms of 100 x 6 with a mitred corner: the arms overlap in a 3 x 3 square
       // that the miter fills on the outside.
       2 * 100 * 6},
      {"hairline",
       [](Mesh& m) {
         // Half a unit wide, yet its ink must still be length times width, 100.
         strokeOpen(m, {{0, 0}, {200, 0}}, 0.5f);
       },
       200 * 0.5},
  };
  for (const Shape& s : shapes) {
    Mesh mesh;
    s.build(mesh);
    // One percent for curves cut into chords, plus 2 so that small shapes have room: the hairline
    // may be off by 3, the rectangle by 52.
    EXPECT_NEAR(ink(mesh), s.area, s.area * 0.01 + 2) << s.name;
  }
}

TEST(Geometry, CurvesStayWithinAQuarterPixelAtEverySize) {
  for (float r : {2.0f, 10.0f, 100.0f, 1000.0f}) {
    Path p = ellipsePath(0, 0, r, r);
    for (std::size_t k = 0; k < p.size(); ++k) {
      const Point& a = p[k];
      // The index wraps, so the chord that closes the path is checked too.
      const Point& b = p[(k + 1) % p.size()];
      EXPECT_NEAR(std::hypot(a.x, a.y), r, 1e-3 * r);
      // The middle of a chord is its nearest point to the centre, so r - mid is the widest gap
      // between chord and circle.
      float mid = std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2);
      EXPECT_LE(r - mid, 0.26f) << "radius " << r << ", chord " << k;
    }
  }
}

TEST(Geometry, FringesFadeFromFullToNoCoverage) {
  Mesh mesh;
  fillPath(mesh, rectPath(0, 0, 10, 10), true, 2);
  // The starting values are the wrong way round on purpose: a mesh without vertices would leave
  // them so and fail the checks.
  float lowest = 1, highest = 0, farthest = 0;
  for (const MeshVertex& v : mesh.vertices) {
    lowest = std::min(lowest, v.coverage);
    highest = std::max(highest, v.coverage);
    // The rectangle's left edge is at x = 0, so -v.x is how far a vertex lies outside it.
    if (v.coverage == 0) farthest = std::max(farthest, -v.x);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 1);
  EXPECT_FLOAT_EQ(farthest, 1) << "a fringe 2 wide reaches 1 beyond the edge";
}

TEST(Geometry, DegenerateInputDrawsNothing) {
  // One mesh takes all four calls, so a triangle from any of them fails the check: a path of two
  // points, three equal points, a line of one point and a stroke of no width.
  Mesh mesh;
  fillPath(mesh, {{0, 0}, {10, 10}}, false);
  fillPath(mesh, {{5, 5}, {5, 5}, {5, 5}}, true);
  strokeOpen(mesh, {{1, 1}}, 4);
  strokeClosed(mesh, rectPath(0, 0, 10, 10), 0);
  EXPECT_TRUE(mesh.indices.empty());
}

}  // namespace
}  // namespace sea
