// An animated GIF read back through giflib's decoder: every frame composed as a viewer shows
// it (each image drawn over the one before, its transparent pixels leaving what was there),
// its delay, rectangle, transparency and LZW minimum code size, and the loop count of the
// NETSCAPE2.0 extension. Colours as 0xRRGGBB.
#pragma once

#include "GiflibMemory.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace filmtest {

using Bytes = std::vector<std::uint8_t>;

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  int delay = -1;         // hundredths of a second; -1: no graphic control extension
  int disposal = 0;
  int transparent = -1;   // the transparent index, -1: none
  int codeSize = 0;       // the LZW minimum code size
  std::vector<std::uint32_t> screen;  // the whole screen after this frame, row by row
};

struct Film {
  std::string error;  // empty when giflib read the file
  std::string signature;
  int width = 0, height = 0;
  std::vector<std::uint32_t> table;  // the global colour table
  int loops = -1;     // from the NETSCAPE2.0 extension (0: for ever); -1: none
  std::vector<Frame> frames;
};

// The LZW minimum code size of each image, found by walking the file's blocks.
inline std::vector<int> CodeSizes(const Bytes& bytes) {
  std::vector<int> sizes;
  std::size_t at = 13;
  if (bytes.size() < 13) return sizes;
  if (bytes[10] & 0x80) at += 3u * (2u << (bytes[10] & 7));
  const auto skipSubBlocks = [&] {
    while (at < bytes.size() && bytes[at] != 0) at += bytes[at] + 1u;
    ++at;
  };
  while (at < bytes.size()) {
    if (bytes[at] == 0x21) {
      at += 2;
      skipSubBlocks();
    } else if (bytes[at] == 0x2C && at + 10 < bytes.size()) {
      const std::uint8_t flags = bytes[at + 9];
      at += 10;
      if (flags & 0x80) at += 3u * (2u << (flags & 7));
      sizes.push_back(bytes[at]);
      ++at;
      skipSubBlocks();
    } else {
      break;
    }
  }
  return sizes;
}

inline Film ReadFilm(const Bytes& bytes) {
  GiflibInput input{&bytes};
  Film film;
  film.signature.assign(bytes.begin(), bytes.begin() + std::min<std::size_t>(6, bytes.size()));
  int error = 0;
  GifFileType* gif = OpenGifInMemory(input, &error);
  if (gif == nullptr) {
    film.error = GifErrorString(error);
    return film;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    film.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return film;
  }
  film.width = gif->SWidth;
  film.height = gif->SHeight;
  for (int i = 0; gif->SColorMap != nullptr && i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    film.table.push_back(static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue);
  }
  const std::vector<int> codeSizes = CodeSizes(bytes);
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(film.width) * film.height, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
          next.Bytes[0] == 1) {
        film.loops = next.Bytes[1] | next.Bytes[2] << 8;
      }
    }
    Frame frame;
    frame.left = image.ImageDesc.Left;
    frame.top = image.ImageDesc.Top;
    frame.width = image.ImageDesc.Width;
    frame.height = image.ImageDesc.Height;
    frame.codeSize = i < static_cast<int>(codeSizes.size()) ? codeSizes[i] : 0;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
      frame.delay = control.DelayTime;
      frame.disposal = control.DisposalMode;
      frame.transparent = control.TransparentColor;
    }
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const int index = image.RasterBits[static_cast<std::size_t>(y) * frame.width + x];
        if (index == frame.transparent) continue;
        if (colours == nullptr || index >= colours->ColorCount) {
          film.error = "frame " + std::to_string(i) + ": index " + std::to_string(index) +
                       " beyond the colour table";
          continue;
        }
        const GifColorType c = colours->Colors[index];
        const int sx = frame.left + x, sy = frame.top + y;
        if (sx >= film.width || sy >= film.height) {
          film.error = "frame " + std::to_string(i) + " reaches beyond the screen";
          continue;
        }
        screen[static_cast<std::size_t>(sy) * film.width + sx] =
            static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
      }
    }
    frame.screen = screen;
    film.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  return film;
}

// A still picture's pixels as 0xRRGGBB, through the same decoder.
inline std::vector<std::uint32_t> ReadStill(const Bytes& bytes, std::string& error) {
  const Film still = ReadFilm(bytes);
  error = still.error;
  if (error.empty() && still.frames.size() != 1) error = "not one image";
  return error.empty() ? still.frames[0].screen : std::vector<std::uint32_t>{};
}

}  // namespace filmtest
