// The title page: a text file drawn on the cleared screen, two large bold lines centred at
// the top, a centred version line, then every further line from the left edge. Strings in
// code page 1252; pixels. GUI thread only.
#pragma once

#include <string>

namespace plotting {

// Draws the file in the colour index `color`; nothing happens when there is no such file.
// Ends with the anchors at left, bottom whenever a line was drawn. Reads the file's first
// 256 KiB and draws no line that would fall below the window; a read that fails ends the
// page at the lines read before it.
void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color);

}  // namespace plotting
