// Renders the program's bitmap glyph tables from a regular and a bold monospaced TrueType font:
// for each pixel size and weight, one cell per code page 1252 byte 0x20..0xFF, hinted and
// monochrome. Writes the C++ source of the tables to standard output and, on request, a preview
// image (PGM). Run by tools/glyphs/make; see tools/glyphs/README.md.
#include "graphics/Ansi.h"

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
  const char32_t unicode = graphics::AnsiToUnicode(static_cast<unsigned char>(code));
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

// Renders every cell of one face. Pixels outside the cell are dropped and reported on stderr.
Face Render(FT_Face ftFace, int pixels, bool bold) {
  Check(FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixels)), "FT_Set_Pixel_Sizes");
  const FT_Size_Metrics& metrics = ftFace->size->metrics;
  Face face;
  face.pixels = pixels;
  face.bold = bold;
  face.ascent = RoundToPixels(metrics.ascender);
  face.height = face.ascent + RoundToPixels(-metrics.descender);
  face.advance = RoundToPixels(metrics.max_advance);
  face.rowBytes = (face.advance + 7) / 8;
  face.bits.assign(static_cast<size_t>(kCodeCount * face.height * face.rowBytes), 0);
  const std::string name = std::to_string(pixels) + " px " + (bold ? "bold" : "regular");

  for (int code = kFirstCode; code < 0x100; ++code) {
    if (!IsPrintable(code)) continue;  // an empty cell
    const char32_t unicode = graphics::AnsiToUnicode(static_cast<unsigned char>(code));
    char label[32];
    std::snprintf(label, sizeof label, "0x%02X (U+%04X)", code, static_cast<unsigned>(unicode));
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
    std::uint8_t* cell =
        face.bits.data() + static_cast<size_t>((code - kFirstCode) * face.height * face.rowBytes);
    int lost = 0;
    for (unsigned by = 0; by < bitmap.rows; ++by) {
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(by) * bitmap.pitch;
      for (int bx = 0; bx < static_cast<int>(bitmap.width); ++bx) {
        if (!IsSet(source, bx)) continue;
        const int x = slot->bitmap_left + bx;
        const int y = face.ascent - slot->bitmap_top + static_cast<int>(by);
        if (x < 0 || x >= face.advance || y < 0 || y >= face.height) {
          ++lost;
          continue;
        }
        cell[y * face.rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    if (lost > 0) {
      std::cerr << name << ": " << label << " lost " << lost << " pixels outside its cell\n";
    }
  }
  return face;
}

std::string ArrayName(const Face& face) {
  return std::string(face.bold ? "kBold" : "kRegular") + std::to_string(face.pixels);
}

// `source` names the fonts and the renderer for the file's header.
void WriteTables(std::ostream& out, const std::vector<Face>& faces, const std::string& source) {
  out << "// Generated by tools/glyphs/make (MakeGlyphTables.cpp): do not edit by hand, rerun it\n"
         "// as tools/glyphs/README.md says.\n"
      << source << "#include \"graphics/Glyphs.h\"\n\nnamespace graphics {\nnamespace {\n";
  char hex[8];
  for (const Face& face : faces) {
    out << "\n// " << face.pixels << " px " << (face.bold ? "bold" : "regular") << ": cells of "
        << face.advance << " x " << face.height << ", ascent " << face.ascent << ".\n"
        << "const std::uint8_t " << ArrayName(face) << "[] = {\n";
    const int glyphBytes = face.height * face.rowBytes;
    for (int code = kFirstCode; code < 0x100; ++code) {
      const std::uint8_t* glyph = face.bits.data() + (code - kFirstCode) * glyphBytes;
      for (int start = 0; start < glyphBytes; start += 16) {
        out << "    ";
        for (int i = start; i < glyphBytes && i < start + 16; ++i) {
          std::snprintf(hex, sizeof hex, "0x%02x,", glyph[i]);
          out << hex;
        }
        if (start == 0) {
          std::snprintf(hex, sizeof hex, "0x%02X", code);
          out << "  // " << hex;
        }
        out << "\n";
      }
    }
    out << "};\n";
  }
  out << "\nconst GlyphFace kFaces[] = {\n";
  for (const Face& face : faces) {
    out << "    {" << face.pixels << ", " << (face.bold ? "true" : "false") << ", " << face.advance
        << ", " << face.height << ", " << face.ascent << ", " << face.rowBytes << ", "
        << ArrayName(face) << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
         "const GlyphFace* FindGlyphFace(int pixels, bool bold) {\n"
         "  for (const GlyphFace& face : kFaces) {\n"
         "    if (face.pixels == pixels && face.bold == bold) return &face;\n"
         "  }\n"
         "  return nullptr;\n"
         "}\n\n"
         "}  // namespace graphics\n";
}

// Every face, one below the other: a German sample and all of code page 1252's bytes.
void WritePreview(const std::string& path, const std::vector<Face>& faces) {
  std::vector<std::string> lines = {graphics::Utf8ToAnsi(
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
      for (const bool bold : {false, true}) {
        FT_Face ftFace;
        Check(FT_New_Face(library, args[bold].c_str(), 0, &ftFace), "cannot read " + args[bold]);
        if (!FT_IS_FIXED_WIDTH(ftFace)) throw std::runtime_error(args[bold] + " is not monospaced");
        version = FontVersion(ftFace);
        faces.push_back(Render(ftFace, pixels, bold));
        FT_Done_Face(ftFace);
      }
    }
    FT_Done_FreeType(library);
    const std::string source =
        "// From " + BaseName(args[0]) + " and " + BaseName(args[1]) + " (" + version +
        "), under the licence in\n"
        "// src/graphics/GlyphTables.LICENSE; FreeType " +
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) +
        ", TrueType interpreter v" + std::to_string(kInterpreterVersion) + ", hinted monochrome.\n";
    WriteTables(std::cout, faces, source);
    if (!preview.empty()) WritePreview(preview, faces);
    size_t bytes = 0;
    for (const Face& face : faces) bytes += face.bits.size();
    std::cerr << "glyph bits: " << bytes << " bytes\n";
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
