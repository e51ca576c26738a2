// Our canvas: a plain pixel buffer the size of the screen that the drawing layer paints into
// and a front end shows. Pixel coordinates, origin top left. Pen, brush and font are plain
// state that each operation reads, as the drawing layer expects of a canvas. Shapes and text
// are drawn without antialiasing by our own rasterisers and glyph tables, so every pixel
// holds a colour that was drawn, and the same operations give the same pixels on every
// machine. Pure code: no Qt. GUI thread only.
#pragma once

#include "picture/Glyphs.h"
#include "picture/ScreenTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace graphics {

// A rectangle of pixels: left, top, and the size (empty when either is 0 or less).
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// A pixel as the buffer holds it: in the byte order of the screen that shows the buffer
// without converting it. On the desktop 0xFFRRGGBB (Qt's RGB32); in the browser the canvas
// API's bytes red, green, blue, alpha, which a little-endian word reads as 0xFFBBGGRR. A
// screen colour holds red in its low byte. Only these two functions know the order.
#ifdef __EMSCRIPTEN__
constexpr std::uint32_t ToPixel(ScreenColor color) { return 0xFF000000u | color; }
constexpr ScreenColor FromPixel(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }
#else
constexpr std::uint32_t ToPixel(ScreenColor color) {
  return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}
constexpr ScreenColor FromPixel(std::uint32_t pixel) {
  return (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16;
}
#endif

// Points to pixels at 96 per inch, the resolution the layout was made for: 10 points are 13
// pixels, 12 are 16, 16 are 21.
int PointsToPixels(int points);
// pixels * scale rounded to whole pixels, halves up.
int ScaledPixels(int pixels, double scale);

class Canvas {
 public:
  Canvas(int width, int height);

  // Pen: colour and style (solid or none) of lines and outlines, and the width of lines.
  ScreenColor PenColor = 0;
  bool PenSolid = true;
  int PenWidth = 1;
  // Brush: colour and style (solid or clear) of fills and text cells.
  ScreenColor BrushColor = 0xFFFFFF;
  bool BrushSolid = true;
  // Font: size in points, weight and scale; colour of text. There is one monospaced face:
  // the weight and the size in pixels times the scale (ScaledPixels) choose its glyphs.
  ScreenColor FontColor = 0;

  void SetFont(int points, bool bold, double scale = 1);
  int FontPoints() const { return fontPoints_; }
  bool FontBold() const { return fontBold_; }
  double FontScale() const { return fontScale_; }
  const GlyphFace& Face() const { return *face_; }

  // Fills the rectangle from (x1, y1) to (x2, y2), right and bottom edge excluded, with
  // the brush colour.
  void FillRect(int x1, int y1, int x2, int y2);
  // A line from one point to the other with the pen (nothing when it is none): the pixels of
  // the one-pixel line, each widened to a square of PenWidth pixels, from (x - (PenWidth -
  // 1) / 2, y - (PenWidth - 1) / 2), so that the same line drawn again in another colour
  // covers exactly the same pixels.
  void Polyline(CanvasPoint from, CanvasPoint to);
  // A closed polygon filled with the brush (when solid) and outlined with the pen (when
  // solid): the fill covers the pixels inside it by the even-odd rule, pixel (x, y) taken as
  // the point (x, y) and one on an edge inside only on the left and top edges; the outline is
  // the one-pixel lines between its corners.
  void Polygon(const CanvasPoint* points, int count);
  // The ellipse inscribed in the box (x1, y1) to (x2, y2): the pixels whose centres satisfy
  // the ellipse's equation (on it or inside), which reach every edge of the box, right and
  // bottom included. Those of them with a 4-neighbour outside are the outline, drawn with the
  // pen when it is solid (with the brush otherwise), the others are filled with the brush
  // when it is solid. Coordinates are 64-bit so that a centre at the far-away sentinel plus
  // a radius does not overflow.
  void Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  // The text with its top left corner at (x, y); the text cell is painted with the brush
  // first when the brush is solid. Every glyph lies inside its cell.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  ScreenColor Pixel(int x, int y) const;  // kNoPixel outside the canvas
  void SetPixel(int x, int y, ScreenColor color);

  // The buffer, row by row without padding: Width() pixels a row (see ToPixel).
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t* Pixels() { return pixels_.data(); }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  // Told of every area that an operation changed (the window schedules its repaint).
  std::function<void(const PixelRect&)> OnChange;

 private:
  std::uint32_t* RowOf(int y) {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  void Changed(const PixelRect& area);
  // The area of a line or polygon, reported in a few rectangles along it: within `reach`
  // pixels of its edges.
  void ChangedAround(const CanvasPoint* points, int count, int reach = 1);
  // Pixels x0 to x1 of row y, clipped to the canvas.
  void Span(int y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel);

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  int fontPoints_ = 0;
  bool fontBold_ = false;
  double fontScale_ = 1;
  const GlyphFace* face_ = nullptr;
};

}  // namespace graphics
