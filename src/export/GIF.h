// The GIF writer: one picture as a GIF87a file with a 256-entry global colour table and
// variable-length LZW codes of 9 to 12 bits. Its caller hands it a GifImage (pixel source,
// colour table and origin); the encoder asks the source for every pixel once, a row at a
// time, and hands the bytes to a sink; the file functions put them into a new file. Positions are
// pixels; images are at most 65535 x 65535, as the format allows. Pure code: no Qt. GUI
// thread only.
#pragma once

#include "system/Files.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace exporting {

// Fills indices[0] to indices[count - 1] with the colour indices of the pixels (x, y),
// (x + 1, y), ..., (x + count - 1, y). A row per call: a call per pixel would cost more
// than all the compression of a screen. A source may hold what it reads (a canvas, a
// frame) by reference; that must then live as long as the source is called.
using PixelSourceProc = std::function<void(int x, int y, int count, std::uint8_t* indices)>;

inline constexpr int kMaxGifWidth = 65535;  // the 16-bit size fields of the format
inline constexpr int kMaxGifHeight = 65535;

// Entry i holds red, green, blue at bytes 3i, 3i + 1, 3i + 2; written to the file unchanged.
using ColorTable = std::array<std::uint8_t, 768>;

// What a picture or a film is made from: where its pixels come from, their colours, and
// the screen position of its top left pixel.
struct GifImage {
  PixelSourceProc pixels;
  ColorTable colors{};
  int x = 0;
  int y = 0;
};

// The whole file for an image of width x height pixels (each cut to the largest size) from
// (image.x, image.y) on, handed to the sink. Whatever the sink throws passes through. An
// image without pixels or a missing pixel source is a programming error: std::logic_error.
void EncodeGif(const GifImage& image, int width, int height, const graphics::ByteSink& sink);

// What follows an image descriptor: the minimum code size byte, the width x height pixels
// (at most kMaxGifWidth wide) that `source` gives from (x, y) on, as LZW codes in data
// sub-blocks, and the block terminator. Every pixel value is below 2^minimumCodeSize (2 to
// 8). The picture's image and each frame of a film.
void EncodeImageData(const PixelSourceProc& source, int x, int y, int width, int height,
                     int minimumCodeSize, const graphics::ByteSink& sink);

// Writes the image as a new file and returns its number: the first of the names
// nameFor(firstNumber), nameFor(firstNumber + 1), ... (UTF-8) that is not taken
// (graphics::WriteNewFile). A file is never replaced. A failure throws std::runtime_error
// with a message in the language of the texts and leaves no file behind.
int WriteGifFile(const GifImage& image, const graphics::FileNameFor& nameFor, int firstNumber,
                 int width, int height);

// The rectangle from (x1, y1) to (x2, y2) of the image's pixels, both corners included, as
// WriteGifFile writes it (the image's own origin does not count); a larger one than the
// largest image loses its right and bottom part. An empty rectangle is a programming error:
// std::logic_error.
int WriteGifRect(GifImage image, const graphics::FileNameFor& nameFor, int firstNumber, int x1,
                 int y1, int x2, int y2);

}  // namespace exporting
