/*
 * Keeps a bitmap of the screen pixels that a growing line has covered, and hands back its set bits
 * as horizontal runs, either all of them or those near a convex polygon. ExtendTrail draws each
 * new segment into the bits and widens the bounds top, bottom, left and right in the same step.
 * The run functions look only inside these bounds, so a bit set without widening them would not be
 * found. A new screen size discards everything, because the row length of the bitmap depends on
 * the width.
 */
#include "picture/Trail.h"

#include "picture/EdgeColumns.h"
#include "picture/LinePixels.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace animation {
namespace {

// Has to equal the width of the words in Trail::bits, since every index and mask here is built
// from it.
constexpr int kWordBits = 64;

// Checks no bounds: the caller passes a pixel on the screen. Pixel x = 70 is bit 6 of word 1 of
// its row.
void SetBit(Trail& trail, int x, int y) {
  trail.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(trail.wordsPerRow) +
             static_cast<std::size_t>(x / kWordBits)] |= std::uint64_t{1} << (x % kWordBits);
}

// The runs of set bits among pixels x0 to x1 of row y, which lie on the screen.
void RunsInRow(const Trail& trail, int y, int x0, int x1, const TrailRun& run) {
  const std::uint64_t* row =
      trail.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(trail.wordsPerRow);
  int start = -1;  // first pixel of a run that may go on into the next word
  for (int w = x0 / kWordBits; w <= x1 / kWordBits; ++w) {
    const int base = w * kWordBits;
    std::uint64_t word = row[w];
    // Clears the bits left of x0: for x0 = 70 in the word with base 64 the shift is 6, so bits 0
    // to 5 go.
    if (x0 > base) word &= ~std::uint64_t{0} << (x0 - base);
    // Clears the bits right of x1: for x1 = 100 and base 64 the shift is 63 - 36 = 27, which keeps
    // bits 0 to 36. The condition keeps the shift between 1 and 63.
    if (x1 - base < kWordBits - 1) word &= ~std::uint64_t{0} >> (kWordBits - 1 - (x1 - base));
    int bit = 0;
    while (bit < kWordBits) {
      if (start < 0) {
        const std::uint64_t rest = word >> bit;
        if (rest == 0) break;
        bit += std::countr_zero(rest);
        start = base + bit;
      }
      // For a run carried over from the word before, bit is 0 here: if bit 0 is clear the count is
      // 0 and the run ends at base - 1. A run that reaches bit 63 stays open for the next word.
      bit += std::countr_one(word >> bit);
      if (bit < kWordBits) {
        run(y, start, base + bit - 1);
        start = -1;
      }
    }
  }
  if (start >= 0) run(y, start, x1);  // bits beyond x1 were masked off
}

// The convex hull of the squares of half-width `reach` about the corners: the polygon grown
// by `reach` pixels in both directions. Corners in order around it.
std::vector<TrailPoint> WidenedPolygon(const TrailPoint* corners, int count, int reach) {
  std::vector<TrailPoint> points;
  for (int i = 0; i < count; ++i) {
    for (const int dx : {-reach, reach}) {
      for (const int dy : {-reach, reach}) {
        points.push_back({corners[i].x + dx, corners[i].y + dy});
      }
    }
  }
  // The chain below needs the points from left to right, and by y where x is equal.
  std::sort(points.begin(), points.end(), [](const TrailPoint& a, const TrailPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  // Monotone chain; the products of far-away corners (about 2^33) need more than 64 bits.
  const auto turn = [](const TrailPoint& o, const TrailPoint& a, const TrailPoint& b) {
    return static_cast<__int128>(a.x - o.x) * (b.y - o.y) -
           static_cast<__int128>(a.y - o.y) * (b.x - o.x);
  };
  // Room for the lower and the upper chain together, before the unused end is cut off.
  std::vector<TrailPoint> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Goes back from the last point but one, as the last is already on the hull. The bound `lower`
  // keeps this pass from removing points of the lower chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the point it began with, so the last entry is a duplicate.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

void ClearTrail(Trail& trail) { trail = Trail{}; }

void ExtendTrail(Trail& trail, int width, int height, TrailPoint to) {
  if (width <= 0 || height <= 0) return;
  if (trail.width != width || trail.height != height) {
    ClearTrail(trail);
    trail.width = width;
    trail.height = height;
    // Rounded up to whole words: a width of 1366 gives 1429 / 64 = 22.
    trail.wordsPerRow = (width + kWordBits - 1) / kWordBits;
    trail.bits.assign(
        static_cast<std::size_t>(trail.wordsPerRow) * static_cast<std::size_t>(height), 0);
  }
  // The first point is joined to itself, which makes a line of one pixel.
  const TrailPoint from = trail.started ? trail.last : to;
  trail.started = true;
  trail.last = to;

  graphics::ForEachLinePixel(
      static_cast<double>(from.x), static_cast<double>(from.y), static_cast<double>(to.x),
      static_cast<double>(to.y), width, height, [&trail](int x, int y) {
        // The first pixel replaces the bounds outright; taking the minimum with their initial 0
        // would stretch them to the screen's corner.
        if (trail.bottom < trail.top) {
          trail.top = trail.bottom = y;
          trail.left = trail.right = x;
        }
        trail.top = std::min(trail.top, y);
        trail.bottom = std::max(trail.bottom, y);
        trail.left = std::min(trail.left, x);
        trail.right = std::max(trail.right, x);
        SetBit(trail, x, y);
      });
}

bool InTrail(const Trail& trail, int x, int y) {
  if (x < 0 || y < 0 || x >= trail.width || y >= trail.height) return false;
  const std::uint64_t word =
      trail.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(trail.wordsPerRow) +
                 static_cast<std::size_t>(x / kWordBits)];
  return (word >> (x % kWordBits)) & 1;
}

std::size_t TrailPixels(const Trail& trail) {
  std::size_t count = 0;
  for (const std::uint64_t word : trail.bits) {
    count += static_cast<std::size_t>(std::popcount(word));
  }
  return count;
}

std::size_t TrailBytes(const Trail& trail) {
  return sizeof trail + trail.bits.capacity() * sizeof(std::uint64_t);
}

void ForEachTrailRun(const Trail& trail, const TrailPoint* corners, int count,
                     const TrailRun& run, int reach) {
  if (trail.bottom < trail.top || count < 1) return;
  std::vector<TrailPoint> widened;
  if (reach > 0) {
    widened = WidenedPolygon(corners, count, reach);
    // The corners now point into `widened`, which is declared outside this block so that it
    // outlives the loop over the rows.
    corners = widened.data();
    count = static_cast<int>(widened.size());
  }
  double minY = static_cast<double>(corners[0].y), maxY = minY;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, static_cast<double>(corners[i].y));
    maxY = std::max(maxY, static_cast<double>(corners[i].y));
  }
  const int first =
      static_cast<int>(std::max(std::floor(minY) - 1, static_cast<double>(trail.top)));
  const int last =
      static_cast<int>(std::min(std::ceil(maxY) + 1, static_cast<double>(trail.bottom)));
  for (int y = first; y <= last; ++y) {
    // The columns that the edges reach in the rows y - 1 to y + 1: for a convex polygon
    // everything between them is inside.
    const graphics::ColumnRange columns = graphics::EdgeColumns(corners, count, y - 1.0, y + 1.0);
    if (columns.Empty()) continue;
    const double lo = columns.left, hi = columns.right;
    // Clipping to the trail's own columns also keeps x0 and x1 on the screen, as RunsInRow
    // requires.
    const int x0 = static_cast<int>(std::max(std::floor(lo) - 1, static_cast<double>(trail.left)));
    const int x1 = static_cast<int>(std::min(std::ceil(hi) + 1, static_cast<double>(trail.right)));
    if (x0 <= x1) RunsInRow(trail, y, x0, x1, run);
  }
}

void ForEachTrailRun(const Trail& trail, const TrailRun& run) {
  for (int y = trail.top; y <= trail.bottom; ++y) RunsInRow(trail, y, trail.left, trail.right, run);
}

}  // namespace animation
