/*
 * Finds a bitmap face by exact pixel size and weight, unpacking it from the compiled-in tables on
 * the first request and returning the cached copy afterwards.
 */
#include "picture/Glyphs.h"

#include "picture/PackedGlyphs.h"

#include <memory>
#include <vector>

namespace graphics {

const GlyphFace* FindGlyphFace(int pixels, bool bold) {
  // Unpacked on first use and kept for the program's life, so a face's address stays.
  struct Unpacked {
    GlyphFace face;
    std::vector<std::uint8_t> bits;
  };
  static std::vector<std::unique_ptr<Unpacked>> unpacked(kPackedFaceCount);
  for (std::size_t i = 0; i < kPackedFaceCount; ++i) {
    const PackedFace& p = kPackedFaces[i];
    if (p.pixels != pixels || p.bold != bold) continue;
    if (!unpacked[i]) {
      auto u = std::make_unique<Unpacked>();
      u->bits = UnpackFace(p.packed, p.size, p.advance, p.height, p.checksum);
      // Rows are padded to whole bytes: an advance of 13 takes (13 + 7) / 8 = 2.
      u->face = {p.pixels, p.bold,    p.advance,      p.height,
                 p.ascent, (p.advance + 7) / 8, u->bits.data(), p.checksum};
      // Moving the pointer leaves the heap object in place, so face.bits stays valid.
      unpacked[i] = std::move(u);
    }
    return &unpacked[i]->face;
  }
  return nullptr;
}

}  // namespace graphics
