// Shapes on the canvas in palette colours: clearing, lines, fill colour, filled polygons and
// ellipses. Each operation draws the same pixels for the same arguments and state, so a
// shape drawn again in the background colour is erased. Pixels; GUI thread only.
#pragma once

#include "picture/ScreenTypes.h"

#include <cstdint>

namespace graphics {

void ClearScreen();
int MaxX();  // client width less one
int MaxY();  // client height less one
// LineWidth pixels wide (Canvas::Polyline); leaves the pen at the line's colour.
void Line(int x1, int y1, int x2, int y2, int color);
// Intensity 0 to 255 (222 and above give the palette colour unchanged); leaves the brush at
// the fill colour. The outline is switched off when it would be the fill's own colour.
void SetFillColor(int intensity, int fillIndex, int outlineIndex);
void FillPoly(int count, const CanvasPoint* points);
// Centre and radii; 64-bit so that a centre at the far-away sentinel plus a radius cannot
// overflow.
void FillEllipse(std::int64_t x, std::int64_t y, std::int64_t rx, std::int64_t ry);

}  // namespace graphics
