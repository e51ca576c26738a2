#include "graphics/Canvas.h"

#include "graphics/Ansi.h"
#include "graphics/LinePixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace graphics {
namespace {

// Coordinates within this bound go to Qt as integers; beyond it Qt gets floating point and
// clips the shape itself, so no coordinate arithmetic of ours overflows.
constexpr std::int64_t kIntegerLimit = std::int64_t{1} << 24;

bool Small(std::int64_t v) { return v > -kIntegerLimit && v < kIntegerLimit; }

// Sizes are points at 96 pixels per inch, the resolution the layout was made for, whatever
// the X server reports: 10 points are 13 pixels, 12 are 16, 16 are 21.
int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QRect BoundingBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -kIntegerLimit, kIntegerLimit));
  };
  return QRect(QPoint(clamp(std::min(x1, x2)), clamp(std::min(y1, y2))),
               QPoint(clamp(std::max(x1, x2)), clamp(std::max(y1, y2))));
}

}  // namespace

QRgb ToQRgb(ScreenColor color) {
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ScreenColor FromQRgb(QRgb rgb) {
  return static_cast<ScreenColor>(qRed(rgb)) | (static_cast<ScreenColor>(qGreen(rgb)) << 8) |
         (static_cast<ScreenColor>(qBlue(rgb)) << 16);
}

QString AnsiToQString(const std::string& ansi) {
  QString text;
  text.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi) {
    text += QChar(static_cast<char16_t>(AnsiToUnicode(static_cast<unsigned char>(c))));
  }
  return text;
}

std::string QStringToAnsi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

Canvas::Canvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(Qt::white);
  SetFont("System", 10, false);
}

void Canvas::SetFont(const std::string& name, int points, bool bold) {
  fontName_ = name;
  fontPoints_ = points;
  fontBold_ = bold;
  font_ = QFont(AnsiToQString(name));
  font_.setPixelSize(std::max(1, PointsToPixels(points)));
  font_.setBold(bold);
  font_.setStyleStrategy(QFont::NoAntialias);
  metrics_.emplace(font_);
}

void Canvas::Changed(const QRect& area) {
  const QRect visible = area.intersected(image_.rect());
  if (!visible.isEmpty() && OnChange) OnChange(visible);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  const QRect area =
      BoundingBox(x1, y1, std::int64_t{x2} - 1, std::int64_t{y2} - 1).intersected(image_.rect());
  if (x2 <= x1 || y2 <= y1 || area.isEmpty()) return;
  QPainter painter(&image_);
  painter.fillRect(area, QColor(ToQRgb(BrushColor)));
  painter.end();
  Changed(area);
}

void Canvas::Polyline(CanvasPoint from, CanvasPoint to) {
  if (!PenSolid) return;
  // Our own line on the part of it inside the image: Qt's cosmetic pen costs some 10 ns a
  // pixel, which made the long slanting lines the dearest part of a frame on a 4K screen.
  const QRgb color = ToQRgb(PenColor);
  uchar* const bits = image_.bits();
  const qsizetype bytesPerLine = image_.bytesPerLine();
  ForEachLinePixel(from.x, from.y, to.x, to.y, Width(), Height(), [&](int x, int y) {
    reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = color;
  });
  const CanvasPoint ends[] = {from, to};
  ChangedAround(ends, 2);
}

void Canvas::ChangedAround(const CanvasPoint* points, int count) {
  // In each of a few bands of rows: from the leftmost to the rightmost point that an edge
  // reaches within the band (one pixel around included). That covers the edges and, for a
  // polygon, everything between them, and it is a small part of the bounding box of a long
  // slanting line or thin triangle. Few bands: the window unites every area reported.
  constexpr int kMaxBands = 8;
  constexpr int kMinBandRows = 32;
  double minY = points[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minY = std::min<double>(minY, points[i].y);
    maxY = std::max<double>(maxY, points[i].y);
  }
  const int top = static_cast<int>(std::max(minY - 1, 0.0));
  const int bottom = static_cast<int>(std::min(maxY + 1, Height() - 1.0));
  if (top > bottom) return;
  const int rows = bottom - top + 1;
  const int bands = std::clamp(rows / kMinBandRows, 1, kMaxBands);
  const int bandRows = (rows + bands - 1) / bands;
  for (int y0 = top; y0 <= bottom; y0 += bandRows) {
    const int y1 = std::min(y0 + bandRows - 1, bottom);
    double left = INFINITY, right = -INFINITY;
    for (int i = 0; i < count; ++i) {
      const CanvasPoint p = points[i], q = points[(i + 1) % count];
      const double dy = static_cast<double>(q.y) - p.y;
      // The part of the edge p + t (q - p) with its row within the band, one row around.
      double t0 = 0, t1 = 1;
      if (dy == 0) {
        if (p.y < y0 - 1 || p.y > y1 + 1) continue;
      } else {
        const double ta = (y0 - 1 - static_cast<double>(p.y)) / dy;
        const double tb = (y1 + 1 - static_cast<double>(p.y)) / dy;
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
        if (t0 > t1) continue;
      }
      const double dx = static_cast<double>(q.x) - p.x;
      const double xa = p.x + t0 * dx, xb = p.x + t1 * dx;
      left = std::min({left, xa, xb});
      right = std::max({right, xa, xb});
    }
    if (left > right) continue;
    const int x0 = static_cast<int>(std::floor(std::max(left, -2.0))) - 1;
    const int x1 = static_cast<int>(std::ceil(std::min(right, Width() + 1.0))) + 1;
    Changed(QRect(QPoint(x0, y0), QPoint(x1, y1)));
  }
}

void Canvas::Polygon(const CanvasPoint* points, int count) {
  if (count < 1) return;
  bool small = true;
  for (int i = 0; i < count; ++i) small = small && Small(points[i].x) && Small(points[i].y);
  QPainter painter(&image_);
  painter.setPen(PenSolid ? QPen(QColor(ToQRgb(PenColor)), 0) : QPen(Qt::NoPen));
  painter.setBrush(BrushSolid ? QBrush(QColor(ToQRgb(BrushColor))) : QBrush(Qt::NoBrush));
  if (small) {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
    painter.drawPolygon(polygon);
  } else {
    QPolygonF polygon(count);
    for (int i = 0; i < count; ++i) polygon[i] = QPointF(points[i].x, points[i].y);
    painter.drawPolygon(polygon);
  }
  painter.end();
  ChangedAround(points, count);
}

void Canvas::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const QRect box = BoundingBox(x1, y1, x2, y2).adjusted(-1, -1, 1, 1);
  if (!box.intersects(image_.rect())) return;
  QPainter painter(&image_);
  painter.setPen(PenSolid ? QPen(QColor(ToQRgb(PenColor)), 0) : QPen(Qt::NoPen));
  painter.setBrush(BrushSolid ? QBrush(QColor(ToQRgb(BrushColor))) : QBrush(Qt::NoBrush));
  if (Small(x1) && Small(y1) && Small(x2) && Small(y2)) {
    painter.drawEllipse(QRect(static_cast<int>(x1), static_cast<int>(y1),
                              static_cast<int>(x2 - x1), static_cast<int>(y2 - y1)));
  } else {
    // Far beyond the canvas: what is rounded away never shows, Qt clips the rest.
    const auto real = [](std::int64_t v) { return static_cast<qreal>(v); };
    painter.drawEllipse(QRectF(QPointF(real(x1), real(y1)), QPointF(real(x2), real(y2))));
  }
  painter.end();
  Changed(box);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  const QString qtext = AnsiToQString(text);
  const QRect cell(x, y, metrics_->horizontalAdvance(qtext), metrics_->height());
  QPainter painter(&image_);
  if (BrushSolid) painter.fillRect(cell, QColor(ToQRgb(BrushColor)));
  painter.setFont(font_);
  painter.setPen(QColor(ToQRgb(FontColor)));
  painter.drawText(QPoint(x, y + metrics_->ascent()), qtext);
  painter.end();
  // Glyphs may reach a little outside their advance (italic overhang, wide letters).
  Changed(cell.adjusted(-2, 0, 2, 0));
}

int Canvas::TextWidth(const std::string& text) const {
  return metrics_->horizontalAdvance(AnsiToQString(text));
}

int Canvas::TextHeight(const std::string&) const { return metrics_->height(); }

ScreenColor Canvas::Pixel(int x, int y) const {
  if (!image_.valid(x, y)) return kNoPixel;
  return FromQRgb(image_.pixel(x, y));
}

void Canvas::SetPixel(int x, int y, ScreenColor color) {
  if (!image_.valid(x, y)) return;
  image_.setPixel(x, y, ToQRgb(color));
  Changed(QRect(x, y, 1, 1));
}

}  // namespace graphics
