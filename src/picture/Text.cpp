/*
 * Draws text at an anchor point and sets the font. Justification and background stay in shared
 * state until changed, and OutTextXY turns them into a top left corner using the text's size in
 * the current font, so SetTextStyle must run first.
 */
#include "picture/Text.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"

#include <algorithm>

namespace graphics {

void SetTextJustify(std::uint8_t horiz, std::uint8_t vert) {
  HorizJustify = horiz;
  VertJustify = vert;
}

void SetTextBackground(int index) { TextBackground = index; }

void OutTextXY(int x, int y, const std::string& text, int color) {
  Canvas& canvas = *DrawCanvas;
  const ScreenColor brush = canvas.BrushColor;
  const bool brushSolid = canvas.BrushSolid;
  if (TextBackground == -1) {
    canvas.BrushSolid = false;
  } else {
    canvas.BrushColor = Palette[TextBackground];
    canvas.BrushSolid = true;
  }
  const int w = canvas.TextWidth(text);
  const int h = canvas.TextHeight(text);
  canvas.FontColor = Palette[color];
  // With x = 100 and a width of 31, the left edge is 85 centred, 69 right-aligned, else 100.
  const int left = HorizJustify == 1 ? x - w / 2 : HorizJustify == 2 ? x - w : x;
  const int top = VertJustify == 1 ? y - h / 2 : VertJustify == 2 ? y : y - h;
  canvas.TextOut(left, top, text);
  canvas.BrushColor = brush;
  canvas.BrushSolid = brushSolid;
}

void SetTextStyle(int size, int style) {
  DrawCanvas->SetFont(size, style == 1, std::min(SizeScale, FaceLimit));
  // Measured after SetFont, since layout code takes its row heights from these values.
  TextWidthT = DrawCanvas->TextWidth("T");
  TextHeightT = DrawCanvas->TextHeight("T");
}

}  // namespace graphics
