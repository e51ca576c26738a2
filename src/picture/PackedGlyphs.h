// Glyph cells stored compactly: the generator packs the rendered cells of a face, the program
// unpacks a face the first time it is asked for. The large faces of the projector scale would
// take a megabyte as plain cells; most of a cell is empty and most rows of a stem repeat the
// one above. Pixels; pure code, no Qt.
//
// A face is its glyphs 0x20..0xFF one after the other; a glyph is
//   top, rows                  the rows that hold ink; rows 0: an empty glyph, nothing follows
//   left, columns              the columns that hold ink
//   (rows + 7) / 8 bytes       bit i (bit 7 of the first byte first): row i repeats row i - 1
//   (columns + 7) / 8 bytes    for each row that does not repeat: its ink from column `left`
// All of them single bytes: cells are below 256 pixels on each side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

// `cells`: the layout of GlyphFace::bits for cells of advance x height pixels.
std::vector<std::uint8_t> PackGlyphs(const std::vector<std::uint8_t>& cells, int advance,
                                     int height);
// The cells again; throws std::invalid_argument when the bytes end early or describe ink
// outside the cell.
std::vector<std::uint8_t> UnpackGlyphs(const std::uint8_t* packed, std::size_t size, int advance,
                                       int height);

// FNV-1a (64 bits) of cells: the checksum that the generator stores with each face.
std::uint64_t CellsChecksum(const std::vector<std::uint8_t>& cells);

// UnpackGlyphs, and in debug builds (without NDEBUG) a check that the cells are the ones the
// generator rendered: cells whose checksum differs end the program there, as a failed
// assertion does. Release builds skip the sum (a megabyte for all faces); the tests check it.
std::vector<std::uint8_t> UnpackFace(const std::uint8_t* packed, std::size_t size, int advance,
                                     int height, std::uint64_t checksum);

}  // namespace graphics
