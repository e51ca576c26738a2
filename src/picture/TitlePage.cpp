#include "picture/TitlePage.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/TitleLines.h"
#include "system/Files.h"

#include <algorithm>
#include <stdexcept>

namespace plotting {
namespace {

// What of a title file is read: far more lines than any screen shows. It also bounds the
// time that drawing one endless line takes.
constexpr std::size_t kMaxTitleBytes = std::size_t{256} << 10;

bool IsEmpty(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// "(Version: 1.0.0)" in the language of the texts.
std::string VersionLine(const std::string& versionText) {
  return graphics::FillIn(graphics::Translate(graphics::TextLanguage, "(Version: %s)"),
                          {versionText});
}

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

std::vector<std::optional<TitleSpot>> TitleLayout(const std::vector<std::string>& lines) {
  graphics::SetTextStyle(16, 1);
  const int heading = 3 * graphics::TextHeightT;
  graphics::SetTextStyle(12, 0);
  const long long pitch = graphics::TextHeightT;
  // The bottom of row `row` under the version line; a cell ends on the row above its bottom.
  const auto bottom = [&](std::size_t row) {
    return heading + static_cast<long long>(row + 2) * pitch;
  };
  const auto fits = [&](std::size_t rows) {
    return rows == 0 || bottom(rows - 1) <= graphics::MaxY() + 1;
  };
  std::vector<std::optional<TitleSpot>> spots(lines.size());
  const std::size_t first = 2;
  if (lines.size() <= first) return spots;
  const std::size_t count = lines.size() - first;
  const auto place = [&](std::size_t line, int x, std::size_t row) {
    spots[line] = TitleSpot{x, static_cast<int>(bottom(row))};
  };
  if (!fits(count)) {
    // The empty line that leaves the taller column shortest.
    std::size_t split = 0, rows = count;
    for (std::size_t k = first + 1; k + 1 < lines.size(); ++k) {
      const std::size_t taller = std::max(k - first, lines.size() - k - 1);
      if (IsEmpty(lines[k]) && taller < rows) split = k, rows = taller;
    }
    if (split != 0 && fits(rows)) {
      const auto widest = [&](std::size_t from, std::size_t to) {
        int width = 0;
        for (std::size_t i = from; i < to; ++i) {
          width = std::max(width, graphics::DrawCanvas->TextWidth(lines[i]));
        }
        return width;
      };
      const int right = widest(split + 1, lines.size());
      const int second = graphics::MaxX() + 1 - kTitleMargin - right;
      // Two blanks between the columns at least.
      if (second >= kTitleMargin + widest(first, split) + graphics::DrawCanvas->TextWidth("  ")) {
        for (std::size_t i = first; i < split; ++i) place(i, kTitleMargin, i - first);
        for (std::size_t i = split + 1; i < lines.size(); ++i) place(i, second, i - split - 1);
        return spots;
      }
    }
  }
  for (std::size_t row = 0; row < count && fits(row + 1); ++row) {
    place(first + row, kTitleMargin, row);
  }
  return spots;
}

double TitleScale(const std::vector<std::string>& lines, const std::string& versionText) {
  const double limit = graphics::FaceLimit;
  const auto whole = [&] {
    const int right = graphics::MaxX() + 1 - kTitleMargin;
    graphics::SetTextStyle(16, 1);
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
      if (graphics::DrawCanvas->TextWidth(lines[i]) > right - kTitleMargin) return false;
    }
    const std::vector<std::optional<TitleSpot>> spots = TitleLayout(lines);
    if (lines.size() >= 2 &&
        graphics::DrawCanvas->TextWidth(VersionLine(versionText)) > right - kTitleMargin) {
      return false;
    }
    int placeless = 0;  // the empty line where two columns part
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (!spots[i]) {
        if (!IsEmpty(lines[i]) || ++placeless > 1) return false;
      } else if (spots[i]->x + graphics::DrawCanvas->TextWidth(lines[i]) > right) {
        return false;
      }
    }
    return true;
  };
  double chosen = 1;
  const double steps[] = {graphics::SizeScale, 3, 2, 1.5};
  for (const double step : steps) {
    if (step <= 1 || (step != steps[0] && step >= graphics::SizeScale)) continue;
    graphics::FaceLimit = step;
    if (whole()) {
      chosen = step;
      break;
    }
  }
  graphics::FaceLimit = limit;
  const double scale = graphics::SizeScale;
  graphics::SizeScale = 1;
  graphics::SetTextStyle(12, 0);
  graphics::SizeScale = scale;
  return chosen;
}

void ShowTitlePage(const std::string& fileName, const std::string& versionText, int color) {
  TitleCells.clear();
  const graphics::FileHead head = graphics::ReadFileHead(fileName, kMaxTitleBytes);
  if (head.missing) return;
  const bool wholeFile = head.error == 0 && head.bytes.size() < kMaxTitleBytes;
  const std::vector<std::string> lines = TitleLines(head.bytes, wholeFile);
  // At the projector's scale as far as the window holds every line; the scale of the
  // animation stays what it was.
  struct PageScale {
    double scale = graphics::SizeScale, limit = graphics::FaceLimit;
    explicit PageScale(double page) { graphics::SizeScale = page, graphics::FaceLimit = page; }
    ~PageScale() { graphics::SizeScale = scale, graphics::FaceLimit = limit; }
  } pageScale(lines.empty() ? 1 : TitleScale(lines, versionText));
  // Each text drawn and the cell of one that shows anything kept; `centred`: x is the middle
  // of its width.
  const auto draw = [&](int x, int y, const std::string& text, bool centred) {
    graphics::OutTextXY(x, y, text, color);
    const int width = graphics::DrawCanvas->TextWidth(text);
    const int height = graphics::DrawCanvas->TextHeight(text);
    if (!IsEmpty(text)) TitleCells.push_back({centred ? x - width / 2 : x, y - height, width, height});
  };
  for (std::size_t i = 1; i <= lines.size() && i <= 2; ++i) {
    const std::string& s = lines[i - 1];
    if (i == 1) {
      graphics::SetTextStyle(16, 1);
      graphics::SetTextJustify(1, 0);
      draw(graphics::MaxX() / 2, 2 * graphics::TextHeightT, s, true);
    } else {
      draw(graphics::MaxX() / 2, 3 * graphics::TextHeightT, s, true);
      const int y = 3 * graphics::TextHeightT;
      graphics::SetTextStyle(12, 0);
      draw(graphics::MaxX() / 2, y + graphics::TextHeightT, VersionLine(versionText), true);
      graphics::SetTextJustify(0, 0);
    }
  }
  if (lines.size() > 2) {
    const std::vector<std::optional<TitleSpot>> spots = TitleLayout(lines);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (spots[i]) draw(spots[i]->x, spots[i]->y, lines[i], false);
    }
  }
  // Also after a one-line page: the scene's texts are drawn from the left edge.
  if (!lines.empty()) graphics::SetTextJustify(0, 0);
  // The page is only a greeting, shown again at every set-up: a read that fails is told
  // once, and the set-up after the message goes on with the lines that could be read.
  if (head.error != 0 && !TitleErrorReported) {
    TitleErrorReported = true;
    throw std::runtime_error(graphics::FillIn(
        graphics::Translate(graphics::TextLanguage,
                            "Die Titelseite \"%s\" kann nicht gelesen werden: %s."),
        {fileName, graphics::FileErrorReason(head.error, graphics::TextLanguage)}));
  }
}

}  // namespace plotting
