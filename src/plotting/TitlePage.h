// The title page: a text file drawn on the cleared screen, two large bold lines centred at
// the top, a centred version line, then every further line from the left edge. Strings in
// code page 1252; pixels. GUI thread only, except TitleLines, which is pure code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plotting {

// The lines of a title file in code page 1252. Lines end with LF or CR LF; a last line
// without a line end counts. The bytes are read as UTF-8 when they are valid UTF-8 (a
// leading byte order mark dropped), else as code page 1252. With wholeFile false the bytes
// were cut off: a character cut in two at their end is left out.
std::vector<std::string> TitleLines(std::string_view bytes, bool wholeFile);

// The title file to show: `name` (code page 1252, no folder part) in the current folder
// when it is there, else in the data folder installed with the program,
// `programFolder`/../share/venusbahn/ (the build tree has the same layout); empty when
// neither holds a readable file. `programFolder` is the running executable's folder.
std::string FindTitleFile(const std::string& name, const std::string& programFolder);

// Draws the file in the colour index `color`; nothing happens when there is no such file.
// Ends with the anchors at left, bottom whenever a line was drawn. Reads the file's first
// 256 KiB and draws no line that would fall below the window; a read that fails ends the
// page at the lines read before it.
void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color);

}  // namespace plotting
