// The shadow of Venus: two lines from the Sun's rim through Venus and the triangle between
// them behind Venus. Pixels, 64-bit. Pure code: no Qt.
#pragma once

#include <cstdint>

namespace animation {

// Points of the shadow in pixels, 64-bit: a Venus centre at the far-away sentinel
// 2147483647 makes the far corners about three times that.
struct ShadowPoint {
  std::int64_t x;
  std::int64_t y;
};

struct Shadow {
  ShadowPoint a, b;    // the Sun's rim at right angles to the direction of Venus
  ShadowPoint f1, f2;  // 3V - 2A and 3V - 2B: the lines A-F1 and B-F2 cross at V
};

// The shadow of a Venus at `longitude` (radians) with its centre at pixel (vx, vy), from
// SunX, SunY and SunRadiusPx.
Shadow ShadowConstruction(long double longitude, std::int64_t vx, std::int64_t vy);

}  // namespace animation
