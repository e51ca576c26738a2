// Our canvas: a QImage (RGB32) the size of the screen that the drawing layer paints into
// and the main window shows. Pixel coordinates, origin top left. Pen, brush and font are
// plain state that each operation reads, as the drawing layer expects of a canvas.
// Shapes and text are drawn without antialiasing, so every pixel holds a colour that was
// drawn. GUI thread only.
#pragma once

#include "graphics/ScreenTypes.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace graphics {

class Canvas {
 public:
  Canvas(int width, int height);

  // Pen: colour and style (solid or none) of lines and outlines.
  ScreenColor PenColor = 0;
  bool PenSolid = true;
  // Brush: colour and style (solid or clear) of fills and text cells.
  ScreenColor BrushColor = 0xFFFFFF;
  bool BrushSolid = true;
  // Font: name (code page 1252), size in points, weight; colour of text.
  ScreenColor FontColor = 0;

  void SetFont(const std::string& name, int points, bool bold);
  const std::string& FontName() const { return fontName_; }
  int FontPoints() const { return fontPoints_; }
  bool FontBold() const { return fontBold_; }
  const QFont& Font() const { return font_; }

  // Fills the rectangle from (x1, y1) to (x2, y2), right and bottom edge excluded, with
  // the brush colour.
  void FillRect(int x1, int y1, int x2, int y2);
  // A one-pixel line from one point to the other with the pen (nothing when it is none).
  void Polyline(CanvasPoint from, CanvasPoint to);
  // A closed polygon filled with the brush (when solid) and outlined with the pen (when
  // solid).
  void Polygon(const CanvasPoint* points, int count);
  // The ellipse inscribed in the box (x1, y1) to (x2, y2), filled with the brush and
  // outlined with the pen; with a solid pen it covers the box including its right and
  // bottom edge. Coordinates are 64-bit so that a centre at the far-away sentinel plus a
  // radius does not overflow.
  void Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  // The text with its top left corner at (x, y); the text cell is painted with the brush
  // first when the brush is solid.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  ScreenColor Pixel(int x, int y) const;   // kNoPixel outside the canvas
  void SetPixel(int x, int y, ScreenColor color);

  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Told of every area that an operation changed (the window schedules its repaint).
  std::function<void(const QRect&)> OnChange;

 private:
  void Changed(const QRect& area);
  // The area of a line or polygon, reported in a few rectangles along it.
  void ChangedAround(const CanvasPoint* points, int count);

  QImage image_;
  std::string fontName_;
  int fontPoints_ = 0;
  bool fontBold_ = false;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
};

QRgb ToQRgb(ScreenColor color);
ScreenColor FromQRgb(QRgb rgb);
QString AnsiToQString(const std::string& ansi);
std::string QStringToAnsi(const QString& text);

}  // namespace graphics
