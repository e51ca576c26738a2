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

// Set once a title file that exists but cannot be read has been reported: the page is
// shown at every set-up, its error only once per process (LoadDefaults clears it).
inline bool TitleErrorReported = false;

// Draws the file in the colour index `color`; nothing happens when there is no such file.
// Ends with the anchors at left, bottom whenever a line was drawn. Reads the file's first
// 256 KiB and draws no line that would fall below the window. A file that cannot be read (a
// folder, no permission, a failing read) ends the page at the lines read before the
// failure; unless TitleErrorReported, it then throws std::runtime_error with a German
// message naming the file and the system's reason, and sets TitleErrorReported.
void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color);

}  // namespace plotting
