// The title page: a text file drawn on the cleared screen, two large bold lines centred at
// the top, a centred version line, then every further line from the left edge. Strings in
// code page 1252; pixels. GUI thread only.
#pragma once

#include <string>

namespace plotting {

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
