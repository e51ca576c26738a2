// Venus's trail: the pixels of the screen that her path has covered since the trail began,
// one bit per pixel, so its memory is bounded by the screen whatever the time it runs and a
// path that retraces itself adds nothing. Also the runs of trail pixels within reach of a
// shape, where the trail is drawn again after the shape painted over it. Pixels.
// Pure code: no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace animation {

// 64-bit: a position at the far-away sentinel, or a shadow corner three times beyond it.
struct TrailPoint {
  std::int64_t x;
  std::int64_t y;
};

struct Trail {
  int width = 0, height = 0;  // the screen the bits cover; 0 before the first point
  int wordsPerRow = 0;
  std::vector<std::uint64_t> bits;  // row by row; pixel x is bit x % 64 of word x / 64
  bool started = false;             // `last` holds a point
  TrailPoint last{};                // Venus's pixel when the trail last grew
  // The rows and columns that hold set bits, to skip the rest: empty while bottom < top.
  int top = 0, bottom = -1, left = 0, right = -1;
};

inline Trail VenusTrail;

// Pixels x0 to x1 (both included) of row y.
using TrailRun = std::function<void(int y, int x0, int x1)>;

// Empty, its memory released.
void ClearTrail(Trail& trail);
// Adds the path from the trail's last point to `to`, a straight line clipped to a screen of
// width x height pixels (the first point of a trail alone). A trail begun on a screen of
// another size begins again.
void ExtendTrail(Trail& trail, int width, int height, TrailPoint to);
bool InTrail(const Trail& trail, int x, int y);
std::size_t TrailPixels(const Trail& trail);
std::size_t TrailBytes(const Trail& trail);  // the memory the trail holds

// The runs of trail pixels that lie within 1 + `reach` pixels, in both directions, of the
// convex polygon of `count` corners (2: a line; 4 corners of a box: an ellipse inscribed in
// it); each pixel once. Within one pixel is where a shape drawn without antialiasing can have
// painted; lines `w` pixels wide, and a trail drawn so, reach w - 1 pixels further.
void ForEachTrailRun(const Trail& trail, const TrailPoint* corners, int count,
                     const TrailRun& run, int reach = 0);
// Every run of the trail.
void ForEachTrailRun(const Trail& trail, const TrailRun& run);

}  // namespace animation
