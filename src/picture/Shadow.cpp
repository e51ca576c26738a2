/*
 * Computes the shadow's corner points in whole pixels from the Sun's rim and Venus's centre.
 */
#include "picture/Shadow.h"

#include "picture/Orbits.h"

#include <cmath>

namespace animation {
namespace {

std::int64_t RoundToPixel(long double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

}  // namespace

Shadow ShadowConstruction(long double longitude, std::int64_t vx, std::int64_t vy) {
  const long double radius = SunRadiusPx;
  const auto rim = [&](long double angle) {
    // Screen y grows downwards, so the sine is subtracted.
    return ShadowPoint{SunX + RoundToPixel(radius * std::cos(angle)),
                       SunY - RoundToPixel(radius * std::sin(angle))};
  };
  Shadow s;
  s.a = rim(longitude + HalfPi);
  s.b = rim(longitude - HalfPi);
  // Going three times from A to V puts V a third of the way along: A.x 100 and V.x 110 give 130.
  s.f1 = {3 * (vx - s.a.x) + s.a.x, 3 * (vy - s.a.y) + s.a.y};
  s.f2 = {3 * (vx - s.b.x) + s.b.x, 3 * (vy - s.b.y) + s.b.y};
  return s;
}

}  // namespace animation
