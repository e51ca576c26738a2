#include "plotting/TitlePage.h"

#include "graphics/Ansi.h"
#include "graphics/DrawState.h"
#include "graphics/Files.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"

#include <stdexcept>

namespace plotting {
namespace {

// What of a title file is read: far more lines than any screen shows. It also bounds the
// time that drawing one endless line takes.
constexpr std::size_t kMaxTitleBytes = std::size_t{256} << 10;

// The bytes without a UTF-8 sequence that their end cuts in two.
std::string_view WithoutCutSequence(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) bytes.remove_suffix(back);
    break;
  }
  return bytes;
}

}  // namespace

std::vector<std::string> TitleLines(std::string_view bytes, bool wholeFile) {
  if (!wholeFile) bytes = WithoutCutSequence(bytes);
  const bool utf8 = graphics::IsValidUtf8(bytes);
  if (utf8 && bytes.starts_with(graphics::kUtf8Bom)) bytes.remove_prefix(graphics::kUtf8Bom.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    if (end > start && bytes[end - 1] == '\r') --end;
    const std::string_view line = bytes.substr(start, end - start);
    lines.push_back(utf8 ? graphics::Utf8ToAnsi(line) : std::string(line));
    start = next;
  }
  return lines;
}

void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color) {
  const graphics::FileHead head = graphics::ReadFileHead(fileName, kMaxTitleBytes);
  if (head.missing) return;
  const bool wholeFile = head.error == 0 && head.bytes.size() < kMaxTitleBytes;
  const std::vector<std::string> lines = TitleLines(head.bytes, wholeFile);
  int y = 0;  // the bottom edge of the line drawn last
  for (std::size_t i = 1; i <= lines.size(); ++i) {
    const std::string& s = lines[i - 1];
    if (i == 1) {
      graphics::SetTextStyle(fontName, 16, 1);
      graphics::SetTextJustify(1, 0);
      y = 2 * graphics::TextHeightT;
      graphics::OutTextXY(graphics::MaxX() / 2, y, s, color);
    } else if (i == 2) {
      y += graphics::TextHeightT;
      graphics::OutTextXY(graphics::MaxX() / 2, y, s, color);
      graphics::SetTextStyle(fontName, 12, 0);
      y += graphics::TextHeightT;
      graphics::OutTextXY(graphics::MaxX() / 2, y, "(Version: " + versionText + ")", color);
      graphics::SetTextJustify(0, 0);
    } else {
      if (y > graphics::MaxY()) break;  // this line and all after it lie below the window
      y += graphics::TextHeightT;
      graphics::OutTextXY(0, y, s, color);
    }
  }
  // Also after a one-line page: the scene's texts are drawn from the left edge.
  if (!lines.empty()) graphics::SetTextJustify(0, 0);
  // The page is only a greeting, shown again at every set-up: a read that fails is told
  // once, and the set-up after the message goes on with the lines that could be read.
  if (head.error != 0 && !TitleErrorReported) {
    TitleErrorReported = true;
    throw std::runtime_error("Die Titelseite \"" + fileName + "\" kann nicht gelesen werden: " +
                             graphics::FileErrorReason(head.error) + ".");
  }
}

}  // namespace plotting
