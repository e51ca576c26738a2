// A title file's bytes split into lines and decoded to code page 1252. Pure code: no Qt.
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

}  // namespace plotting
