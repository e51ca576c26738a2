// The pixels of a one-pixel line on a raster of width x height pixels, for the canvas's lines
// and for Venus's trail alike, so that both cover the same pixels. Pure code: no Qt.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace graphics {

// Calls plot(x, y) for each pixel of the line from (fromX, fromY) to (toX, toY) that lies on
// the raster: the part of the line inside it, from + t (to - from) for t0 <= t <= t1 by
// clipping to each edge, its ends rounded to pixels, then Bresenham's line between them,
// 8-connected, both ends drawn. Nothing when the line misses the raster. The coordinates may
// lie far outside (a few times 2^31): doubles hold them exactly.
template <typename Plot>
void ForEachLinePixel(double fromX, double fromY, double toX, double toY, int width, int height,
                      Plot plot) {
  const double x = fromX, y = fromY, dx = toX - fromX, dy = toY - fromY;
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {  // keeps the t with p t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    return t0 <= t1;
  };
  if (!clip(-dx, x) || !clip(dx, width - 1 - x) || !clip(-dy, y) || !clip(dy, height - 1 - y)) {
    return;
  }
  const auto pixel = [](double v, int size) {
    return static_cast<int>(std::clamp<long>(std::lround(v), 0, size - 1));
  };
  int x0 = pixel(x + t0 * dx, width), y0 = pixel(y + t0 * dy, height);
  const int x1 = pixel(x + t1 * dx, width), y1 = pixel(y + t1 * dy, height);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  const int spanX = std::abs(x1 - x0), spanY = -std::abs(y1 - y0);
  for (int error = spanX + spanY;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= spanY) error += spanY, x0 += stepX;
    if (twice <= spanX) error += spanX, y0 += stepY;
  }
}

}  // namespace graphics
