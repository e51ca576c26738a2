#include "program/RunParameterFile.h"

#include "system/CodePage1252.h"

namespace animation {

RunParameterLines ParseRunParameters(std::string_view bytes, bool wholeFile) {
  // Editors that write UTF-8 may put a byte order mark first; it is not part of line 1.
  if (bytes.starts_with(graphics::kUtf8Bom)) bytes.remove_prefix(graphics::kUtf8Bom.size());
  RunParameterLines lines;
  std::size_t start = 0;  // first byte of the next line
  for (int line = 1; line <= 4; ++line) {
    if (start >= bytes.size() && !wholeFile) break;
    // End of file, LF and CR all count as neither "j" nor "+". An empty line ends at its own
    // line end: with LF line ends too, so it never takes the following line with it.
    const char first = start < bytes.size() ? bytes[start] : '\0';
    switch (line) {
      case 1: lines.synodic = first == 'j'; break;
      case 2: lines.largeEarth = first == 'j'; break;
      case 3: lines.showShadow = first == 'j'; break;
      case 4: lines.timeDirection = first == '+' ? 1 : -1; break;
    }
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      if (!wholeFile) break;  // where the next line begins was not read
      start = bytes.size();
    } else {
      start = end + 1;
    }
  }
  return lines;
}

}  // namespace animation
