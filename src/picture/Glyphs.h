// Monospaced bitmap faces compiled into the program: for each size and weight, one glyph for
// every byte 0x20..0xFF of code page 1252, each a cell of `advance` x `height` pixels. The
// tables hold them packed (PackedGlyphs.h); a face is unpacked the first time it is asked for.
// Pixels; pure code, no Qt. GUI thread only.
#pragma once
#include <cstddef>
#include <cstdint>
namespace graphics {
struct GlyphFace {
  int pixels;       // the em size it was rendered at, pixels (points * 96 / 72, rounded)
  bool bold;
  int advance;      // width of every cell
  int height;       // height of every cell: ascent + descent
  int ascent;       // baseline, from the cell's top
  int rowBytes;     // bytes per glyph row: (advance + 7) / 8
  const std::uint8_t* bits;  // glyphs 0x20..0xFF, each `height` rows; bit 7 of a row's first
                             // byte is its leftmost pixel
  std::uint64_t checksum;    // FNV-1a (64 bits) of the bits as the generator rendered them
};
// The face of that size and weight; nullptr when the tables have none.
const GlyphFace* FindGlyphFace(int pixels, bool bold);
// Row `row` (0 = top) of the glyph of byte `code` (0x20..0xFF).
inline const std::uint8_t* GlyphRow(const GlyphFace& face, unsigned char code, int row) {
  return face.bits + (static_cast<int>(code - 0x20) * face.height + row) * face.rowBytes;
}

// The generated tables (GlyphTables.cpp): every face as the generator packed it.
struct PackedFace {
  int pixels;
  bool bold;
  int advance, height, ascent;
  const std::uint8_t* packed;
  std::size_t size;  // bytes of `packed`
  std::uint64_t checksum;
};
extern const PackedFace kPackedFaces[];
extern const std::size_t kPackedFaceCount;
}  // namespace graphics
