#include "picture/Layout.h"

#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace animation {
namespace {

// The distance from (x, y) to the nearest pixel of r, 0 inside it; INT_MAX for an empty r.
long long DistanceSquared(long long x, long long y, const graphics::PixelRect& r) {
  if (r.Empty()) return LLONG_MAX;
  const long long dx = std::max({0LL, r.left - x, x - (r.left + r.width - 1)});
  const long long dy = std::max({0LL, r.top - y, y - (r.top + r.height - 1)});
  return dx * dx + dy * dy;
}

// The largest reach a circle about (x, y) may take: kLayoutMargin from the edges and from
// every block, at most `limit`.
int ReachAt(const LayoutNeeds& n, int x, int y, int limit) {
  long long reach = std::min({limit, x - kLayoutMargin, n.width - 1 - kLayoutMargin - x,
                              y - kLayoutMargin, n.height - 1 - kLayoutMargin - y});
  for (const graphics::PixelRect* block : {&n.rows, &n.view, &n.help}) {
    const long long d2 = DistanceSquared(x, y, *block);
    if (d2 == LLONG_MAX) continue;
    // Whole pixels only: the circle's pixels lie within reach of the centre.
    const long long d = static_cast<long long>(std::floor(std::sqrt(static_cast<double>(d2))));
    reach = std::min(reach, d - kLayoutMargin - 1);
  }
  return static_cast<int>(std::max(0LL, reach));
}

// Words of `text`: each with the blank before it, the first without.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t blank = text.find(' ', from + 1);
    if (blank == std::string::npos) blank = text.size();
    words.push_back(text.substr(from, blank - from));
    from = blank;
  }
  return words;
}

// Pieces filled into rows no wider than `width`, greedily; each row's pieces joined.
std::vector<std::string> Fill(const std::vector<std::string>& pieces, int width,
                              const std::function<int(const std::string&)>& textWidth) {
  std::vector<std::string> rows;
  for (const std::string& piece : pieces) {
    if (!rows.empty() && textWidth(rows.back() + piece) <= width) {
      rows.back() += piece;
    } else {
      // A new row does not begin with a blank.
      rows.push_back(rows.empty() ? piece : piece.substr(piece.find_first_not_of(' ')));
    }
  }
  return rows;
}

}  // namespace

SceneCircle FitScene(const LayoutNeeds& n) {
  if (ReachAt(n, n.sunX, n.sunY, n.reach) == n.reach) return {n.sunX, n.sunY, n.reach};
  // The centre on a grid of a few pixels: the reach changes by at most that much between
  // its points. The largest reach wins, then the centre nearest to the plain one.
  constexpr int kStep = 4;
  SceneCircle best{n.sunX, n.sunY, ReachAt(n, n.sunX, n.sunY, n.reach)};
  long long bestDistance = 0;
  for (int y = kLayoutMargin; y < n.height - kLayoutMargin; y += kStep) {
    for (int x = kLayoutMargin; x < n.width - kLayoutMargin; x += kStep) {
      const int reach = ReachAt(n, x, y, n.reach);
      const long long distance = 1LL * (x - n.sunX) * (x - n.sunX) + 1LL * (y - n.sunY) * (y - n.sunY);
      if (reach > best.reach || (reach == best.reach && distance < bestDistance)) {
        best = {x, y, reach};
        bestDistance = distance;
      }
    }
  }
  return best;
}

std::vector<std::string> BreakRow(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& textWidth) {
  if (textWidth(text) <= width) return {text};
  // The parts between the separators, each but the last ending with the separator.
  const std::string separator = " \xB7";
  std::vector<std::string> parts;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t at = text.find(separator + " ", from);
    const std::size_t end = at == std::string::npos ? text.size() : at + separator.size();
    parts.push_back(text.substr(from, end - from));
    from = end;
  }
  std::vector<std::string> rows;
  for (const std::string& row : Fill(parts, width, textWidth)) {
    if (textWidth(row) <= width) {
      rows.push_back(row);
    } else {
      // The separator stays with the word before it: a row never begins with it.
      std::vector<std::string> words = Words(row);
      if (words.size() > 1 && words.back() == separator) {
        words[words.size() - 2] += separator;
        words.pop_back();
      }
      for (const std::string& r : Fill(words, width, textWidth)) rows.push_back(r);
    }
  }
  return rows;
}

LayoutNeeds CurrentNeeds() {
  LayoutNeeds n;
  n.width = graphics::MaxX() + 1;
  n.height = graphics::MaxY() + 1;
  n.rows = RowsBlock(ModelTime);
  if (ShowVenusView) n.view = ViewBlock();
  if (const std::vector<HelpRow> help = HelpLayout(); !help.empty()) {
    const int top = help.front().y - graphics::TextHeightT;
    int right = 0;
    for (const HelpRow& row : help) {
      right = std::max(right, row.x + graphics::DrawCanvas->TextWidth(row.text));
    }
    n.help = {0, top, right, help.back().y - top};
  }
  return n;
}

bool BlocksFit(const LayoutNeeds& n) {
  const graphics::PixelRect* blocks[] = {&n.rows, &n.view, &n.help};
  for (const graphics::PixelRect* b : blocks) {
    if (b->Empty()) continue;
    if (b->top < 0 || b->left + b->width > n.width - kLayoutMargin ||
        b->top + b->height > n.height - kLayoutMargin) {
      return false;
    }
    for (const graphics::PixelRect* o : blocks) {
      if (o != b && !o->Empty() && !graphics::Intersect(*b, *o).Empty()) return false;
    }
  }
  return true;
}

int LabelBottom() {
  const int plain = 2 * graphics::TextWidthT;
  if (PlainFrame()) return plain;
  return std::max(plain, kLayoutMargin + graphics::DrawCanvas->TextHeight(FrameLabel()));
}

bool PlainFrame() {
  return graphics::SizeScale == 1 && !Dark && !ShowInfo && !ShowVenusView && !HideLegend;
}

}  // namespace animation
