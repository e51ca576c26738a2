// The GIF writer: one picture as a GIF87a file with a 256-entry global colour table and
// variable-length LZW codes of 9 to 12 bits. Its caller installs the pixel source and fills
// the colour table; the writer asks the source for every pixel once, a row at a time.
// Positions are pixels; images are at most 65535 x 65535, as the format allows. Pure code:
// no Qt. GUI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace exporting {

// Fills indices[0] to indices[count - 1] with the colour indices of the pixels (x, y),
// (x + 1, y), ..., (x + count - 1, y). A row per call: a call per pixel would cost more
// than all the compression of a screen.
using PixelSourceProc = void (*)(int x, int y, int count, std::uint8_t* indices);

inline constexpr int kMaxGifWidth = 65535;  // the 16-bit size fields of the format
inline constexpr int kMaxGifHeight = 65535;

inline PixelSourceProc PixelSource = nullptr;
// Entry i holds red, green, blue at bytes 3i, 3i + 1, 3i + 2; written to the file unchanged.
inline std::array<std::uint8_t, 768> ColorTable{};
inline int OriginX = 0;  // screen position of the image's top left pixel
inline int OriginY = 0;
inline int GifWidth = 0;  // size of the image being written
inline int GifHeight = 0;

// Receives the bytes of the file in order, in pieces.
using ByteSink = std::function<void(const std::uint8_t* bytes, std::size_t count)>;

void Initialize();

// The whole file for an image of width x height pixels (each cut to the largest size) from
// (OriginX, OriginY) on, handed to the sink. Whatever the sink throws passes through.
void EncodeGif(int width, int height, const ByteSink& sink);

// Writes the file (name in code page 1252): the whole file goes to a temporary file in the
// same folder, which replaces a file of that name only once it is complete. A failure
// throws std::runtime_error with a German message and leaves no partial file behind.
void WriteGifFile(const std::string& fileName, int width, int height);

// The rectangle from (x1, y1) to (x2, y2), both corners included; a larger one than the
// largest image loses its right and bottom part. An empty rectangle throws.
void WriteGifRect(const std::string& fileName, int x1, int y1, int x2, int y2);

}  // namespace exporting
