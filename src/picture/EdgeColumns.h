// The columns that the edges of a closed polygon reach within a band of rows, for the areas
// that a shape may have painted: the canvas reports them to its window, the trail draws its
// pixels there again. Pixels; pure code, no Qt.
#pragma once

#include <algorithm>
#include <cmath>

namespace graphics {

struct ColumnRange {
  double left = INFINITY, right = -INFINITY;  // empty while left > right
  bool Empty() const { return left > right; }
};

// The least and greatest x that the edges from points[i] to points[(i + 1) % count] take at
// any y from y0 to y1. For a convex polygon everything between them is inside it within the
// band. Point is any type with members x and y; coordinates may lie far outside the screen.
template <typename Point>
ColumnRange EdgeColumns(const Point* points, int count, double y0, double y1) {
  ColumnRange range;
  for (int i = 0; i < count; ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % count];
    const double px = static_cast<double>(p.x), py = static_cast<double>(p.y);
    const double dx = static_cast<double>(q.x) - px, dy = static_cast<double>(q.y) - py;
    // The part p + t (q - p) of the edge with its y within the band.
    double t0 = 0, t1 = 1;
    if (dy == 0) {
      if (py < y0 || py > y1) continue;
    } else {
      const double ta = (y0 - py) / dy, tb = (y1 - py) / dy;
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
      if (t0 > t1) continue;
    }
    const double xa = px + t0 * dx, xb = px + t1 * dx;
    range.left = std::min({range.left, xa, xb});
    range.right = std::max({range.right, xa, xb});
  }
  return range;
}

}  // namespace graphics
