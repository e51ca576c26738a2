#include "picture/Overlays.h"

#include "model/Configurations.h"
#include "model/RealSky.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace animation {
namespace {

// Readable from the back of a classroom: 16 points (21 pixels), bold.
constexpr int kInfoPoints = 16;
// The inset's side at most: a quarter of the screen's height, and no more than this many
// pixels, which bounds its cost on very large screens; both times the scale.
constexpr int kInsetMaxSize = 320;
constexpr int kInsetMinSize = 40;
constexpr int kDiscHalfPoints = 48;  // points on each half of the disc's outline

struct Box {
  int left, top, right, bottom;  // pixels, all included
  bool operator==(const Box&) const = default;
};

// Fills exactly the box's pixels.
void FillBox(const Box& b, int color) {
  graphics::SetFillColor(255, color, color);
  const graphics::CanvasPoint corners[4] = {
      {b.left, b.top}, {b.right + 1, b.top}, {b.right + 1, b.bottom + 1}, {b.left, b.bottom + 1}};
  graphics::FillPoly(4, corners);
}

// The box painted over in the background, and Venus's trail, which may lie under it (a large
// scale brings the rows down to it), drawn again there.
void PaintOver(const Box& b) {
  FillBox(b, Background());
  const TrailPoint corners[4] = {
      {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  ForEachTrailRun(
      VenusTrail, corners, 4,
      [](int y, int x0, int x1) { graphics::Line(x0, y, x1, y, graphics::Magenta); },
      graphics::LineWidth - 1);
}

// A text on the screen in the texts' colour on a cell of the background, drawn afresh with
// every frame (the erase phase and the shadow may have cut through it); its cell tells what to
// paint over when the text moves or shrinks.
struct KeptText {
  int x = 0, y = 0;         // anchor: the left end of the bottom edge
  std::string text;         // empty: nothing on the screen
  std::string shown;        // what Show draws next
  graphics::PixelRect cell; // where it stands

  // Paints the cell over from `from` pixels after its anchor to its end.
  void Erase(int from = 0) {
    if (!text.empty() && from < cell.width) {
      PaintOver(
          {cell.left + from, cell.top, cell.left + cell.width - 1, cell.top + cell.height - 1});
    }
    *this = {};
  }

  // The width of `newText`'s cell in the current font.
  int Width(const std::string& newText) const { return graphics::DrawCanvas->TextWidth(newText); }

  // Paints over what the cell of `newText` at (atX, atY) will not cover; Show(x, y, shown)
  // then draws it.
  void Prepare(int atX, int atY, const std::string& newText) {
    if (x != atX || y != atY) {
      Erase();
    } else if (const int width = Width(newText); width < cell.width) {
      Erase(width);
    }
    x = atX;
    y = atY;
    shown = newText;
  }

  void Show(int atX, int atY, const std::string& newText) {
    FrameText(atX, atY, newText);
    x = atX;
    y = atY;
    text = newText;
    const int height = graphics::DrawCanvas->TextHeight(newText);
    cell = {atX, atY - height, Width(newText), height};
  }
};

// A line under the frame label, piece by piece.
struct KeptRow {
  std::vector<KeptText> pieces;
  std::vector<std::string> texts;  // the pieces of the line to show next
  std::vector<int> at;             // and their anchors' columns
  int rowY = 0;                    // and their anchors' row

  void Erase() {
    for (KeptText& piece : pieces) piece.Erase();
    pieces.clear();
  }

  // Lays the line out at (x, y) and paints over what of the old one it will not cover.
  void Prepare(int x, int y, const std::string& line) {
    texts = RowPieces(line);
    rowY = y;
    at.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      at[i] = x;
      x += i < pieces.size() ? pieces[i].Width(texts[i]) : KeptText{}.Width(texts[i]);
    }
    for (size_t i = texts.size(); i < pieces.size(); ++i) pieces[i].Erase();
    pieces.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) pieces[i].Prepare(at[i], y, texts[i]);
  }

  void Show(int atY) {
    for (size_t i = 0; i < texts.size(); ++i) pieces[i].Show(at[i], atY, texts[i]);
  }
};

// The disc of Venus in whole pixels: its radius, the half-width of the terminator (a half
// ellipse, r cos i, negative when the terminator bulges towards the Sun) and the side of the
// Sun, +1 right, -1 left. The lit part then covers (1 + cos i) / 2 of the disc, to half a
// pixel of the terminator.
struct Disc {
  int radius, terminator, side;
};

std::vector<KeptRow> keptRows;       // under the frame label
std::vector<KeptText> keptCaption;  // under the inset, in the scene's font, line by line
std::optional<Box> keptInset;  // the inset's square as drawn
std::optional<Box> drawnHelpBox;

// The drawing font of the overlays, and back to the scene's font at the end of the scope.
class InfoFont {
 public:
  InfoFont()
      : points_(graphics::DrawCanvas->FontPoints()),
        bold_(graphics::DrawCanvas->FontBold()) {
    graphics::SetTextStyle(kInfoPoints, 1);
  }
  ~InfoFont() { graphics::SetTextStyle(points_, bold_ ? 1 : 0); }
  InfoFont(const InfoFont&) = delete;
  InfoFont& operator=(const InfoFont&) = delete;

 private:
  int points_;
  bool bold_;
};

}  // namespace

std::vector<std::string> RowTexts(long double t) {
  std::vector<std::string> texts;
  if (JumpEvent && t == JumpEvent->time) {
    texts.push_back(EventName(*JumpEvent, graphics::TextLanguage));
  } else if (const auto event = EventAt(t); ShowInfo && event) {
    texts.push_back(EventName(*event, graphics::TextLanguage));
  }
  if (ShowInfo) {
    for (const std::string& line : InfoLines(t, TimeStep, TimeDirection, SingleStep,
                                             graphics::SizeScale, graphics::TextLanguage)) {
      texts.push_back(line);
    }
  }
  return texts;
}

namespace {

// The caption with the real sky's diameter, written ("23,4"), after it; without the real
// sky `diameter` is not asked for.
std::string CaptionWith(const std::string& diameter) {
  const std::string caption =
      graphics::Translate(graphics::TextLanguage, "Venus, von der Erde aus gesehen");
  if (!RealSkyOn()) return caption;
  return caption + ", " +
         graphics::FillIn(graphics::Translate(graphics::TextLanguage, "Durchmesser %s\""),
                          {diameter});
}

}  // namespace

std::string VenusViewCaption(long double t) {
  return CaptionWith(
      RealSkyOn() ? FormatNumber(TheRealSky().Sky(t).diameter, 1, graphics::TextLanguage) : "");
}

namespace {

Disc DiscAt(const InsetSquare& sq, long double t) {
  const ViewFromEarth view = Model().VenusFromEarth(t);
  // The apparent diameter goes with 1 / distance; at the inferior conjunction (0.28) the
  // disc fills 84 % of the square, in the real sky at her nearest (0.264 AU) 89 %.
  const long double r = 0.42L * sq.size * (1 - VenusOrbitRadius) / view.distance;
  const int radius = static_cast<int>(std::lround(r));
  // Facing south, east is on the left: Venus east of the Sun has the Sun on its right.
  return {radius, static_cast<int>(std::lround(radius * std::cos(view.phaseAngle))),
          view.east ? 1 : -1};
}

// The lit part (the limb on the Sun's side and the terminator) of the disc about the square's
// centre, and a thin outline of the whole disc. The night side stays black as the sky, so
// the phase reads as it does there, and the outline keeps the size visible.
void DrawDisc(const InsetSquare& sq, const Disc& d) {
  constexpr int n = kDiscHalfPoints;
  // cos and sin of the angles from the top of the disc down its right half to the bottom.
  static const auto unit = [] {
    std::array<std::array<double, 2>, n + 1> u{};
    for (int i = 0; i <= n; ++i) {
      const double a = std::numbers::pi / 2 - i * std::numbers::pi / n;
      u[i] = {std::cos(a), std::sin(a)};
    }
    return u;
  }();
  const int x = sq.left + sq.size / 2, y = sq.top + sq.size / 2;
  const auto at = [](double px, double py) {
    return graphics::CanvasPoint{static_cast<int>(std::lround(px)),
                                 static_cast<int>(std::lround(py))};
  };
  graphics::CanvasPoint lit[2 * n + 2], dark[n + 1];
  for (int i = 0; i <= n; ++i) {
    const double dx = d.radius * unit[i][0], py = y - d.radius * unit[i][1];
    // Each limb from the top down, the terminator from the bottom up.
    lit[i] = at(x + d.side * dx, py);
    dark[i] = at(x - d.side * dx, py);
    lit[2 * n + 1 - i] = at(x - d.side * d.terminator * unit[i][0], py);
  }
  graphics::SetFillColor(255, graphics::Yellow, graphics::Yellow);
  graphics::FillPoly(2 * n + 2, lit);
  for (int i = 0; i < n; ++i) {
    graphics::Line(lit[i].x, lit[i].y, lit[i + 1].x, lit[i + 1].y, graphics::DarkGray);
    graphics::Line(dark[i].x, dark[i].y, dark[i + 1].x, dark[i + 1].y, graphics::DarkGray);
  }
}

}  // namespace

void InitializeOverlays() {
  ShowInfo = false;
  ShowVenusView = false;
  ForgetOverlays();
}

void ForgetOverlays() {
  keptRows.clear();
  keptCaption.clear();
  keptInset.reset();
  drawnHelpBox.reset();
}

namespace {

// The inset's side at `scale` for the plain frame's circle: as large as the corner leaves
// room for outside it.
int InsetSide(double scale) {
  const int margin = std::max(graphics::TextWidthT, kLayoutMargin);
  // Laid out for the view from the Sun whatever the view, so that the inset never moves with
  // the Sun: the Sun in the middle of the screen, the Earth's orbit around it. In the view
  // from the Earth, Venus keeps within nearly the same circle (1.72 of 1.9 units against 1 of
  // 1.1). The large Earth (25 pixels) with the marker's spot (2 more) and a pixel of air, all
  // of them at the scale; the square too, as far as the corner leaves room.
  const long double pixelsPerUnit = graphics::MaxY() / (2 * WindowHalfHeight);
  const long double sunX = std::nearbyint(graphics::MaxX() / 2.0L);
  const long double sunY = std::nearbyint(graphics::MaxY() / 2.0L);
  const long double orbit =
      std::nearbyint(graphics::MaxX() / 2.0L + pixelsPerUnit * EarthOrbitRadius) - sunX;
  const long double clear = orbit + graphics::ScaledPixels(25, scale) +
                            graphics::ScaledPixels(2, scale) + 1;
  int size = graphics::ScaledPixels(std::min(graphics::MaxY() / 4, kInsetMaxSize), scale);
  for (; size > kInsetMinSize; --size) {
    const long double dx = std::max(0.0L, graphics::MaxX() - margin - size + 1 - sunX);
    const long double dy = std::max(0.0L, sunY - (margin + size - 1));
    if (dx * dx + dy * dy >= clear * clear) break;
  }
  return size;
}

// The caption's lines, each no wider than the inset where its words allow.
std::vector<std::string> CaptionLines(const InsetSquare& sq, const std::string& caption) {
  std::vector<std::string> lines = BreakRow(caption, sq.size, [](const std::string& text) {
    return graphics::DrawCanvas->TextWidth(" " + text + " ");
  });
  for (std::string& line : lines) line = " " + line + " ";
  return lines;
}

// The caption's anchors: centred under the square unless a line would leave the screen.
struct CaptionLine {
  int x, y;
};
std::vector<CaptionLine> CaptionAnchors(const InsetSquare& sq,
                                        const std::vector<std::string>& lines) {
  std::vector<CaptionLine> at;
  int y = sq.top + sq.size + graphics::TextHeightT;
  for (const std::string& line : lines) {
    const int width = graphics::DrawCanvas->TextWidth(line);
    at.push_back({std::min(sq.left + sq.size / 2, graphics::MaxX() - width / 2) - width / 2, y});
    y += graphics::TextHeightT;
  }
  return at;
}

// Where the rows may stand, in the scene's font: the first glyph of each where the label's
// first letter stands, the right end the margin from the inset (or the screen's edge).
struct RowsSpan {
  int indent, right;
};
RowsSpan RowsPlace() {
  const int right = ShowVenusView ? InsetPlace().left : graphics::MaxX() + 1;
  return {graphics::TextWidthT, std::min(right, RowsLimit) - kLayoutMargin};
}

// The rows as the frame shows them, broken where they would pass the span's right end; in
// the rows' font. `x` is the rows' anchor: the indent less a blank, which each piece begins
// with.
std::vector<std::string> ShownRows(const std::vector<std::string>& texts, int x, int right) {
  std::vector<std::string> rows;
  for (const std::string& text : texts) {
    for (const std::string& row : BreakRow(text, right - x, [](const std::string& t) {
           return graphics::DrawCanvas->TextWidth(" " + t + " ");
         })) {
      rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace

InsetSquare InsetPlace() {
  const int margin = std::max(graphics::TextWidthT, kLayoutMargin);
  // Above scale 1 never smaller than at scale 1: the scene gives way instead.
  int size = InsetSide(graphics::SizeScale);
  if (graphics::SizeScale != 1) size = std::max(size, InsetSide(1));
  return {graphics::MaxX() - margin - size + 1, margin, size};
}

graphics::PixelRect RowsBlock(long double t) {
  const int labelBottom = LabelBottom();
  const int labelHeight = graphics::DrawCanvas->TextHeight(FrameLabel());
  // The label's cell may begin above the screen at scale 1; its letters do not.
  const int labelTop = std::max(0, labelBottom - labelHeight);
  graphics::PixelRect block{0, labelTop, graphics::DrawCanvas->TextWidth(FrameLabel()),
                            labelBottom - labelTop};
  // Each row's widest form broken as the frame breaks it: the event's row (kept free also
  // while none is named, since "n" and "v" name one), and with the information its lines at
  // any day, step and elongation ahead, so that the scene need not move as time runs.
  std::vector<std::vector<std::string>> forms = {EventNames(graphics::TextLanguage)};
  if (ShowInfo) {
    for (std::vector<std::string>& line :
         InfoLineForms(t, MinTimeStep, MaxTimeStep, graphics::SizeScale, graphics::TextLanguage)) {
      forms.push_back(std::move(line));
    }
  }
  const RowsSpan span = RowsPlace();
  const InfoFont font;
  const int x = span.indent - graphics::DrawCanvas->TextWidth(" ");
  int right = block.width, rowCount = 0;
  for (const std::vector<std::string>& slot : forms) {
    std::size_t most = 0;
    for (const std::string& form : slot) {
      const std::vector<std::string> rows = ShownRows({form}, x, span.right);
      most = std::max(most, rows.size());
      for (const std::string& row : rows) {
        right = std::max(right, x + graphics::DrawCanvas->TextWidth(" " + row + " "));
      }
    }
    rowCount += static_cast<int>(most);
  }
  block.width = right;
  block.height += rowCount * graphics::TextHeightT;
  return block;
}

graphics::PixelRect ViewBlock() {
  const InsetSquare sq = InsetPlace();
  graphics::PixelRect block{sq.left, sq.top, sq.size, sq.size};
  // The caption at its widest: with the real sky the diameter below 100" in each figure.
  std::vector<std::string> captions = {CaptionWith("")};
  if (RealSkyOn()) {
    captions.clear();
    for (int figure = 1; figure <= 9; ++figure) {  // "11,1" to "99,9"
      captions.push_back(CaptionWith(FormatNumber(figure * 11.1L, 1, graphics::TextLanguage)));
    }
  }
  for (const std::string& caption : captions) {
    const std::vector<std::string> lines = CaptionLines(sq, caption);
    const std::vector<CaptionLine> at = CaptionAnchors(sq, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int width = graphics::DrawCanvas->TextWidth(lines[i]);
      const int left = std::min(block.left, at[i].x);
      const int right = std::max(block.left + block.width, at[i].x + width);
      block = {left, block.top, right - left, std::max(block.height, at[i].y - block.top)};
    }
  }
  return block;
}

void PaintOverlays(long double t) {
  using namespace graphics;
  const std::vector<std::string> texts = RowTexts(t);
  if (texts.empty() && keptRows.empty() && !ShowVenusView && !keptInset && !drawnHelpBox) {
    return;  // nothing on and nothing to paint over: the frame stays the plain one
  }
  // First everything of the last frame that goes or moves is painted over, then everything
  // is drawn, in the same order as on a clean screen: the rows, the inset, its caption.
  if (drawnHelpBox) PaintOver(*drawnHelpBox);  // Venus's trail lay under the box
  drawnHelpBox.reset();

  const InsetSquare sq = InsetPlace();
  const Box square{sq.left, sq.top, sq.left + sq.size - 1, sq.top + sq.size - 1};
  if (keptInset && (!ShowVenusView || *keptInset != square)) {
    PaintOver(*keptInset);
    keptInset.reset();
  }
  // The caption in the scene's font, centred under the square unless it would leave the
  // screen.
  const std::vector<std::string> caption = CaptionLines(sq, VenusViewCaption(t));
  const std::vector<CaptionLine> captionAt = CaptionAnchors(sq, caption);
  const std::size_t captionLines = ShowVenusView ? caption.size() : 0;
  for (std::size_t i = captionLines; i < keptCaption.size(); ++i) keptCaption[i].Erase();
  keptCaption.resize(captionLines);
  for (std::size_t i = 0; i < captionLines; ++i) {
    keptCaption[i].Prepare(captionAt[i].x, captionAt[i].y, caption[i]);
  }

  {
    // The rows under the frame label; the first glyph of each stands where the label's
    // first letter stands.
    const int labelBottom = LabelBottom();
    const RowsSpan span = RowsPlace();
    const InfoFont font;
    const int x = span.indent - DrawCanvas->TextWidth(" ");
    const std::vector<std::string> rows = ShownRows(texts, x, span.right);
    const auto rowY = [&](size_t i) {
      return labelBottom + static_cast<int>(i + 1) * TextHeightT;
    };
    for (size_t i = rows.size(); i < keptRows.size(); ++i) keptRows[i].Erase();
    keptRows.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keptRows[i].Prepare(x, rowY(i), rows[i]);
  }

  if (ShowVenusView) {
    keptInset = square;
    FillBox(square, Black);
    DrawDisc(sq, DiscAt(sq, t));
  }
}

void FrameText(int x, int y, const std::string& text) {
  if (!PlainFrame()) {
    const int height = graphics::DrawCanvas->TextHeight(text);
    FillBox({x, y - height, x + graphics::DrawCanvas->TextWidth(text) - 1, y - 1}, Background());
  }
  graphics::OutTextXY(x, y, text, Ink());
}

std::vector<graphics::PixelRect> TextCells() {
  std::vector<graphics::PixelRect> cells;
  for (const KeptRow& row : keptRows) {
    for (const KeptText& piece : row.pieces) cells.push_back(piece.cell);
  }
  for (const KeptText& line : keptCaption) cells.push_back(line.cell);
  return cells;
}

void PaintOverlayTexts() {
  if (!keptRows.empty()) {
    const InfoFont font;
    for (KeptRow& row : keptRows) row.Show(row.rowY);
  }
  for (KeptText& line : keptCaption) line.Show(line.x, line.y, line.shown);
}

void DrawHelpBox(const std::vector<std::string>& lines) {
  using namespace graphics;
  const int labelBottom = LabelBottom();
  const InfoFont font;
  const int pad = TextWidthT;
  // The room below the frame label, the margin kept from the edges.
  const int roomWidth = MaxX() + 1 - 2 * kLayoutMargin;
  const int roomHeight = MaxY() + 1 - kLayoutMargin - (labelBottom + 1);
  // The lines in one column, else in two (the first holding the extra line), at the scale's
  // face, else at the largest smaller scale's face where they fit; at scale 1 in two columns
  // where nothing fits.
  int columns = 1, columnWidth = 0, rowHeight = 0, rowsPerColumn = 0;
  for (const double faceScale : {4.0, 3.0, 2.0, 1.5, 1.0}) {
    if (faceScale > SizeScale) continue;
    DrawCanvas->SetFont(kInfoPoints, true, faceScale);
    rowHeight = DrawCanvas->TextHeight("T");
    columnWidth = 0;
    for (const std::string& line : lines) {
      columnWidth = std::max(columnWidth, DrawCanvas->TextWidth(line));
    }
    const auto fits = [&](int n) {
      const int rows = (static_cast<int>(lines.size()) + n - 1) / n;
      return n * columnWidth + (n + 1) * pad <= roomWidth &&
             rows * rowHeight + 2 * pad <= roomHeight;
    };
    columns = fits(1) ? 1 : 2;
    if (fits(columns)) break;
  }
  rowsPerColumn = (static_cast<int>(lines.size()) + columns - 1) / columns;
  const int width = columns * columnWidth + (columns - 1) * pad;
  const int height = rowsPerColumn * rowHeight;
  Box box;
  box.left = std::max(0, (MaxX() - width) / 2 - pad);
  box.right = box.left + width + 2 * pad - 1;
  // Below the frame label, also on a low screen.
  box.top = std::max(labelBottom + 1, (MaxY() - height) / 2 - pad);
  box.bottom = box.top + height + 2 * pad - 1;
  SetFillColor(255, Background(), Ink());
  const CanvasPoint corners[4] = {{box.left, box.top},
                                  {box.right, box.top},
                                  {box.right, box.bottom},
                                  {box.left, box.bottom}};
  FillPoly(4, corners);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int column = static_cast<int>(i) / rowsPerColumn;
    const int row = static_cast<int>(i) % rowsPerColumn;
    OutTextXY(box.left + pad + column * (columnWidth + pad),
              box.top + pad + (row + 1) * rowHeight, lines[i], Ink());
  }
  drawnHelpBox = box;
}

}  // namespace animation
