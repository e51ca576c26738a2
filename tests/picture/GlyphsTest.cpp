#include "picture/Glyphs.h"

#include "picture/PackedGlyphs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace graphics {
namespace {

// The sizes the tables are generated for: 10, 12 and 16 points at 96 pixels per inch, and
// each times the projector scales 1.5, 2, 3 and 4, rounded half up.
constexpr int kSizes[] = {13, 16, 21, 20, 24, 32, 26, 42, 39, 48, 63, 52, 64, 84};

std::string Name(const GlyphFace& face) {
  return std::to_string(face.pixels) + (face.bold ? " px bold" : " px regular");
}

// "byte 0xC4": the glyphs' bytes are code page 1252, which a terminal would garble.
std::string Byte(int code) {
  char text[16];
  std::snprintf(text, sizeof text, "byte 0x%02X", code);
  return text;
}

std::vector<const GlyphFace*> AllFaces() {
  std::vector<const GlyphFace*> faces;
  for (const int pixels : kSizes) {
    for (const bool bold : {false, true}) {
      const GlyphFace* face = FindGlyphFace(pixels, bold);
      if (!face) ADD_FAILURE() << "no face for " << pixels << " px, bold " << bold;
      if (face) faces.push_back(face);
    }
  }
  return faces;
}

bool Ink(const GlyphFace& face, unsigned char code, int x, int y) {
  return GlyphRow(face, code, y)[x / 8] & (0x80 >> (x % 8));
}

int InkCount(const GlyphFace& face, unsigned char code) {
  int count = 0;
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.advance; ++x) count += Ink(face, code, x, y);
  }
  return count;
}

// The rows that hold at least one pixel, top to bottom.
std::vector<int> InkRows(const GlyphFace& face, unsigned char code) {
  std::vector<int> rows;
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.advance; ++x) {
      if (Ink(face, code, x, y)) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// -1 for an empty glyph.
int TopRow(const GlyphFace& face, unsigned char code) {
  const std::vector<int> rows = InkRows(face, code);
  return rows.empty() ? -1 : rows.front();
}
int BottomRow(const GlyphFace& face, unsigned char code) {
  const std::vector<int> rows = InkRows(face, code);
  return rows.empty() ? -1 : rows.back();
}

// The column with the most pixels: a letter's stem.
int StemColumn(const GlyphFace& face, unsigned char code) {
  int stem = 0;
  int most = 0;
  for (int x = 0; x < face.advance; ++x) {
    int count = 0;
    for (int y = 0; y < face.height; ++y) count += Ink(face, code, x, y);
    if (count > most) stem = x, most = count;
  }
  return stem;
}

std::vector<std::uint8_t> Rows(const GlyphFace& face, unsigned char code, int from) {
  std::vector<std::uint8_t> bytes;
  for (int y = from; y < face.height; ++y) {
    bytes.insert(bytes.end(), GlyphRow(face, code, y), GlyphRow(face, code, y) + face.rowBytes);
  }
  return bytes;
}

// --- Which faces there are, and their cells ---

TEST(GlyphFaces, FindsEveryGeneratedSizeInBothWeightsAndNoOther) {
  for (const int pixels : kSizes) {
    for (const bool bold : {false, true}) {
      const GlyphFace* face = FindGlyphFace(pixels, bold);
      ASSERT_NE(face, nullptr) << pixels << " bold " << bold;
      EXPECT_EQ(face->pixels, pixels);
      EXPECT_EQ(face->bold, bold);
    }
  }
  for (const int pixels : {-13, 0, 1, 12, 14, 17, 22, 31, 33, 85}) {
    EXPECT_EQ(FindGlyphFace(pixels, false), nullptr) << pixels;
    EXPECT_EQ(FindGlyphFace(pixels, true), nullptr) << pixels;
  }
}

TEST(GlyphFaces, CellsFitTheEmSizeAndBothWeightsShareThem) {
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    EXPECT_EQ(face->rowBytes, (face->advance + 7) / 8);
    // A monospaced face is about six tenths of an em wide and a little more than an em high.
    EXPECT_GE(face->advance * 10, face->pixels * 5);
    EXPECT_LE(face->advance * 10, face->pixels * 7);
    EXPECT_GE(face->height, face->pixels);
    EXPECT_LE(face->height * 2, face->pixels * 3);
    EXPECT_GT(face->ascent, face->height / 2);
    EXPECT_LT(face->ascent, face->height);
    const GlyphFace* regular = FindGlyphFace(face->pixels, false);
    EXPECT_EQ(face->advance, regular->advance);
    EXPECT_EQ(face->height, regular->height);
    EXPECT_EQ(face->ascent, regular->ascent);
  }
}

TEST(GlyphFaces, PrintableCharactersHaveInkAndTheOthersNone) {
  // The spaces, DEL and the five bytes that code page 1252 leaves undefined.
  const std::string empty = " \x7F\x81\x8D\x8F\x90\x9D\xA0";
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (int code = 0x20; code <= 0xFF; ++code) {
      const bool blank = empty.find(static_cast<char>(code)) != std::string::npos;
      EXPECT_EQ(InkCount(*face, static_cast<unsigned char>(code)) == 0, blank) << Byte(code);
    }
  }
}

TEST(GlyphFaces, BitsBeyondTheAdvanceAreClear) {
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (int code = 0x20; code <= 0xFF; ++code) {
      for (int y = 0; y < face->height; ++y) {
        for (int x = face->advance; x < face->rowBytes * 8; ++x) {
          EXPECT_FALSE(Ink(*face, static_cast<unsigned char>(code), x, y))
              << Byte(code) << " row " << y << " column " << x;
        }
      }
    }
  }
}

// --- Where the ink lies: a wrong stride, offset or bit order moves it ---

TEST(GlyphLayout, LettersSitOnTheBaselineAndShareTheXHeight) {
  // Flat-bottomed letters from the start to the end of the table, ÿ last of all.
  const std::string onBaseline = "EFHILTZxzvw\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF";
  const std::string xHeight = "mnrvwxz";
  const std::string descending = "gpqy\xE7\xFD\xFF";
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (const unsigned char c : onBaseline) {
      EXPECT_EQ(BottomRow(*face, c), face->ascent - 1) << Byte(c);
    }
    // From 39 px on, a pixel is small enough for the font's overshoot: the arches of m, n
    // and r rise one pixel above the flat tops.
    const int overshoot = face->pixels >= 39 ? 1 : 0;
    for (const unsigned char c : xHeight) {
      EXPECT_GE(TopRow(*face, c), TopRow(*face, 'x') - overshoot) << Byte(c);
      EXPECT_LE(TopRow(*face, c), TopRow(*face, 'x')) << Byte(c);
    }
    for (const unsigned char c : descending)
      EXPECT_GE(BottomRow(*face, c), face->ascent) << Byte(c);
  }
}

TEST(GlyphLayout, AccentedLettersAreTheirBaseLetterWithMarksAbove) {
  struct Pair {
    unsigned char base, accented;
  };
  const Pair pairs[] = {{'a', 0xE4}, {'o', 0xF6}, {'u', 0xFC}, {'A', 0xC4},
                        {'O', 0xD6}, {'U', 0xDC}, {'e', 0xE9}, {'n', 0xF1}};
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (const Pair& p : pairs) {
      const int top = TopRow(*face, p.base);
      EXPECT_EQ(Rows(*face, p.accented, top), Rows(*face, p.base, top)) << Byte(p.accented);
      EXPECT_LT(TopRow(*face, p.accented), top) << Byte(p.accented);
    }
  }
}

TEST(GlyphLayout, LinesAndSpacingAccentsKeepTheirHeight) {
  // ¯ ¨ ´ ˆ ˜ `
  const std::string high = "\xAF\xA8\xB4\x88\x98`";
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    EXPECT_GE(TopRow(*face, '_'), face->ascent);
    for (const unsigned char c : high)
      EXPECT_LT(BottomRow(*face, c), TopRow(*face, 'x')) << Byte(c);
  }
}

TEST(GlyphLayout, StemsStandOnTheirSide) {
  // Each pair's first letter has its stem on the left, the second on the right.
  struct Pair {
    unsigned char left, right;
  };
  const Pair pairs[] = {{'b', 'd'}, {'p', 'q'}, {'F', 'J'}, {0xFE, 'q'}, {0xDE, 'd'}};  // þ Þ
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (const Pair& p : pairs) {
      EXPECT_LT(StemColumn(*face, p.left), face->advance / 2) << Byte(p.left);
      EXPECT_GE(StemColumn(*face, p.right), face->advance / 2) << Byte(p.right);
    }
  }
}

TEST(GlyphLayout, LookAlikesDiffer) {
  const std::string pairs[] = {"lI", "l1", "I1", "O0", "I|", "-_", ",."};
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    for (const std::string& p : pairs) {
      EXPECT_NE(Rows(*face, p[0], 0), Rows(*face, p[1], 0)) << p;
    }
  }
}

TEST(GlyphLayout, BoldLettersAndDigitsHaveMoreInk) {
  for (const int pixels : kSizes) {
    const GlyphFace* regular = FindGlyphFace(pixels, false);
    const GlyphFace* bold = FindGlyphFace(pixels, true);
    ASSERT_TRUE(regular && bold) << pixels;
    for (const char* range : {"AZ", "az", "09"}) {
      for (unsigned char c = range[0]; c <= range[1]; ++c) {
        EXPECT_GT(InkCount(*bold, c), InkCount(*regular, c)) << pixels << " px " << Byte(c);
      }
    }
  }
}

// --- The packed tables: unpacked, a face is the cells that the generator rendered ---

// FNV-1a, 64 bits, as the generator sums the cells it rendered.
std::uint64_t Fnv(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t hash = 14695981039346656037u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211u;
  return hash;
}

TEST(PackedGlyphs, EveryFaceUnpacksToTheCellsAsRendered) {
  for (const GlyphFace* face : AllFaces()) {
    SCOPED_TRACE(Name(*face));
    const std::size_t size = static_cast<std::size_t>(0xE0 * face->height * face->rowBytes);
    EXPECT_EQ(Fnv(face->bits, size), face->checksum);
    EXPECT_EQ(FindGlyphFace(face->pixels, face->bold), face) << "unpacked once, kept";
  }
}

// The program's sum is FNV-1a as published: its test vectors for "" and "a".
TEST(PackedGlyphs, TheChecksumIsFnv1a) {
  EXPECT_EQ(CellsChecksum({}), 0xcbf29ce484222325u);
  EXPECT_EQ(CellsChecksum({'a'}), 0xaf63dc4c8601ec8cu);
  const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x80, 0x01, 0x7E};
  EXPECT_EQ(CellsChecksum(bytes), Fnv(bytes.data(), bytes.size()));
}

// Every stored face, unpacked as the program loads it: the stored sum matches, so a debug
// build loads every face; a face whose sum is off by one bit stops a debug build as it
// loads, and a release build, which skips the sum, loads it all the same.
TEST(PackedGlyphs, LoadingChecksTheStoredSumInDebugBuildsOnly) {
  for (std::size_t i = 0; i < kPackedFaceCount; ++i) {
    const PackedFace& p = kPackedFaces[i];
    SCOPED_TRACE(testing::Message() << p.pixels << (p.bold ? " px bold" : " px regular"));
    const std::vector<std::uint8_t> cells =
        UnpackFace(p.packed, p.size, p.advance, p.height, p.checksum);
    EXPECT_EQ(CellsChecksum(cells), p.checksum);
  }
  const PackedFace& p = kPackedFaces[0];
  EXPECT_DEBUG_DEATH(UnpackFace(p.packed, p.size, p.advance, p.height, p.checksum ^ 1),
                     "checksum");
}

// Cells of 11 x 5 pixels (two bytes a row) with every glyph empty but those drawn here.
struct Cells {
  static constexpr int kAdvance = 11, kHeight = 5, kRowBytes = 2;
  std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(0xE0 * kHeight * kRowBytes, 0);
  void Set(unsigned char code, int x, int y) {
    bits[((code - 0x20) * kHeight + y) * kRowBytes + x / 8] |=
        static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
};

TEST(PackedGlyphs, CellsComeBackAsTheyWere) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> ink;  // x, y of glyph 'A'
  };
  const Case cases[] = {
      {"one pixel in the middle", {{5, 2}}},
      {"the four corners", {{0, 0}, {10, 0}, {0, 4}, {10, 4}}},
      {"a full cell", {}},
      {"a stem: rows that repeat the one above", {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {"a row that repeats one two rows up, not the one above", {{1, 0}, {9, 1}, {1, 2}}},
      {"ink across the byte boundary", {{7, 1}, {8, 1}, {9, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cells cells;
    if (c.ink.empty()) {
      for (int y = 0; y < Cells::kHeight; ++y)
        for (int x = 0; x < Cells::kAdvance; ++x) cells.Set('A', x, y);
    }
    for (const auto& [x, y] : c.ink) cells.Set('A', x, y);
    cells.Set(0xFF, 10, 4);  // the last glyph, in its last pixel
    const std::vector<std::uint8_t> packed =
        PackGlyphs(cells.bits, Cells::kAdvance, Cells::kHeight);
    EXPECT_EQ(UnpackGlyphs(packed.data(), packed.size(), Cells::kAdvance, Cells::kHeight),
              cells.bits);
  }
}

TEST(PackedGlyphs, DamagedBytesAreRefused) {
  Cells cells;
  for (int y = 0; y < Cells::kHeight; ++y) cells.Set('A', 2, y);
  const std::vector<std::uint8_t> packed = PackGlyphs(cells.bits, Cells::kAdvance, Cells::kHeight);
  std::vector<std::uint8_t> shorter(packed.begin(), packed.end() - 1);
  EXPECT_THROW(UnpackGlyphs(shorter.data(), shorter.size(), Cells::kAdvance, Cells::kHeight),
               std::invalid_argument);
  std::vector<std::uint8_t> longer = packed;
  longer.push_back(0);
  EXPECT_THROW(UnpackGlyphs(longer.data(), longer.size(), Cells::kAdvance, Cells::kHeight),
               std::invalid_argument);
  // Cells one row lower than the packed glyph 'A' reaches.
  EXPECT_THROW(UnpackGlyphs(packed.data(), packed.size(), Cells::kAdvance, Cells::kHeight - 1),
               std::invalid_argument);
}

}  // namespace
}  // namespace graphics
