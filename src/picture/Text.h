// Text on the canvas: the font, the anchor of a text at its point (left, centre or right;
// bottom, centre or top) and its background (a colour index, or -1 for none). Pixels;
// sizes in points; strings in code page 1252. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

namespace graphics {

void SetTextJustify(std::uint8_t horiz, std::uint8_t vert);
void SetTextBackground(int index);
// Leaves the font colour at the text's colour.
void OutTextXY(int x, int y, const std::string& text, int color);
// Style 1 is bold, every other value normal; the face is that of the size times SizeScale.
// Records TextWidthT and TextHeightT.
void SetTextStyle(int size, int style);

}  // namespace graphics
