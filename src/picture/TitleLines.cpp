/*
 * Turns a title file's raw bytes into lines in one encoding, chosen once for the whole text.
 */
#include "picture/TitleLines.h"

#include "system/CodePage1252.h"

namespace plotting {
namespace {

// The bytes without a UTF-8 sequence that their end cuts in two.
std::string_view WithoutCutSequence(std::string_view bytes) {
  // A sequence has at most four bytes, so a cut one leaves at most three.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // E2 82 at the end needs three bytes but has two, so both go; a complete C3 A4 stays.
    if (length > back) bytes.remove_suffix(back);
    break;
  }
  return bytes;
}

}  // namespace

std::vector<std::string> TitleLines(std::string_view bytes, bool wholeFile) {
  // This must precede the UTF-8 check, which half a character would fail, turning every line to
  // code page 1252.
  if (!wholeFile) bytes = WithoutCutSequence(bytes);
  const bool utf8 = graphics::IsValidUtf8(bytes);
  if (utf8 && bytes.starts_with(graphics::kUtf8Bom)) bytes.remove_prefix(graphics::kUtf8Bom.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    // The first test keeps an empty line from looking at the byte before its start.
    if (end > start && bytes[end - 1] == '\r') --end;
    const std::string_view line = bytes.substr(start, end - start);
    lines.push_back(utf8 ? graphics::Utf8ToCp1252(line) : std::string(line));
    start = next;
  }
  return lines;
}

}  // namespace plotting
