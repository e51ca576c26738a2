/*
 * Converts the fixed-size bit cells of a face to a compact byte stream and back. Packing trims
 * each glyph to the box of its ink and leaves out rows equal to the one above; unpacking reads the
 * fields in the same order with a single cursor and checks them against the cell. The stream
 * carries neither advance nor height, so both directions must be given the same values.
 */
#include "picture/PackedGlyphs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace graphics {
namespace {

constexpr int kGlyphCount = 0x100 - 0x20;

// The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x20.
bool Ink(const std::uint8_t* row, int x) { return row[x / 8] & (0x80 >> (x % 8)); }

}  // namespace

std::vector<std::uint8_t> PackGlyphs(const std::vector<std::uint8_t>& cells, int advance,
                                     int height) {
  const int rowBytes = (advance + 7) / 8;
  std::vector<std::uint8_t> packed;
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    const std::uint8_t* cell = cells.data() + glyph * height * rowBytes;
    // Inverted limits, so that the first ink pixel sets all four; bottom still -1 after the scan
    // means a blank cell.
    int top = height, bottom = -1, left = advance, right = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < advance; ++x) {
        if (!Ink(cell + y * rowBytes, x)) continue;
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    if (bottom < 0) {
      packed.insert(packed.end(), {0, 0});
      continue;
    }
    const int rows = bottom - top + 1, columns = right - left + 1;
    packed.insert(packed.end(), {static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(rows),
                                 static_cast<std::uint8_t>(left),
                                 static_cast<std::uint8_t>(columns)});
    // The topmost ink row never counts as a repeat: in a glyph with top 0 the row above would lie
    // outside its cell.
    const auto sameAsAbove = [&](int y) {
      return y > top && std::equal(cell + y * rowBytes, cell + (y + 1) * rowBytes,
                                   cell + (y - 1) * rowBytes);
    };
    // An index, not a pointer: packed grows below and may move its storage.
    const std::size_t flags = packed.size();
    packed.resize(flags + static_cast<std::size_t>((rows + 7) / 8), 0);
    for (int i = 0; i < rows; ++i) {
      if (sameAsAbove(top + i)) packed[flags + i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
    }
    for (int y = top; y <= bottom; ++y) {
      if (sameAsAbove(y)) continue;
      const std::size_t start = packed.size();
      // The ink is shifted to start at the highest bit: with left 3 and 10 columns, x = 12 is c =
      // 9, the second byte's mask 0x40.
      packed.resize(start + static_cast<std::size_t>((columns + 7) / 8), 0);
      for (int c = 0; c < columns; ++c) {
        if (Ink(cell + y * rowBytes, left + c)) {
          packed[start + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
        }
      }
    }
  }
  return packed;
}

std::vector<std::uint8_t> UnpackGlyphs(const std::uint8_t* packed, std::size_t size, int advance,
                                       int height) {
  const int rowBytes = (advance + 7) / 8;
  // Zeroed, because unpacking only sets ink bits; margins and empty glyphs are never written.
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(kGlyphCount * height * rowBytes), 0);
  std::size_t at = 0;
  const auto next = [&] {
    if (at >= size) throw std::invalid_argument("packed glyphs end early");
    return packed[at++];
  };
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    std::uint8_t* cell = cells.data() + glyph * height * rowBytes;
    const int top = next(), rows = next();
    if (rows == 0) continue;
    const int left = next(), columns = next();
    // The sums are ints, so 250 + 10 gives 260 and fails instead of wrapping round.
    if (top + rows > height || columns == 0 || left + columns > advance) {
      throw std::invalid_argument("packed glyph outside its cell");
    }
    // The flags are read by index, past the check in next(), so their end is tested before the
    // first row.
    const std::size_t flags = at;
    at += static_cast<std::size_t>((rows + 7) / 8);
    if (at > size) throw std::invalid_argument("packed glyphs end early");
    for (int i = 0; i < rows; ++i) {
      std::uint8_t* row = cell + (top + i) * rowBytes;
      // The copied row may itself be a copy, so a long stem unpacks from one stored row. A flag on
      // row 0 is ignored.
      if (i > 0 && (packed[flags + i / 8] & (0x80 >> (i % 8)))) {
        std::copy(row - rowBytes, row, row);
        continue;
      }
      std::uint8_t byte = 0;
      for (int c = 0; c < columns; ++c) {
        if (c % 8 == 0) byte = next();
        if (byte & (0x80 >> (c % 8))) {
          const int x = left + c;
          row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
      }
    }
  }
  // Leftover bytes also reveal a size, advance or height that belongs to another face.
  if (at != size) throw std::invalid_argument("packed glyphs longer than their face");
  return cells;
}

std::uint64_t CellsChecksum(const std::vector<std::uint8_t>& cells) {
  std::uint64_t hash = 14695981039346656037u;
  for (const std::uint8_t byte : cells) hash = (hash ^ byte) * 1099511628211u;
  return hash;
}

// A malformed stream throws from UnpackGlyphs in either build, before the checksum is looked at.
std::vector<std::uint8_t> UnpackFace(const std::uint8_t* packed, std::size_t size, int advance,
                                     int height, std::uint64_t checksum) {
  std::vector<std::uint8_t> cells = UnpackGlyphs(packed, size, advance, height);
#ifndef NDEBUG
  if (CellsChecksum(cells) != checksum) {
    std::fprintf(stderr,
                 "glyph face %dx%d: the cells' checksum %016llx is not the stored %016llx\n",
                 advance, height, static_cast<unsigned long long>(CellsChecksum(cells)),
                 static_cast<unsigned long long>(checksum));
    std::abort();
  }
#else
  (void)checksum;
#endif
  return cells;
}

}  // namespace graphics
