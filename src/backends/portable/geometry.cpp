/*
 * Builds triangle meshes with soft edges from filled or stroked outlines. An outline is first
 * cleaned of repeated points, then each vertex gets a direction to move in, and addRings lays
 * copies of the outline at several offsets, joined by quads. Coverage fades from 1 to 0 across the
 * fringe, which smooths the edge. Everything is appended to the mesh, so several paths can share
 * one.
 */
#include "backends/portable/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sea {
namespace {

constexpr float kTolerance = 0.25f;  // pixels between a curve and its segments

// Segments of a whole circle of radius r within the tolerance.
int circleSegments(float r) {
  // Tiny radii leave early: below 0.125 the argument of acos would fall under -1.
  if (r <= kTolerance) return 8;
  // The middle of a chord lies r * (1 - cos(step / 2)) inside the circle; setting that equal to
  // the tolerance gives the step. For r = 10 it is about 0.448, so 14.02 segments, rounded up to
  // 15.
  float step = 2 * std::acos(1 - kTolerance / r);
  return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> / step)), 8, 512);
}

void arc(Path& path, float cx, float cy, float r, float from, float to, int segments) {
  // Includes both ends, so it adds segments + 1 points. Arcs that meet repeat a point, which
  // cleaned removes.
  for (int k = 0; k <= segments; ++k) {
    float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(segments);
    path.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// The path without repeated points (a closed path also loses a closing copy of its start).
Path cleaned(const Path& path, bool closed) {
  // Repeated points would make edges of no length, which have no normal.
  Path out;
  for (const Point& p : path) {
    if (!out.empty() && std::abs(p.x - out.back().x) < 1e-4f &&
        std::abs(p.y - out.back().y) < 1e-4f)
      continue;
    out.push_back(p);
  }
  if (closed && out.size() > 1 && std::abs(out.front().x - out.back().x) < 1e-4f &&
      std::abs(out.front().y - out.back().y) < 1e-4f) {
    out.pop_back();
  }
  return out;
}

// Shoelace sum, positive for the point order of rectPath. Callers use its sign to tell which way a
// path runs.
float signedArea(const Path& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

Point edgeNormal(Point a, Point b, float side) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::hypot(dx, dy);
  if (len == 0) return {0, 0};
  return {side * dy / len, -side * dx / len};
}

// Per vertex, the direction to move it by one unit of offset: outward for a closed path, to
// one side for an open one, mitred at corners.
std::vector<Point> offsetDirections(const Path& p, bool closed) {
  std::size_t n = p.size();
  // Flips the normals of a path that runs the other way, so that a positive offset still points
  // outward.
  float side = closed && signedArea(p) < 0 ? -1.0f : 1.0f;
  std::vector<Point> dirs(n);
  for (std::size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Point prev = hasPrev ? edgeNormal(p[(i + n - 1) % n], p[i], side) : Point{};
    Point next = hasNext ? edgeNormal(p[i], p[(i + 1) % n], side) : Point{};
    // The ends of an open path have one edge only and take its normal.
    if (!hasPrev) prev = next;
    if (!hasNext) next = prev;
    Point m{prev.x + next.x, prev.y + next.y};
    float len = std::hypot(m.x, m.y);
    // Where the path doubles back the two normals cancel; one of them is used, as the sum has no
    // usable direction.
    if (len < 1e-3f) {
      dirs[i] = prev;
      continue;
    }
    m = {m.x / len, m.y / len};
    float cosHalf = m.x * prev.x + m.y * prev.y;
    // Dividing by cosHalf moves both edges by a full unit: at a right angle it is 0.707, so the
    // corner moves 1.414, one unit along each axis for a rectangle. The limit stops sharp corners
    // from growing into long spikes.
    float scale = cosHalf > 1 / kMiterLimit ? 1 / cosHalf : kMiterLimit;
    dirs[i] = {m.x * scale, m.y * scale};
  }
  return dirs;
}

struct Ring {
  float offset;
  float coverage;
};

// Adds the path moved by each ring's offset, and joins neighbouring rings with quads. Returns
// the index of the first ring's first vertex.
int addRings(Mesh& mesh, const Path& p, const std::vector<Point>& dirs, bool closed,
             const std::vector<Ring>& rings) {
  // Indices count from here because the mesh may already hold other shapes.
  int base = static_cast<int>(mesh.vertices.size());
  int n = static_cast<int>(p.size());
  for (const Ring& r : rings) {
    for (int i = 0; i < n; ++i) {
      mesh.vertices.push_back(
          {p[i].x + dirs[i].x * r.offset, p[i].y + dirs[i].y * r.offset, r.coverage});
    }
  }
  int segments = closed ? n : n - 1;
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    // Ring k starts k * n vertices after base, so a + i and b + i are the same path point in
    // neighbouring rings.
    int a = base + static_cast<int>(k) * n, b = a + n;
    for (int i = 0; i < segments; ++i) {
      int j = (i + 1) % n;
      mesh.indices.insert(mesh.indices.end(), {a + i, a + j, b + j, a + i, b + j, b + i});
    }
  }
  return base;
}

float cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on the border count as inside, so a vertex that touches a candidate ear blocks it.
bool inTriangle(Point p, Point a, Point b, Point c, float orientation) {
  return cross(a, b, p) * orientation >= 0 && cross(b, c, p) * orientation >= 0 &&
         cross(c, a, p) * orientation >= 0;
}

// Triangles over the vertices of a simple polygon, as indices into it.
std::vector<int> earClip(const Path& p) {
  float orientation = signedArea(p) < 0 ? -1.0f : 1.0f;
  std::vector<int> remaining(p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    remaining[i] = static_cast<int>(i);
  std::vector<int> triangles;
  while (remaining.size() > 3) {
    std::size_t m = remaining.size();
    bool clipped = false;
    for (std::size_t i = 0; i < m && !clipped; ++i) {
      int ia = remaining[(i + m - 1) % m], ib = remaining[i], ic = remaining[(i + 1) % m];
      // A corner that bends inward or is straight cannot be an ear. The orientation makes this
      // hold for paths in either direction.
      if (cross(p[ia], p[ib], p[ic]) * orientation <= 0) continue;
      bool empty = std::none_of(remaining.begin(), remaining.end(), [&](int k) {
        return k != ia && k != ib && k != ic && inTriangle(p[k], p[ia], p[ib], p[ic], orientation);
      });
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A self-intersecting outline has no ear left: fan what remains.
    if (!clipped) break;
  }
  // Also adds the last triangle in the normal case, when three vertices remain.
  for (std::size_t i = 1; i + 1 < remaining.size(); ++i)
    triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
  return triangles;
}

}  // namespace

Path rectPath(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Path roundRectPath(float x, float y, float w, float h, float radius) {
  // Caps the radius so that corners never overlap: 20 on a 30 by 10 box becomes 5.
  float r = std::min({radius, w / 2, h / 2});
  if (r <= 0) return rectPath(x, y, w, h);
  constexpr float pi = std::numbers::pi_v<float>;
  int quarter = std::max(2, circleSegments(r) / 4);
  Path path;
  // The arcs go round in the same order as rectPath, and the straight sides arise between the end
  // of one and the start of the next.
  arc(path, x + r, y + r, r, pi, 1.5f * pi, quarter);
  arc(path, x + w - r, y + r, r, -0.5f * pi, 0, quarter);
  arc(path, x + w - r, y + h - r, r, 0, 0.5f * pi, quarter);
  arc(path, x + r, y + h - r, r, 0.5f * pi, pi, quarter);
  return path;
}

Path ellipsePath(float cx, float cy, float rx, float ry) {
  // The larger radius sets the count, and the start point is not repeated at the end.
  int n = circleSegments(std::max(rx, ry));
  Path path;
  for (int k = 0; k < n; ++k) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(n);
    path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return path;
}

void fillPath(Mesh& mesh, const Path& path, bool convex, float fringe) {
  Path p = cleaned(path, true);
  if (p.size() < 3) return;
  auto dirs = offsetDirections(p, true);
  // The fringe straddles the true edge, half inside and half outside. The inner ring, at full
  // coverage, bounds the interior filled below.
  int inner = addRings(mesh, p, dirs, true, {{-fringe / 2, 1}, {fringe / 2, 0}});
  if (convex) {
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i)
      mesh.indices.insert(mesh.indices.end(), {inner, inner + i, inner + i + 1});
  } else {
    // earClip returns indices into p, and the inner ring holds its vertices in the same order, so
    // adding `inner` is enough.
    for (int i : earClip(p))
      mesh.indices.push_back(inner + i);
  }
}

namespace {

// A stroke thinner than the fringe is drawn fainter instead, with the same amount of ink.
std::vector<Ring> strokeRings(float width, float fringe) {
  float half = width / 2, f = fringe / 2;
  if (width < fringe) {
    float reach = (width + fringe) / 2;
    // Coverage across the line forms a triangle whose area equals the width: for width 0.5 and
    // fringe 1 it is 1.5 wide and 0.667 high, which makes 0.5. At width equal to fringe the peak
    // reaches 1, so both forms meet there.
    return {{-reach, 0}, {0, 2 * width / (width + fringe)}, {reach, 0}};
  }
  return {{-half - f, 0}, {-half + f, 1}, {half - f, 1}, {half + f, 0}};
}

void stroke(Mesh& mesh, const Path& path, float width, float fringe, bool closed) {
  Path p = cleaned(path, closed);
  if (p.size() < 2 || width <= 0) return;
  addRings(mesh, p, offsetDirections(p, closed), closed, strokeRings(width, fringe));
}

}  // namespace

void strokeClosed(Mesh& mesh, const Path& path, float width, float fringe) {
  stroke(mesh, path, width, fringe, true);
}

void strokeOpen(Mesh& mesh, const Path& path, float width, float fringe) {
  stroke(mesh, path, width, fringe, false);
}

}  // namespace sea
