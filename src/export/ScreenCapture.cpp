#include "export/ScreenCapture.h"

#include "export/GIF.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace exporting {
namespace {

constexpr std::uint32_t kNoColor = 0xFFFFFFFF;  // marks a free slot

// GetPixelIndex read straight from a canvas's rows as they stand while a file is written
// (nothing draws meanwhile), through the palette's colours with the lowest index of each,
// taken when the source is made.
class CanvasIndices {
 public:
  explicit CanvasIndices(const graphics::Canvas& canvas)
      : pixels_(canvas.Pixels()), width_(canvas.Width()), height_(canvas.Height()) {
    TakePalette();
    offCanvasIndex_ = LookUp(graphics::kNoPixel);
  }

  // GetPixelIndex (x + i, y) for i = 0 to count - 1.
  void operator()(int x, int y, int count, std::uint8_t* indices) {
    const bool onCanvas = y >= 0 && y < height_;
    const int first = onCanvas ? std::clamp(-x, 0, count) : count;
    const int end = onCanvas ? std::clamp(width_ - x, first, count) : count;
    std::fill(indices, indices + first, offCanvasIndex_);
    std::fill(indices + end, indices + count, offCanvasIndex_);
    if (first == end) return;
    const std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
    for (int i = first; i < end;) {
      std::uint64_t four[2];
      if (i + 4 <= end) {
        std::memcpy(four, row + x + i, sizeof four);
        if (four[0] == lastPair_ && four[1] == lastPair_) {
          std::memset(indices + i, lastIndex_, 4);
          i += 4;
          continue;
        }
      }
      const std::uint32_t pixel = row[x + i];
      if (pixel != static_cast<std::uint32_t>(lastPair_)) {
        lastPair_ = std::uint64_t{pixel} << 32 | pixel;
        lastIndex_ = LookUp(graphics::FromPixel(pixel));
      }
      indices[i++] = lastIndex_;
    }
  }

 private:
  static std::uint32_t Slot(std::uint32_t color) { return (color * 0x9E3779B1u) >> 23; }

  void TakePalette() {
    slotColor_.fill(kNoColor);
    for (int i = 0; i < 255; ++i) {
      if (graphics::Palette[i] == kNoColor) continue;  // LookUp searches for that one itself
      std::uint32_t slot = Slot(graphics::Palette[i]);
      while (slotColor_[slot] != kNoColor && slotColor_[slot] != graphics::Palette[i]) {
        slot = (slot + 1) & 511;
      }
      if (slotColor_[slot] == kNoColor) {  // a later entry of the same colour does not count
        slotColor_[slot] = graphics::Palette[i];
        slotIndex_[slot] = static_cast<std::uint8_t>(i);
      }
    }
  }

  std::uint8_t LookUp(graphics::ScreenColor color) const {
    if (color == kNoColor) {  // off the canvas: an entry may hold even that
      for (int i = 0; i < 255; ++i) {
        if (graphics::Palette[i] == color) return static_cast<std::uint8_t>(i);
      }
      return 255;
    }
    for (std::uint32_t slot = Slot(color);; slot = (slot + 1) & 511) {
      if (slotColor_[slot] == color) return slotIndex_[slot];
      if (slotColor_[slot] == kNoColor) return 255;
    }
  }

  const std::uint32_t* pixels_;  // graphics::ToPixel per pixel, width_ a row
  int width_;
  int height_;
  // Colour (24 bits) to its lowest palette index 0 to 254: open addressing over 512 slots
  // for at most 255 colours.
  std::array<std::uint32_t, 512> slotColor_;
  std::array<std::uint8_t, 512> slotIndex_;
  std::uint8_t offCanvasIndex_ = 255;  // what GetPixelIndex gives off the canvas
  // The last colour read, twice over as two pixels side by side (0 before the first: every
  // pixel of the canvas has its top byte set), and its index. Neighbouring pixels mostly
  // share a colour.
  std::uint64_t lastPair_ = 0;
  std::uint8_t lastIndex_ = 0;
};

}  // namespace

GifImage CanvasImage() {
  GifImage image{CanvasIndices(*graphics::DrawCanvas)};
  // PaletteRGB holds blue, green, red, 0.
  for (int i = 0; i < 256; ++i) {
    image.colors[3 * i] = graphics::PaletteRGB[i][2];
    image.colors[3 * i + 1] = graphics::PaletteRGB[i][1];
    image.colors[3 * i + 2] = graphics::PaletteRGB[i][0];
  }
  return image;
}

int SaveScreenAsGif(const graphics::FileNameFor& nameFor, int firstNumber, int x1, int y1, int x2,
                    int y2) {
  return WriteGifRect(CanvasImage(), nameFor, firstNumber, x1, y1, x2, y2);
}

}  // namespace exporting
