/*
 * Keeps the drawing state in shared globals and translates between colour indices and canvas
 * colours. UseCanvas must come before any palette call, because SetPaletteEntry writes each colour
 * to the canvas and stores what it reads back. Initialize zeroes the palette and the colour slots,
 * so SetDefaultPalette has to follow it. GetPixelIndex searches the same palette backwards, from
 * colour to index.
 */
#include "picture/DrawState.h"

#include "picture/Canvas.h"
#include "picture/Text.h"
#include "system/CodePage1252.h"
#include "system/ProgramStem.h"

#include <cmath>

namespace graphics {
namespace {

// The sixteen standard colours as 6-bit red, green, blue.
constexpr std::array<std::array<int, 3>, 16> kDefaultColors = {{
    {0, 0, 0},    {0, 0, 40},   {0, 40, 0},   {0, 40, 40},  {40, 7, 7},   {40, 0, 40},
    {40, 30, 0},  {49, 49, 49}, {26, 26, 26}, {0, 0, 63},   {9, 63, 9},   {0, 63, 63},
    {63, 10, 10}, {44, 0, 63},  {63, 63, 18}, {63, 63, 63},
}};

}  // namespace

void Initialize(const char* argument0) {
  SizeScale = 1;
  FaceLimit = 4;
  LineWidth = 1;
  HorizJustify = 0;
  VertJustify = 0;
  FillColor = 0xFFFFFF;
  WindowColor = 0xFFFFFF;
  OutlineStyle = PenStyle::Solid;
  Black = Blue = Green = Cyan = Red = Magenta = Brown = LightGray = DarkGray = LightBlue =
      LightGreen = LightCyan = LightRed = LightMagenta = Yellow = White = 0;
  // White is still 0 here, so both start at index 0, which SetDefaultPalette makes black.
  OutlineColor = White;
  TextBackground = White;
  Palette.fill(0);
  PaletteRGB = {};
  ProgName = ProgramStem(Utf8ToCp1252(argument0 ? argument0 : ""));
  TextLanguage = Language::German;
}

void Finalize() { ProgName.clear(); }

void UseCanvas(Canvas& canvas) {
  DrawCanvas = &canvas;
  ScreenWidth = ClientWidth = canvas.Width();
  ScreenHeight = ClientHeight = canvas.Height();
  canvas.SetFont(10, false);
  TextWidthT = canvas.TextWidth("T");
  TextHeightT = canvas.TextHeight("T");
}

int Scaled(int pixels) { return ScaledPixels(pixels, SizeScale); }

void SetPaletteEntry(int index, int factor, int red, int green, int blue) {
  // Unsigned arithmetic: the products are callers' business (0 to 255 each), and a wrap
  // must not be undefined behaviour.
  const auto f = static_cast<std::uint32_t>(factor);
  const std::uint32_t r = f * static_cast<std::uint32_t>(red);
  const std::uint32_t g = f * static_cast<std::uint32_t>(green);
  const std::uint32_t b = f * static_cast<std::uint32_t>(blue);
  // Red sits in the low byte: default entry 4 gives 160, 28, 28, hence 0x1C1CA0. A product above
  // 255 carries into the next component. Pixel (0, 0) of the picture is overwritten.
  DrawCanvas->SetPixel(0, 0, (r + g * 256 + b * 65536) & 0xFFFFFF);
  Palette[index] = DrawCanvas->Pixel(0, 0);
  PaletteRGB[index] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                       static_cast<std::uint8_t>(r), 0};
}

void SetDefaultPalette() {
  for (int i = 0; i < 256; ++i) {
    const auto& c = kDefaultColors[i % 16];
    SetPaletteEntry(i, 4, c[0], c[1], c[2]);
  }
  White = 15;
  Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGray = 7;
  DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12;
  LightMagenta = 13, Yellow = 14;
  // Factor 4 brings white only to 63 * 4 = 252, so index 15 is set again at 255; 31, 47 and so on
  // keep 252.
  SetPaletteEntry(15, 1, 255, 255, 255);
  SetTextBackground(White);
}

int GetPixelIndex(int x, int y) {
  const ScreenColor c = DrawCanvas->Pixel(x, y);
  // With the default palette the colours repeat every 16 entries, and the lowest index wins: black
  // gives 0, not 16.
  for (int i = 0; i < 255; ++i) {
    if (Palette[i] == c) return i;
  }
  return 255;
}

}  // namespace graphics
