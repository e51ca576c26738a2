// The two small types that the drawing layer and its callers share with the canvas: a
// screen colour and a point in pixels. Pure code: no Qt.
#pragma once

#include <cstdint>

namespace graphics {

// Red in bits 0 to 7, green in bits 8 to 15, blue in bits 16 to 23, bits 24 to 31 zero.
using ScreenColor = std::uint32_t;
// What a pixel read outside the canvas gives: no colour that can be drawn.
inline constexpr ScreenColor kNoPixel = 0xFFFFFFFF;

struct CanvasPoint {
  std::int32_t x;
  std::int32_t y;
};

}  // namespace graphics
