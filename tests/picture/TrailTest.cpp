// Venus's trail without a window: its segments as 8-connected lines clipped to the screen, a
// path that retraces itself adding nothing, and the runs of trail pixels near a shape, each
// checked pixel by pixel against a brute-force search.
#include "picture/Trail.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace animation {
namespace {

constexpr std::int64_t kFar = 2147483647;

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

Pixels SetPixels(const Trail& trail) {
  Pixels pixels;
  for (int y = 0; y < trail.height; ++y) {
    for (int x = 0; x < trail.width; ++x) {
      if (InTrail(trail, x, y)) pixels.insert({x, y});
    }
  }
  return pixels;
}

std::string Show(const Pixels& pixels) {
  std::string text;
  for (const auto& [x, y] : pixels) {
    if (text.size() > 200) return text + " ...";
    text += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  }
  return text;
}

struct SegmentCase {
  const char* name;
  TrailPoint from, to;
};

void PrintTo(const SegmentCase& c, std::ostream* out) { *out << c.name; }

class Segments : public testing::TestWithParam<SegmentCase> {};

// On a screen of 200 x 100, wide enough for rows of four words: one pixel per column of a
// flat line (per row of a steep one), both ends included, each pixel within half a pixel of
// the ideal line across its direction.
TEST_P(Segments, AreEightConnectedLinesWithBothEnds) {
  const SegmentCase& c = GetParam();
  Trail trail;
  ExtendTrail(trail, 200, 100, c.from);
  ExtendTrail(trail, 200, 100, c.to);
  const Pixels pixels = SetPixels(trail);
  const std::int64_t dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
  const bool flat = std::abs(dx) >= std::abs(dy);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)) + 1))
      << Show(pixels);
  EXPECT_TRUE(pixels.count({static_cast<int>(c.from.x), static_cast<int>(c.from.y)}));
  EXPECT_TRUE(pixels.count({static_cast<int>(c.to.x), static_cast<int>(c.to.y)}));
  std::set<int> along;  // the coordinate along the line's main direction
  for (const auto& [x, y] : pixels) {
    along.insert(flat ? x : y);
    if (dx == 0 && dy == 0) continue;
    const double off = flat ? y - (c.from.y + static_cast<double>(dy) * (x - c.from.x) / dx)
                            : x - (c.from.x + static_cast<double>(dx) * (y - c.from.y) / dy);
    EXPECT_LE(std::abs(off), 0.5) << "(" << x << ", " << y << ")";
  }
  EXPECT_EQ(along.size(), pixels.size()) << "one pixel per step along the line";
  EXPECT_EQ(TrailPixels(trail), pixels.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Segments,
    testing::Values(SegmentCase{"Point", {70, 40}, {70, 40}},
                    SegmentCase{"AcrossWords", {3, 50}, {196, 50}},
                    SegmentCase{"Upwards", {130, 99}, {130, 0}},
                    SegmentCase{"Diagonal", {10, 10}, {89, 89}},
                    SegmentCase{"FlatBackwards", {150, 20}, {40, 61}},
                    SegmentCase{"SteepBackwards", {64, 95}, {51, 2}},
                    SegmentCase{"ToTheLastPixel", {0, 0}, {199, 99}}),
    NameFromName());

TEST(Trail, IsClippedToTheScreenWhateverHowFarAnEndLies) {
  Trail trail;
  ExtendTrail(trail, 200, 100, {10, 10});
  ExtendTrail(trail, 200, 100, {kFar, kFar});  // a Venus at the far-away sentinel
  Pixels diagonal;
  for (int k = 10; k < 100; ++k) diagonal.insert({k, k});
  EXPECT_EQ(SetPixels(trail), diagonal);
  EXPECT_EQ(trail.last.x, kFar);

  Trail outside;
  ExtendTrail(outside, 200, 100, {-50, -50});
  ExtendTrail(outside, 200, 100, {-10, 300});
  EXPECT_EQ(TrailPixels(outside), 0u) << "a path beside the screen adds nothing";
  ExtendTrail(outside, 200, 100, {390, 300});  // along row 300, below the screen
  ExtendTrail(outside, 200, 100, {390, 50});   // along column 390, right of it
  EXPECT_EQ(TrailPixels(outside), 0u);
  ExtendTrail(outside, 200, 100, {-10, 50});  // across the whole screen along row 50
  Pixels row;
  for (int x = 0; x < 200; ++x) row.insert({x, 50});
  EXPECT_EQ(SetPixels(outside), row);
}

TEST(Trail, APathThatRetracesItselfAddsNothing) {
  Trail trail;
  const auto circle = [&](int turns, double phase) {
    for (int i = 0; i <= 360 * turns; ++i) {
      const double a = (i + phase) * M_PI / 180;
      ExtendTrail(trail, 640, 480, {std::lround(320 + 200 * std::cos(a)),
                                    std::lround(240 - 200 * std::sin(a))});
    }
  };
  circle(1, 0);
  const size_t pixels = TrailPixels(trail), bytes = TrailBytes(trail);
  EXPECT_GT(pixels, 1100u);
  EXPECT_LE(bytes, sizeof(Trail) + 10 * 8 * 480u) << "640 pixels are ten words a row";
  circle(50, 0);
  EXPECT_EQ(TrailPixels(trail), pixels);
  EXPECT_EQ(TrailBytes(trail), bytes);
  // The same path through other points rounds a little differently, but once only, and the
  // trail stays a thin ring.
  circle(1, 0.5);
  const size_t twice = TrailPixels(trail);
  EXPECT_LT(twice, 2 * pixels);
  circle(50, 0.5);
  EXPECT_EQ(TrailPixels(trail), twice);
  EXPECT_EQ(TrailBytes(trail), bytes);
  for (const auto& [x, y] : SetPixels(trail)) EXPECT_NEAR(std::hypot(x - 320, y - 240), 200, 1);
}

TEST(Trail, BeginsAgainOnAScreenOfAnotherSizeAndClearingReleasesIt) {
  Trail trail;
  ExtendTrail(trail, 100, 100, {5, 5});
  ExtendTrail(trail, 100, 100, {90, 5});
  ExtendTrail(trail, 300, 50, {20, 20});
  EXPECT_EQ(SetPixels(trail), (Pixels{{20, 20}}));
  EXPECT_EQ(trail.width, 300);
  ClearTrail(trail);
  EXPECT_EQ(TrailPixels(trail), 0u);
  EXPECT_EQ(TrailBytes(trail), sizeof(Trail));
  EXPECT_FALSE(trail.started);
  int runs = 0;
  ForEachTrailRun(trail, [&](int, int, int) { ++runs; });
  EXPECT_EQ(runs, 0);
}

// A trail of many random segments on a screen of 300 x 200: the same every run.
Trail RandomTrail() {
  Trail trail;
  std::uint32_t seed = 12345;
  const auto next = [&](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % static_cast<std::uint32_t>(range + 40)) - 20;
  };
  for (int i = 0; i < 150; ++i) ExtendTrail(trail, 300, 200, {next(300), next(200)});
  return trail;
}

struct Span {
  int y, x0, x1;
};

std::vector<Span> Runs(const Trail& trail, const std::vector<TrailPoint>& corners) {
  std::vector<Span> runs;
  const TrailRun collect = [&](int y, int x0, int x1) { runs.push_back({y, x0, x1}); };
  if (corners.empty()) ForEachTrailRun(trail, collect);
  else ForEachTrailRun(trail, corners.data(), static_cast<int>(corners.size()), collect);
  return runs;
}

// The pixels of the runs; fails when a pixel comes twice or a run is empty.
Pixels RunPixels(const std::vector<Span>& runs) {
  Pixels pixels;
  for (const Span& r : runs) {
    EXPECT_LE(r.x0, r.x1);
    for (int x = r.x0; x <= r.x1; ++x)
      EXPECT_TRUE(pixels.insert({x, r.y}).second) << x << "," << r.y;
  }
  return pixels;
}

TEST(Trail, EveryRunOfTheWholeTrailIsItsPixelsAndRunsAreMaximal) {
  const Trail trail = RandomTrail();
  const std::vector<Span> runs = Runs(trail, {});
  EXPECT_EQ(RunPixels(runs), SetPixels(trail));
  for (const Span& r : runs) {
    EXPECT_FALSE(InTrail(trail, r.x0 - 1, r.y)) << "a run begins where the trail does";
    EXPECT_FALSE(InTrail(trail, r.x1 + 1, r.y)) << "and ends where it does";
  }
}

// The oracle: whether the square of half-width `reach` around pixel p meets the closed
// convex polygon (or segment, or point).
bool Meets(std::pair<int, int> p, double reach, const std::vector<TrailPoint>& corners) {
  const double x0 = p.first - reach, x1 = p.first + reach;
  const double y0 = p.second - reach, y1 = p.second + reach;
  const auto inSquare = [&](double x, double y) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
  };
  const size_t n = corners.size();
  const auto corner = [&](size_t i) {
    return std::pair<double, double>{static_cast<double>(corners[i % n].x),
                                     static_cast<double>(corners[i % n].y)};
  };
  for (size_t i = 0; i < n; ++i) {
    if (inSquare(corner(i).first, corner(i).second)) return true;
  }
  // A square's corner inside the polygon: on the same side of every edge.
  if (n >= 3) {
    for (const auto& [sx, sy] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
      int positive = 0, negative = 0;
      for (size_t i = 0; i < n; ++i) {
        const auto [ax, ay] = corner(i);
        const auto [bx, by] = corner(i + 1);
        const double cross = (bx - ax) * (sy - ay) - (by - ay) * (sx - ax);
        positive += cross > 0;
        negative += cross < 0;
      }
      if (positive == 0 || negative == 0) return true;
    }
  }
  // An edge that crosses the square: clip it to the square.
  for (size_t i = 0; i < n; ++i) {
    const auto [ax, ay] = corner(i);
    const auto [bx, by] = corner(i + 1);
    double t0 = 0, t1 = 1;
    bool inside = true;
    const auto clip = [&](double p, double q) {
      if (p == 0) {
        inside = inside && q >= 0;
      } else if (p < 0) {
        t0 = std::max(t0, q / p);
      } else {
        t1 = std::min(t1, q / p);
      }
    };
    clip(-(bx - ax), ax - x0);
    clip(bx - ax, x1 - ax);
    clip(-(by - ay), ay - y0);
    clip(by - ay, y1 - ay);
    if (inside && t0 <= t1) return true;
  }
  return false;
}

struct ShapeCase {
  const char* name;
  std::vector<TrailPoint> corners;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class NearShape : public testing::TestWithParam<ShapeCase> {};

// Every trail pixel within one pixel of the shape comes in a run, and no pixel further than
// two pixels away.
TEST_P(NearShape, RunsHoldEveryTrailPixelWithinOnePixel) {
  const Trail trail = RandomTrail();
  const ShapeCase& c = GetParam();
  const Pixels reported = RunPixels(Runs(trail, c.corners));
  int near = 0;
  for (const auto& pixel : SetPixels(trail)) {
    const bool within1 = Meets(pixel, 1, c.corners);
    near += within1;
    if (within1) {
      EXPECT_TRUE(reported.count(pixel)) << pixel.first << "," << pixel.second;
    }
  }
  for (const auto& pixel : reported) {
    EXPECT_TRUE(InTrail(trail, pixel.first, pixel.second));
    EXPECT_TRUE(Meets(pixel, 2, c.corners)) << pixel.first << "," << pixel.second << " is far";
  }
  EXPECT_GT(near, 0) << "the shape meets no trail pixel: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NearShape,
    testing::Values(
        ShapeCase{"Disc", {{95, 95}, {105, 95}, {105, 105}, {95, 105}}},
        ShapeCase{"LargeDisc", {{125, 75}, {175, 75}, {175, 125}, {125, 125}}},
        ShapeCase{"DiscOverTheEdge", {{-10, 180}, {10, 180}, {10, 200}, {-10, 200}}},
        ShapeCase{"FlatLine", {{0, 103}, {299, 97}}},
        ShapeCase{"SteepLine", {{151, 0}, {149, 199}}},
        ShapeCase{"LineToFarAway", {{150, 100}, {3 * kFar - 800, 3 * kFar - 560}}},
        ShapeCase{"Triangle", {{150, 100}, {290, 10}, {280, 60}}},
        ShapeCase{"TriangleToFarAway",
                  {{150, 100}, {3 * kFar - 800, 3 * kFar - 560}, {3 * kFar - 800, 3 * kFar - 640}}},
        ShapeCase{"Point", {{60, 60}}}),
    NameFromName());

}  // namespace
}  // namespace animation
