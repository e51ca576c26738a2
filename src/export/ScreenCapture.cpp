#include "export/ScreenCapture.h"

#include "export/GIF.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace exporting {
namespace {

// What the capture reads: the canvas's rows (graphics::ToPixel per pixel) as they stand
// while the file is written (nothing draws meanwhile), and the palette's colours with the
// lowest index of each, taken once per capture.
const std::uint32_t* pixels = nullptr;
int canvasWidth = 0;
int canvasHeight = 0;

// Colour (24 bits) to its lowest palette index 0 to 254: open addressing over 512 slots
// for at most 255 colours.
constexpr std::uint32_t kNoColor = 0xFFFFFFFF;  // marks a free slot
std::array<std::uint32_t, 512> slotColor;
std::array<std::uint8_t, 512> slotIndex;

std::uint32_t Slot(std::uint32_t color) { return (color * 0x9E3779B1u) >> 23; }

void TakePalette() {
  slotColor.fill(kNoColor);
  for (int i = 0; i < 255; ++i) {
    if (graphics::Palette[i] == kNoColor) continue;  // LookUp searches for that one itself
    std::uint32_t slot = Slot(graphics::Palette[i]);
    while (slotColor[slot] != kNoColor && slotColor[slot] != graphics::Palette[i]) {
      slot = (slot + 1) & 511;
    }
    if (slotColor[slot] == kNoColor) {  // a later entry of the same colour does not count
      slotColor[slot] = graphics::Palette[i];
      slotIndex[slot] = static_cast<std::uint8_t>(i);
    }
  }
}

std::uint8_t LookUp(graphics::ScreenColor color) {
  if (color == kNoColor) {  // off the canvas: an entry may hold even that
    for (int i = 0; i < 255; ++i) {
      if (graphics::Palette[i] == color) return static_cast<std::uint8_t>(i);
    }
    return 255;
  }
  for (std::uint32_t slot = Slot(color);; slot = (slot + 1) & 511) {
    if (slotColor[slot] == color) return slotIndex[slot];
    if (slotColor[slot] == kNoColor) return 255;
  }
}

// The last colour read, twice over as two pixels side by side (0 before the first: every
// pixel of the canvas has its top byte set), and its index. Neighbouring pixels mostly share a colour.
std::uint64_t lastPair = 0;
std::uint8_t lastIndex = 0;
std::uint8_t offCanvasIndex = 255;  // what GetPixelIndex gives off the canvas

// GetPixelIndex (x + i, y) for i = 0 to count - 1, read straight from the canvas's rows.
void CapturedRow(int x, int y, int count, std::uint8_t* indices) {
  const bool onCanvas = y >= 0 && y < canvasHeight;
  const int first = onCanvas ? std::clamp(-x, 0, count) : count;
  const int end = onCanvas ? std::clamp(canvasWidth - x, first, count) : count;
  std::fill(indices, indices + first, offCanvasIndex);
  std::fill(indices + end, indices + count, offCanvasIndex);
  if (first == end) return;
  const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * canvasWidth;
  for (int i = first; i < end;) {
    std::uint64_t four[2];
    if (i + 4 <= end) {
      std::memcpy(four, row + x + i, sizeof four);
      if (four[0] == lastPair && four[1] == lastPair) {
        std::memset(indices + i, lastIndex, 4);
        i += 4;
        continue;
      }
    }
    const std::uint32_t pixel = row[x + i];
    if (pixel != static_cast<std::uint32_t>(lastPair)) {
      lastPair = std::uint64_t{pixel} << 32 | pixel;
      lastIndex = LookUp(graphics::FromPixel(pixel));
    }
    indices[i++] = lastIndex;
  }
}

}  // namespace

void CaptureScreen() {
  // PaletteRGB holds blue, green, red, 0.
  for (int i = 0; i < 256; ++i) {
    ColorTable[3 * i] = graphics::PaletteRGB[i][2];
    ColorTable[3 * i + 1] = graphics::PaletteRGB[i][1];
    ColorTable[3 * i + 2] = graphics::PaletteRGB[i][0];
  }
  pixels = graphics::DrawCanvas->Pixels();
  canvasWidth = graphics::DrawCanvas->Width();
  canvasHeight = graphics::DrawCanvas->Height();
  TakePalette();
  offCanvasIndex = LookUp(graphics::kNoPixel);
  lastPair = 0;
  PixelSource = CapturedRow;
}

int SaveScreenAsGif(const graphics::FileNameFor& nameFor, int firstNumber, int x1, int y1, int x2,
                    int y2) {
  CaptureScreen();
  return WriteGifRect(nameFor, firstNumber, x1, y1, x2, y2);
}

}  // namespace exporting
