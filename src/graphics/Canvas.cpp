#include "graphics/Canvas.h"

#include "graphics/Ansi.h"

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
  QPainter painter(&image_);
  painter.setPen(QPen(QColor(ToQRgb(PenColor)), 0));
  if (Small(from.x) && Small(from.y) && Small(to.x) && Small(to.y)) {
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  } else {
    painter.drawLine(QLineF(from.x, from.y, to.x, to.y));
  }
  painter.end();
  ChangedAlong(from, to);
}

void Canvas::ChangedAlong(CanvasPoint from, CanvasPoint to) {
  // The part of the line on the canvas (one pixel around it included), by clipping the
  // parameter t of from + t (to - from) to each edge in turn.
  const double x = from.x, y = from.y;
  const double dx = static_cast<double>(to.x) - x, dy = static_cast<double>(to.y) - y;
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {  // keeps the t with p t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  if (!clip(-dx, x + 1) || !clip(dx, Width() - x) || !clip(-dy, y + 1) || !clip(dy, Height() - y)) {
    return;
  }
  // Short pieces along the line: a long slanting line would otherwise repaint its whole
  // bounding box.
  constexpr double kPiece = 16;
  const QPointF a(x + t0 * dx, y + t0 * dy), b(x + t1 * dx, y + t1 * dy);
  const double length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPiece)));
  for (int i = 0; i < pieces; ++i) {
    const QPointF p = a + (b - a) * (double(i) / pieces), q = a + (b - a) * (double(i + 1) / pieces);
    Changed(QRectF(p, q).normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
  }
}

void Canvas::Polygon(const CanvasPoint* points, int count) {
  if (count < 1) return;
  bool small = true;
  std::int64_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (int i = 0; i < count; ++i) {
    small = small && Small(points[i].x) && Small(points[i].y);
    minX = std::min<std::int64_t>(minX, points[i].x), maxX = std::max<std::int64_t>(maxX, points[i].x);
    minY = std::min<std::int64_t>(minY, points[i].y), maxY = std::max<std::int64_t>(maxY, points[i].y);
  }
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
  Changed(BoundingBox(minX, minY, maxX, maxY).adjusted(-1, -1, 1, 1));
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
    painter.drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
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
