#include "plotting/TitlePage.h"

#include "graphics/DrawState.h"
#include "graphics/Files.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"
#include "plotting/TitleLines.h"

#include <stdexcept>

namespace plotting {
namespace {

// What of a title file is read: far more lines than any screen shows. It also bounds the
// time that drawing one endless line takes.
constexpr std::size_t kMaxTitleBytes = std::size_t{256} << 10;

}  // namespace

void InitializeTitlePage() { TitleErrorReported = false; }

std::string FindTitleFile(const std::string& name, const std::string& programFolder) {
  // A file that is there but cannot be read is found all the same: showing it reports why.
  const auto present = [](const std::string& path) {
    return !graphics::ReadFileHead(path, 0).missing;
  };
  if (present(name)) return name;
  // The install rules put the program in bin/ and its data in share/venusbahn/ of one prefix.
  if (!programFolder.empty()) {
    const std::string installed = programFolder + "/../share/venusbahn/" + name;
    if (present(installed)) return installed;
  }
  return {};
}

void ShowTitlePage(const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, int color) {
  const graphics::FileHead head = graphics::ReadFileHead(fileName, kMaxTitleBytes);
  if (head.missing) return;
  const bool wholeFile = head.error == 0 && head.bytes.size() < kMaxTitleBytes;
  const std::vector<std::string> lines = TitleLines(head.bytes, wholeFile);
  // The page is never scaled: it is read from near the screen, and the projector scale of
  // the animation before a restart would push its lines off the screen.
  struct UnscaledText {
    double scale = graphics::SizeScale;
    UnscaledText() { graphics::SizeScale = 1; }
    ~UnscaledText() { graphics::SizeScale = scale; }
  } unscaled;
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
