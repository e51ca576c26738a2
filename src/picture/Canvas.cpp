#include "picture/Canvas.h"

#include "picture/EdgeColumns.h"
#include "picture/LinePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace graphics {
namespace {

using Wide = __int128;  // exact products of squared pixel distances

// The largest u >= 0 with u * u <= n.
std::int64_t SquareRootFloor(Wide n) {
  if (n <= 0) return 0;
  auto u = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (Wide{u} * u > n) --u;
  while (Wide{u + 1} * (u + 1) <= n) ++u;
  return u;
}

std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }
std::int64_t CeilHalf(std::int64_t v) { return -FloorHalf(-v); }

// The pixels of one row of an ellipse's set: from `left` to `right`, none while left > right.
struct RowSpan {
  std::int64_t left = 1, right = 0;
};

// The ellipse inscribed in the pixels of the box (x1, y1) to (x2, y2), x1 <= x2 and y1 <= y2,
// edges included: pixel (x, y) belongs to it when its centre (x + 1/2, y + 1/2) lies in the
// ellipse that touches the outer edges of the box's border pixels. In doubled coordinates
// everything is integral: with u = 2x - (x1 + x2), v = 2y - (y1 + y2) and the box's sides
// W = x2 - x1 + 1, H = y2 - y1 + 1 in pixels, the test is u^2 H^2 + v^2 W^2 <= W^2 H^2,
// exact in 128 bits for boxes below 2^30 pixels. A box of one pixel is that pixel, a box one
// pixel wide a line.
class EllipseRows {
 public:
  EllipseRows(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
      : y1_(y1), y2_(y2), sx_(x1 + x2), sy_(y1 + y2), w_(x2 - x1 + 1), h_(y2 - y1 + 1) {}

  RowSpan At(std::int64_t y) const {
    if (y < y1_ || y > y2_) return {};
    const std::int64_t v = 2 * y - sy_;
    const std::int64_t u =
        SquareRootFloor(Wide{w_} * w_ * (Wide{h_} * h_ - Wide{v} * v) / (Wide{h_} * h_));
    return {CeilHalf(sx_ - u), FloorHalf(sx_ + u)};
  }

 private:
  std::int64_t y1_, y2_, sx_, sy_, w_, h_;
};

// Boxes beyond this size are not drawn: no ellipse of the program comes near it, and the
// arithmetic above needs it.
constexpr std::int64_t kMaxEllipseSide = std::int64_t{1} << 30;

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.left + a.width, b.left + b.width);
  const int bottom = std::min(a.top + a.height, b.top + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

int ScaledPixels(int pixels, double scale) {
  return static_cast<int>(std::floor(pixels * scale + 0.5));
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              ToPixel(0xFFFFFF)) {
  SetFont(10, false);
}

void Canvas::SetFont(int points, bool bold, double scale) {
  // The face of the size asked for, else the nearest one the tables hold.
  const int pixels = std::max(1, ScaledPixels(PointsToPixels(points), scale));
  const GlyphFace* face = nullptr;
  for (int distance = 0; face == nullptr && distance < 256; ++distance) {
    face = FindGlyphFace(pixels - distance, bold);
    if (face == nullptr) face = FindGlyphFace(pixels + distance, bold);
  }
  if (face == nullptr) throw std::logic_error("no glyph face near " + std::to_string(pixels));
  fontPoints_ = points;
  fontBold_ = bold;
  fontScale_ = scale;
  face_ = face;
}

void Canvas::Changed(const PixelRect& area) {
  const PixelRect visible = Intersect(area, Bounds());
  if (!visible.Empty() && OnChange) OnChange(visible);
}

void Canvas::Span(int y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
  if (y < 0 || y >= height_) return;
  x0 = std::max<std::int64_t>(x0, 0);
  x1 = std::min<std::int64_t>(x1, width_ - 1);
  if (x0 > x1) return;
  std::uint32_t* row = RowOf(y);
  std::fill(row + x0, row + x1 + 1, pixel);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  const int left = std::max(x1, 0), top = std::max(y1, 0);
  const int right = std::min(x2, width_), bottom = std::min(y2, height_);  // excluded
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) Span(y, left, right - 1, ToPixel(BrushColor));
  Changed({left, top, right - left, bottom - top});
}

void Canvas::Polyline(CanvasPoint from, CanvasPoint to) {
  if (!PenSolid) return;
  const std::uint32_t pixel = ToPixel(PenColor);
  const CanvasPoint ends[] = {from, to};
  if (PenWidth <= 1) {
    ForEachLinePixel(from.x, from.y, to.x, to.y, width_, height_,
                     [&](int x, int y) { RowOf(y)[x] = pixel; });
    ChangedAround(ends, 2);
    return;
  }
  // The path on a raster that reaches as far beyond the canvas as a square does, so that the
  // squares of pixels just outside still paint their part inside: path pixel (x, y) is the
  // raster's (x + after, y + after), its square reaches `before` pixels left and up of it.
  const int before = (PenWidth - 1) / 2, after = PenWidth - 1 - before;
  ForEachLinePixel(static_cast<double>(from.x) + after, static_cast<double>(from.y) + after,
                   static_cast<double>(to.x) + after, static_cast<double>(to.y) + after,
                   width_ + PenWidth - 1, height_ + PenWidth - 1, [&](int rx, int ry) {
                     const int x = rx - after - before, y = ry - after - before;
                     const int last = std::min(y + PenWidth, height_) - 1;
                     for (int row = std::max(y, 0); row <= last; ++row) {
                       Span(row, x, x + PenWidth - 1, pixel);
                     }
                   });
  ChangedAround(ends, 2, PenWidth);
}

void Canvas::ChangedAround(const CanvasPoint* points, int count, int reach) {
  // In each of a few bands of rows: from the leftmost to the rightmost point that an edge
  // reaches within the band (`reach` pixels around included). That covers the edges and, for a
  // polygon, everything between them, and it is a small part of the bounding box of a long
  // slanting line or thin triangle. Few bands: the window unites every area reported.
  constexpr int kMaxBands = 8;
  constexpr int kMinBandRows = 32;
  double minY = points[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minY = std::min<double>(minY, points[i].y);
    maxY = std::max<double>(maxY, points[i].y);
  }
  const int top = static_cast<int>(std::max(minY - reach, 0.0));
  const int bottom = static_cast<int>(std::min(maxY + reach, height_ - 1.0));
  if (top > bottom) return;
  const int rows = bottom - top + 1;
  const int bands = std::clamp(rows / kMinBandRows, 1, kMaxBands);
  const int bandRows = (rows + bands - 1) / bands;
  for (int y0 = top; y0 <= bottom; y0 += bandRows) {
    const int y1 = std::min(y0 + bandRows - 1, bottom);
    const ColumnRange columns = EdgeColumns(points, count, static_cast<double>(y0 - reach),
                                            static_cast<double>(y1 + reach));
    if (columns.Empty()) continue;
    const double left = std::max(columns.left, -1.0 - reach);
    const double right = std::min(columns.right, static_cast<double>(width_ + reach));
    const int x0 = static_cast<int>(std::floor(left)) - reach;
    const int x1 = static_cast<int>(std::ceil(right)) + reach;
    Changed({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
  }
}

void Canvas::Polygon(const CanvasPoint* points, int count) {
  if (count < 1) return;
  if (BrushSolid) {
    // Pixel (x, y) is the point (x, y), as for the lines: inside by the even-odd rule, a
    // point on a left or top edge inside and on a right or bottom edge outside (half-open
    // spans), so that a polygon from x = a to x = b fills b - a columns. The fill then never
    // reaches beyond the one-pixel lines along its edges in any row or column.
    double minY = points[0].y, maxY = minY;
    for (int i = 1; i < count; ++i) {
      minY = std::min<double>(minY, points[i].y);
      maxY = std::max<double>(maxY, points[i].y);
    }
    const int first = static_cast<int>(std::max(std::floor(minY), 0.0));
    const int last = static_cast<int>(std::min(std::ceil(maxY), height_ - 1.0));
    const std::uint32_t pixel = ToPixel(BrushColor);
    std::vector<double> crossings;
    for (int y = first; y <= last; ++y) {
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const CanvasPoint p = points[i], q = points[(i + 1) % count];
        if (p.y == q.y) continue;
        const double low = std::min(p.y, q.y), high = std::max(p.y, q.y);
        if (y < low || y >= high) continue;
        crossings.push_back(p.x + (y - p.y) * (static_cast<double>(q.x) - p.x) /
                                      (static_cast<double>(q.y) - p.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const double from = std::ceil(crossings[i]), to = std::ceil(crossings[i + 1]) - 1;
        if (to < 0 || from >= width_) continue;
        Span(y, static_cast<std::int64_t>(std::max(from, -1.0)),
             static_cast<std::int64_t>(std::min(to, static_cast<double>(width_))), pixel);
      }
    }
  }
  if (PenSolid) {
    const std::uint32_t pixel = ToPixel(PenColor);
    for (int i = 0; i < count; ++i) {
      const CanvasPoint p = points[i], q = points[(i + 1) % count];
      ForEachLinePixel(p.x, p.y, q.x, q.y, width_, height_,
                       [&](int x, int y) { RowOf(y)[x] = pixel; });
    }
  }
  ChangedAround(points, count);
}

void Canvas::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 >= width_ || y1 >= height_) return;
  if (x2 - x1 > kMaxEllipseSide || y2 - y1 > kMaxEllipseSide) return;
  if (!PenSolid && !BrushSolid) return;
  const EllipseRows rows(x1, y1, x2, y2);
  const std::uint32_t edge = ToPixel(PenSolid ? PenColor : BrushColor);
  const std::uint32_t inside = ToPixel(BrushColor);
  const std::int64_t first = std::max<std::int64_t>(y1, 0);
  const std::int64_t last = std::min<std::int64_t>(y2, height_ - 1);
  RowSpan above = rows.At(first - 1), here = rows.At(first);
  for (std::int64_t y = first; y <= last; ++y) {
    const RowSpan below = rows.At(y + 1);
    const int row = static_cast<int>(y);
    // A pixel with a 4-neighbour outside the set is on the outline.
    const std::int64_t innerLeft = std::max({here.left + 1, above.left, below.left});
    const std::int64_t innerRight = std::min({here.right - 1, above.right, below.right});
    if (innerLeft > innerRight) {
      Span(row, here.left, here.right, edge);
    } else {
      Span(row, here.left, innerLeft - 1, edge);
      Span(row, innerRight + 1, here.right, edge);
      Span(row, innerLeft, innerRight, BrushSolid ? inside : edge);
    }
    above = here;
    here = below;
  }
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -1, std::int64_t{1} << 30));
  };
  Changed({clamp(x1), clamp(y1), clamp(x2) - clamp(x1) + 1, clamp(y2) - clamp(y1) + 1});
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  const GlyphFace& face = *face_;
  const PixelRect cell{x, y, TextWidth(text), face.height};
  const PixelRect visible = Intersect(cell, Bounds());
  if (visible.Empty()) return;
  if (BrushSolid) {
    for (int row = visible.top; row < visible.top + visible.height; ++row) {
      Span(row, visible.left, visible.left + visible.width - 1, ToPixel(BrushColor));
    }
  }
  const std::uint32_t ink = ToPixel(FontColor);
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<unsigned char>(text[i]);
    if (code < 0x20) code = '?';
    const int left = x + static_cast<int>(i) * face.advance;
    if (left + face.advance <= 0) continue;
    if (left >= width_) break;
    for (int r = 0; r < face.height; ++r) {
      const int py = y + r;
      if (py < 0 || py >= height_) continue;
      const std::uint8_t* bits = GlyphRow(face, code, r);
      std::uint32_t* row = RowOf(py);
      for (int c = 0; c < face.advance; ++c) {
        if (!(bits[c / 8] & (0x80 >> (c % 8)))) continue;
        const int px = left + c;
        if (px >= 0 && px < width_) row[px] = ink;
      }
    }
  }
  Changed(visible);
}

int Canvas::TextWidth(const std::string& text) const {
  return static_cast<int>(text.size()) * face_->advance;
}

int Canvas::TextHeight(const std::string&) const { return face_->height; }

ScreenColor Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNoPixel;
  return FromPixel(Row(y)[x]);
}

void Canvas::SetPixel(int x, int y, ScreenColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  RowOf(y)[x] = ToPixel(color);
  Changed({x, y, 1, 1});
}

}  // namespace graphics
