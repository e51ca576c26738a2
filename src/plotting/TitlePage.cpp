#include "plotting/TitlePage.h"

#include "graphics/DrawState.h"
#include "graphics/Services.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"
#include "plotting/TitleLines.h"

namespace plotting {
namespace {

// What of a title file is read: far more lines than any screen shows. It also bounds the
// time that drawing one endless line takes.
constexpr std::size_t kMaxTitleBytes = std::size_t{256} << 10;

}  // namespace

std::string FindTitleFile(const std::string& name, const std::string& programFolder) {
  if (graphics::FileExists(name)) return name;
  // The install rules put the program in bin/ and its data in share/venusbahn/ of one prefix.
  if (!programFolder.empty()) {
    const std::string installed = programFolder + "/../share/venusbahn/" + name;
    if (graphics::FileExists(installed)) return installed;
  }
  return {};
}

void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color) {
  if (!graphics::FileExists(fileName)) return;
  // The page is only a greeting, shown again at every set-up: a read that fails ends it
  // at the lines read before, so that the questions still follow.
  const graphics::FileHead head = graphics::ReadFileHead(fileName, kMaxTitleBytes);
  const bool wholeFile = !head.failed && head.bytes.size() < kMaxTitleBytes;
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
}

}  // namespace plotting
