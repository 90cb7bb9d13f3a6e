#pragma once

#include <vector>

namespace sea {

// Triangle meshes of filled and stroked shapes, in output pixels, with anti-aliased edges: every
// edge carries a fringe (one pixel wide by default) across which coverage falls from 1 to 0.

struct Point {
  float x = 0, y = 0;
};

using Path = std::vector<Point>;

// How far a mitred corner of an outline reaches, at most, in half widths.
inline constexpr float kMiterLimit = 4.0f;

struct MeshVertex {
  float x, y;
  float coverage;  // multiplies the colour's alpha
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // triangles
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// Closed outlines. Arcs get enough segments to stay within a quarter pixel of the true curve.
Path rectPath(float x, float y, float w, float h);
Path roundRectPath(float x, float y, float w, float h, float radius);
Path ellipsePath(float cx, float cy, float rx, float ry);

// Fills a closed path. Convex paths are fanned; others (simple polygons) are ear-clipped.
void fillPath(Mesh& mesh, const Path& path, bool convex, float fringe = 1);
// Strokes a closed path, the stroke centred on it.
void strokeClosed(Mesh& mesh, const Path& path, float width, float fringe = 1);
// Strokes an open polyline, the stroke centred on it, with mitred joins and flat ends.
void strokeOpen(Mesh& mesh, const Path& path, float width, float fringe = 1);

}  // namespace sea
