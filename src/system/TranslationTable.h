// The translations as the build takes them from po/*.po (cmake/PoTable.cmake writes the
// table into the build folder): each German text with its translation, in code page 1252 and
// in UTF-8. Read through Translate (system/Language.h). Pure code: no Qt.
#pragma once

#include <span>
#include <string_view>

namespace graphics {

// One msgid of one PO file and its msgstr. The same text twice: in code page 1252, as the core
// holds its texts and the screen draws them, and in UTF-8, as the menu, the dialog and the
// browser page hold theirs.
struct Translation {
  std::string_view language;        // the PO file's name: "en" for po/en.po
  std::string_view german;          // the msgid, code page 1252
  std::string_view translated;      // the msgstr, code page 1252
  std::string_view germanUtf8;      // the msgid, UTF-8
  std::string_view translatedUtf8;  // the msgstr, UTF-8
};

// Every translated msgid of every PO file, file by file in the files' order; a msgstr that is
// empty or fuzzy is not in it.
std::span<const Translation> TranslationTable();

}  // namespace graphics
