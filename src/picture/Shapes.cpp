/*
 * Draws shapes on DrawCanvas in colours looked up in Palette. SetFillColor leaves the fill and
 * outline choice in shared state, so it comes before the shapes that use it. FillPoly sets the
 * brush from that state and puts the canvas back afterwards, while FillEllipse paints with the
 * brush as it finds it and swaps only the pen colour.
 */
#include "picture/Shapes.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"

namespace graphics {
namespace {

// numerator / denominator rounded to the nearest integer, ties to even; denominator > 0.
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  // Division truncates towards zero: -7 / 2 gives -3 remainder -1, which becomes -4 remainder 1,
  // so the test below sees a remainder that is not negative.
  if (remainder < 0) remainder += denominator, quotient -= 1;  // floor division
  // On a tie only an odd quotient moves up: 5 / 2 stays 2, 7 / 2 becomes 4.
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) {
    quotient += 1;
  }
  return quotient;
}

}  // namespace

void ClearScreen() {
  // The brush and pen state is saved and put back, so a fill colour chosen before clearing still
  // holds afterwards.
  const ScreenColor brush = DrawCanvas->BrushColor;
  const bool brushSolid = DrawCanvas->BrushSolid;
  const bool penSolid = DrawCanvas->PenSolid;
  DrawCanvas->BrushColor = WindowColor;
  DrawCanvas->BrushSolid = true;
  DrawCanvas->PenSolid = true;
  DrawCanvas->FillRect(0, 0, ScreenWidth, ScreenHeight);
  DrawCanvas->BrushColor = brush;
  DrawCanvas->BrushSolid = brushSolid;
  DrawCanvas->PenSolid = penSolid;
}

int MaxX() { return ClientWidth - 1; }

int MaxY() { return ClientHeight - 1; }

void Line(int x1, int y1, int x2, int y2, int color) {
  DrawCanvas->PenColor = Palette[color];
  DrawCanvas->PenWidth = LineWidth;
  DrawCanvas->Polyline({x1, y1}, {x2, y2});
}

void SetFillColor(int intensity, int fillIndex, int outlineIndex) {
  // k = intensity × 1.15, computed exactly as intensity × 23 / 20.
  std::int64_t k = RoundHalfEven(std::int64_t{intensity} * 23, 20);
  // Intensity 221 gives 254 and 222 gives 255; the cap keeps higher ones from brightening a
  // component beyond its palette value.
  if (k > 255) k = 255;
  const ScreenColor rgb = Palette[fillIndex];
  const auto scale = [k](ScreenColor component) {
    // c × k / 255 is never exactly halfway between two integers.
    return static_cast<ScreenColor>(RoundHalfEven(std::int64_t{component} * k, 255)) & 0xFF;
  };
  // Each component is scaled on its own and shifted back to its place: 128 at k = 230 becomes 115.
  FillColor = scale(rgb & 0xFF) | (scale((rgb >> 8) & 0xFF) << 8) | (scale((rgb >> 16) & 0xFF) << 16);
  DrawCanvas->BrushColor = FillColor;
  OutlineStyle = outlineIndex == fillIndex ? PenStyle::None : PenStyle::Solid;
  OutlineColor = outlineIndex;
}

void FillPoly(int count, const CanvasPoint* points) {
  const ScreenColor brush = DrawCanvas->BrushColor;
  const bool brushSolid = DrawCanvas->BrushSolid;
  const bool penSolid = DrawCanvas->PenSolid;
  DrawCanvas->BrushColor = FillColor;
  DrawCanvas->BrushSolid = true;
  DrawCanvas->PenSolid = OutlineStyle == PenStyle::Solid;
  DrawCanvas->Polygon(points, count);
  DrawCanvas->BrushColor = brush;
  DrawCanvas->BrushSolid = brushSolid;
  DrawCanvas->PenSolid = penSolid;
}

void FillEllipse(std::int64_t x, std::int64_t y, std::int64_t rx, std::int64_t ry) {
  const ScreenColor pen = DrawCanvas->PenColor;
  DrawCanvas->PenColor = Palette[OutlineColor];
  DrawCanvas->Ellipse(x - rx, y - ry, x + rx, y + ry);
  DrawCanvas->PenColor = pen;
}

}  // namespace graphics

