#include "picture/WorldWindow.h"

#include <cmath>

namespace plotting {
namespace {

// Rounds to the nearest integer, ties to even (the default rounding mode), or gives the
// far-away sentinel when the value does not fit. The value is first snapped to 2^-20 pixel:
// a point that lies exactly between two pixels (the Sun of a window an even number of pixels
// wide) comes out a few units of the last place to either side, and which side depends on
// the width of long double (80 bits here, 128 in the browser). Snapped, it is the exact tie
// on every machine.
std::int32_t ToPixel(long double v) {
  if (!(std::fabs(v) < 2147483647.0L)) return kFarAway;
  v = std::nearbyint(v * 0x1p20L) / 0x1p20L;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace

void InitializeWorldWindow() {
  PixelLeft = PixelRight = PixelTop = PixelBottom = 0;
  WorldXMin = WorldXMax = WorldYMin = WorldYMax = 0;
  ScaleX = ScaleY = 0;
}

void SetPixelWindow(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) {
  PixelLeft = left;
  PixelRight = right;
  PixelTop = top;
  PixelBottom = bottom;
}

void SetWorldWindow(long double xMin, long double xMax, long double yMin, long double yMax) {
  WorldXMin = xMin;
  WorldXMax = xMax;
  WorldYMin = yMin;
  WorldYMax = yMax;
  // Differences of 32-bit pixel values are formed in 64 bits: they cannot overflow there.
  ScaleX = static_cast<long double>(std::int64_t{PixelRight} - PixelLeft) / (WorldXMax - WorldXMin);
  ScaleY = static_cast<long double>(std::int64_t{PixelBottom} - PixelTop) / (WorldYMax - WorldYMin);
}

std::int32_t WorldToPixelX(long double x) {
  long double v = (x - WorldXMin) * ScaleX;
  v = v + PixelLeft;
  return ToPixel(v);
}

std::int32_t WorldToPixelY(long double y) {
  long double v = (WorldYMax - y) * ScaleY;
  v = v + PixelTop;
  return ToPixel(v);
}

long double PixelToWorldX(std::int32_t column) {
  const auto d = static_cast<long double>(std::int64_t{column} - PixelLeft);
  return d / ScaleX + WorldXMin;
}

}  // namespace plotting
