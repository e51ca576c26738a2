// The mapping between a rectangle of world coordinates (80-bit long double, y upwards) and a
// rectangle of pixels (32-bit, rows downwards). One mapping at a time. Pure code.
#pragma once

#include <cstdint>

namespace plotting {

inline std::int32_t PixelLeft = 0, PixelRight = 0, PixelTop = 0, PixelBottom = 0;
inline long double WorldXMin = 0, WorldXMax = 0, WorldYMin = 0, WorldYMax = 0;
inline long double ScaleX = 0, ScaleY = 0;  // pixels per world unit

// What a position whose pixel value leaves the 32-bit range maps to, whatever its sign.
inline constexpr std::int32_t kFarAway = 2147483647;

void InitializeWorldWindow();
void SetPixelWindow(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
void SetWorldWindow(long double xMin, long double xMax, long double yMin, long double yMax);
std::int32_t WorldToPixelX(long double x);
std::int32_t WorldToPixelY(long double y);
long double PixelToWorldX(std::int32_t column);

}  // namespace plotting
