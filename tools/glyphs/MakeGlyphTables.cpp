// Renders the program's bitmap glyph tables from a regular and a bold monospaced TrueType font:
// for each pixel size and weight, one cell per code page 1252 byte 0x20..0xFF, hinted and
// monochrome. Writes the C++ source of the tables to standard output and, on request, a preview
// image (PGM). The tables are packed (picture/PackedGlyphs.h). Run by tools/glyphs/make; see
// tools/glyphs/README.md.
#include "picture/PackedGlyphs.h"
#include "system/CodePage1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFirstCode = 0x20;
constexpr int kCodeCount = 0x100 - kFirstCode;

// The TrueType bytecode interpreter. FreeType's default, v40, draws the accents of DejaVu's
// composite glyphs (È É Ê Ç ½ ¾ ...) lopsided and, in bold, one pixel thin; v35 keeps them
// symmetric and bold. Set explicitly, so another FreeType default cannot change the tables.
constexpr FT_UInt kInterpreterVersion = TT_INTERPRETER_VERSION_35;

struct Face {
  int pixels = 0;
  bool bold = false;
  int advance = 0;
  int height = 0;
  int ascent = 0;
  int rowBytes = 0;
  std::vector<std::uint8_t> bits;  // the layout of graphics::GlyphFace::bits
};

// False for the control character DEL and for the five bytes code page 1252 leaves undefined,
// which come back as C1 control characters: their cells stay empty.
bool IsPrintable(int code) {
  const char32_t unicode = graphics::Cp1252ToUnicode(static_cast<unsigned char>(code));
  return unicode < 0x7F || unicode >= 0xA0;
}

// Bit 7 of a row's first byte is its leftmost pixel, in FreeType's bitmaps as in ours.
bool IsSet(const unsigned char* row, int x) { return row[x / 8] & (0x80 >> (x % 8)); }

void Check(FT_Error error, const std::string& what) {
  if (error) {
    const char* text = FT_Error_String(error);
    throw std::runtime_error(what + ": " +
                             (text ? text : "FreeType error " + std::to_string(error)));
  }
}

int RoundToPixels(FT_Pos sixtyFourths) { return static_cast<int>((sixtyFourths + 32) >> 6); }

// The font's version string (name ID 5), for the generated file's header.
std::string FontVersion(FT_Face face) {
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) == 0 && name.name_id == TT_NAME_ID_VERSION_STRING &&
        name.platform_id == TT_PLATFORM_MACINTOSH) {
      return std::string(reinterpret_cast<const char*>(name.string), name.string_len);
    }
  }
  return "unknown version";
}

// One glyph as FreeType rendered it: its ink, x from the cell's left edge, y from the baseline
// (negative above it).
struct Ink {
  int x, y;
};

// One face as rendered, before its glyphs are placed in their cells.
struct Rendered {
  Face face;                            // all but the ascent, height and bits
  int ascent = 0, descent = 0;          // the font's, or more where a glyph reaches further
  std::vector<std::vector<Ink>> glyphs;  // by code - kFirstCode
  std::vector<std::string> labels;
  std::string name;
};

// Renders every glyph of one face.
Rendered Render(FT_Face ftFace, int pixels, bool bold) {
  Check(FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixels)), "FT_Set_Pixel_Sizes");
  const FT_Size_Metrics& metrics = ftFace->size->metrics;
  Face face;
  face.pixels = pixels;
  face.bold = bold;
  face.advance = RoundToPixels(metrics.max_advance);
  face.rowBytes = (face.advance + 7) / 8;
  int ascent = RoundToPixels(metrics.ascender);
  int descent = RoundToPixels(-metrics.descender);
  const std::string name = std::to_string(pixels) + " px " + (bold ? "bold" : "regular");

  std::vector<std::vector<Ink>> glyphs(kCodeCount);
  std::vector<std::string> labels(kCodeCount);
  for (int code = kFirstCode; code < 0x100; ++code) {
    if (!IsPrintable(code)) continue;  // an empty cell
    const char32_t unicode = graphics::Cp1252ToUnicode(static_cast<unsigned char>(code));
    char label[32];
    std::snprintf(label, sizeof label, "0x%02X (U+%04X)", code, static_cast<unsigned>(unicode));
    labels[code - kFirstCode] = label;
    const FT_UInt index = FT_Get_Char_Index(ftFace, unicode);
    if (index == 0) throw std::runtime_error(name + ": the font has no glyph for " + label);
    Check(FT_Load_Glyph(ftFace, index, FT_LOAD_TARGET_MONO), name + " " + label);
    Check(FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_MONO), name + " " + label);
    const FT_GlyphSlot slot = ftFace->glyph;
    if (RoundToPixels(slot->advance.x) != face.advance) {
      std::cerr << name << ": " << label << " advances " << RoundToPixels(slot->advance.x)
                << " pixels instead of " << face.advance << "\n";
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned by = 0; by < bitmap.rows; ++by) {
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(by) * bitmap.pitch;
      for (int bx = 0; bx < static_cast<int>(bitmap.width); ++bx) {
        if (!IsSet(source, bx)) continue;
        const Ink ink{slot->bitmap_left + bx, static_cast<int>(by) - slot->bitmap_top};
        ascent = std::max(ascent, -ink.y);
        descent = std::max(descent, ink.y + 1);
        glyphs[code - kFirstCode].push_back(ink);
      }
    }
  }
  return {face, ascent, descent, std::move(glyphs), std::move(labels), name};
}

// The glyphs in their cells of `ascent` + `descent` rows, which every glyph of the face fits
// (the accents of capitals reach above the font's ascent at some sizes): nothing is cut
// off above or below. A glyph that sticks out sideways but is no wider than the advance is
// moved into its cell; what is wider is cut and reported on stderr.
Face Place(const Rendered& rendered, int ascent, int descent) {
  Face face = rendered.face;
  const std::vector<std::vector<Ink>>& glyphs = rendered.glyphs;
  face.ascent = ascent;
  face.height = ascent + descent;
  face.bits.assign(static_cast<size_t>(kCodeCount * face.height * face.rowBytes), 0);
  for (int i = 0; i < kCodeCount; ++i) {
    const std::vector<Ink>& glyph = glyphs[i];
    if (glyph.empty()) continue;
    int left = face.advance, right = -1;
    for (const Ink& ink : glyph) left = std::min(left, ink.x), right = std::max(right, ink.x);
    int shift = 0;
    if (right - left < face.advance) {
      if (left < 0) shift = -left;
      if (right >= face.advance) shift = face.advance - 1 - right;
    }
    std::uint8_t* cell = face.bits.data() + static_cast<size_t>(i * face.height * face.rowBytes);
    int lost = 0;
    for (const Ink& ink : glyph) {
      const int x = ink.x + shift, y = ink.y + face.ascent;
      if (x < 0 || x >= face.advance) {
        ++lost;
        continue;
      }
      cell[y * face.rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    if (lost > 0) {
      std::cerr << rendered.name << ": " << rendered.labels[i] << " lost " << lost
                << " pixels outside its cell\n";
    }
  }
  return face;
}

// FNV-1a, 64 bits: the checksum by which the tests know the unpacked faces for the rendered.
std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037u;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211u;
  return hash;
}

std::string ArrayName(const Face& face) {
  return std::string(face.bold ? "kBold" : "kRegular") + std::to_string(face.pixels);
}

// `source` names the fonts and the renderer for the file's header. Returns the packed bytes.
std::size_t WriteTables(std::ostream& out, const std::vector<Face>& faces,
                        const std::string& source) {
  out << "// Generated by tools/glyphs/make (MakeGlyphTables.cpp): do not edit by hand, rerun it\n"
         "// as tools/glyphs/README.md says.\n"
      << source
      << "#include \"picture/Glyphs.h\"\n\n#include <iterator>\n\n"
         "namespace graphics {\nnamespace {\n";
  char hex[8];
  std::size_t total = 0;
  std::vector<std::size_t> sizes;
  for (const Face& face : faces) {
    const std::vector<std::uint8_t> packed =
        graphics::PackGlyphs(face.bits, face.advance, face.height);
    if (graphics::UnpackGlyphs(packed.data(), packed.size(), face.advance, face.height) !=
        face.bits) {
      throw std::logic_error("packing " + ArrayName(face) + " loses pixels");
    }
    sizes.push_back(packed.size());
    total += packed.size();
    out << "\n// " << face.pixels << " px " << (face.bold ? "bold" : "regular") << ": cells of "
        << face.advance << " x " << face.height << ", ascent " << face.ascent << "; "
        << face.bits.size() << " bytes packed into " << packed.size() << ".\n"
        << "const std::uint8_t " << ArrayName(face) << "[] = {\n";
    for (std::size_t start = 0; start < packed.size(); start += 20) {
      out << "   ";
      for (std::size_t i = start; i < packed.size() && i < start + 20; ++i) {
        std::snprintf(hex, sizeof hex, "0x%02x,", packed[i]);
        out << hex;
      }
      out << "\n";
    }
    out << "};\n";
  }
  out << "\n}  // namespace\n\nconst PackedFace kPackedFaces[] = {\n";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const Face& face = faces[i];
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "0x%016llxu",
                  static_cast<unsigned long long>(Checksum(face.bits)));
    out << "    {" << face.pixels << ", " << (face.bold ? "true" : "false") << ", " << face.advance
        << ", " << face.height << ", " << face.ascent << ", " << ArrayName(face) << ", "
        << sizes[i] << ", " << checksum << "},\n";
  }
  out << "};\nconst std::size_t kPackedFaceCount = std::size(kPackedFaces);\n\n"
         "}  // namespace graphics\n";
  return total;
}

// Every face, one below the other: a German sample and all of code page 1252's bytes.
void WritePreview(const std::string& path, const std::vector<Face>& faces) {
  std::vector<std::string> lines = {graphics::Utf8ToCp1252(
      "Abendstern \u00B7 Morgenstern \u2026 \u201EGr\u00F6\u00DFte \u00F6stliche Elongation\u201C "
      "12,5\u00B0 \u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF")};
  for (int start = 0x20; start < 0x100; start += 0x20) {
    std::string line;
    for (int code = start; code < start + 0x20; ++code) line += static_cast<char>(code);
    lines.push_back(line);
  }
  constexpr int kMargin = 8;
  int width = 0;
  int height = kMargin;
  for (const Face& face : faces) {
    for (const std::string& line : lines) width = std::max(width, int(line.size()) * face.advance);
    height += int(lines.size()) * face.height + kMargin;
  }
  width += 2 * kMargin;
  std::vector<std::uint8_t> image(static_cast<size_t>(width * height), 255);
  int top = kMargin;
  for (const Face& face : faces) {
    for (const std::string& line : lines) {
      for (size_t i = 0; i < line.size(); ++i) {
        const int code = static_cast<unsigned char>(line[i]);
        const int left = kMargin + static_cast<int>(i) * face.advance;
        for (int y = 0; y < face.height; ++y) {
          const std::uint8_t* row =
              face.bits.data() + ((code - kFirstCode) * face.height + y) * face.rowBytes;
          for (int x = 0; x < face.advance; ++x) {
            if (IsSet(row, x)) image[static_cast<size_t>((top + y) * width + left + x)] = 0;
          }
        }
      }
      top += face.height;
    }
    top += kMargin;
  }
  std::ofstream file(path, std::ios::binary);
  file << "P5\n" << width << " " << height << "\n255\n";
  file.write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string preview;
  if (args.size() >= 2 && args[args.size() - 2] == "--preview") {
    preview = args.back();
    args.resize(args.size() - 2);
  }
  if (args.size() < 3) {
    std::cerr << "usage: " << argv[0]
              << " REGULAR.ttf BOLD.ttf PIXELS... [--preview FILE.pgm] > GlyphTables.cpp\n";
    return 2;
  }
  try {
    FT_Library library;
    Check(FT_Init_FreeType(&library), "FT_Init_FreeType");
    FT_UInt interpreter = kInterpreterVersion;
    Check(FT_Property_Set(library, "truetype", "interpreter-version", &interpreter),
          "interpreter-version");
    FT_Int major, minor, patch;
    FT_Library_Version(library, &major, &minor, &patch);
    std::vector<Face> faces;
    std::string version;
    for (size_t i = 2; i < args.size(); ++i) {
      const int pixels = std::atoi(args[i].c_str());
      if (pixels < 1 || pixels > 1000 || std::to_string(pixels) != args[i]) {
        throw std::runtime_error("bad pixel size " + args[i]);
      }
      std::vector<Rendered> weights;
      for (const bool bold : {false, true}) {
        FT_Face ftFace;
        Check(FT_New_Face(library, args[bold].c_str(), 0, &ftFace), "cannot read " + args[bold]);
        if (!FT_IS_FIXED_WIDTH(ftFace)) throw std::runtime_error(args[bold] + " is not monospaced");
        version = FontVersion(ftFace);
        weights.push_back(Render(ftFace, pixels, bold));
        FT_Done_Face(ftFace);
      }
      // Both weights in the same cells, so that bold text lines up with regular text.
      const int ascent = std::max(weights[0].ascent, weights[1].ascent);
      const int descent = std::max(weights[0].descent, weights[1].descent);
      for (const Rendered& weight : weights) faces.push_back(Place(weight, ascent, descent));
    }
    FT_Done_FreeType(library);
    const std::string source =
        "// From " + BaseName(args[0]) + " and " + BaseName(args[1]) + " (" + version +
        "), under the licence in\n"
        "// src/picture/GlyphTables.LICENSE; FreeType " +
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) +
        ", TrueType interpreter v" + std::to_string(kInterpreterVersion) + ", hinted monochrome.\n";
    const std::size_t packed = WriteTables(std::cout, faces, source);
    if (!preview.empty()) WritePreview(preview, faces);
    size_t bytes = 0;
    for (const Face& face : faces) bytes += face.bits.size();
    std::cerr << "glyph bits: " << bytes << " bytes, packed " << packed << " bytes\n";
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
