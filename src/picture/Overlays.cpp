#include "picture/Overlays.h"

#include "model/Configurations.h"
#include "model/RealSky.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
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

  // Paints over what the cell of `newText` at (atX, atY) will not cover.
  void Prepare(int atX, int atY, const std::string& newText) {
    if (x != atX || y != atY) {
      Erase();
    } else if (const int width = Width(newText); width < cell.width) {
      Erase(width);
    }
  }

  void Show(int atX, int atY, const std::string& newText) {
    graphics::OutTextXY(atX, atY, newText, Ink());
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

  void Erase() {
    for (KeptText& piece : pieces) piece.Erase();
    pieces.clear();
  }

  // Lays the line out at (x, y) and paints over what of the old one it will not cover.
  void Prepare(int x, int y, const std::string& line) {
    texts = RowPieces(line);
    at.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      at[i] = x;
      x += i < pieces.size() ? pieces[i].Width(texts[i]) : KeptText{}.Width(texts[i]);
    }
    for (size_t i = texts.size(); i < pieces.size(); ++i) pieces[i].Erase();
    pieces.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) pieces[i].Prepare(at[i], y, texts[i]);
  }

  void Show(int y) {
    for (size_t i = 0; i < texts.size(); ++i) pieces[i].Show(at[i], y, texts[i]);
  }
};

// The disc of Venus in whole pixels: its radius, the half-width of the terminator (a half
// ellipse, r cos i, negative when the terminator bulges towards the Sun) and the side of the
// Sun, +1 right, -1 left. The lit part then covers (1 + cos i) / 2 of the disc, to half a
// pixel of the terminator.
struct Disc {
  int radius, terminator, side;
};

std::vector<KeptRow> keptRows;  // under the frame label
KeptText keptCaption;           // under the inset, in the scene's font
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

// The real sky's next event names its date too ("... am 10. Januar 2025, 1 Uhr UT",
// FormatEventDate): a row
// that would reach beyond `width` pixels in the current font, the view of Venus or the
// screen's edge, has its date on a row of its own under it.
std::vector<std::string> FitRows(const std::vector<std::string>& texts, int width) {
  // Where the date begins: the words of the event's date before its first value ("am ",
  // "on "), after a blank.
  const std::string pattern =
      graphics::Translate(graphics::TextLanguage, "am %s, %s Uhr UT");
  const std::string opening = " " + pattern.substr(0, pattern.find('%'));
  std::vector<std::string> rows;
  for (const std::string& text : texts) {
    const std::size_t date = text.rfind(opening);
    if (date == std::string::npos ||
        graphics::DrawCanvas->TextWidth(" " + text + " ") <= width) {
      rows.push_back(text);
      continue;
    }
    rows.push_back(text.substr(0, date));
    rows.push_back(text.substr(date + 1));
  }
  return rows;
}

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

std::string VenusViewCaption(long double t) {
  const std::string caption =
      graphics::Translate(graphics::TextLanguage, "Venus, von der Erde aus gesehen");
  if (!RealSkyOn()) return caption;
  return caption + ", " +
         graphics::FillIn(graphics::Translate(graphics::TextLanguage, "Durchmesser %s\""),
                          {FormatNumber(TheRealSky().Sky(t).diameter, 1, graphics::TextLanguage)});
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
  keptCaption = {};
  keptInset.reset();
  drawnHelpBox.reset();
}

InsetSquare InsetPlace() {
  const int margin = graphics::TextWidthT;
  // Laid out for the view from the Sun whatever the view, so that the inset never moves with
  // the Sun: the Sun in the middle of the screen, the Earth's orbit around it. In the view
  // from the Earth, Venus keeps within nearly the same circle (1.72 of 1.9 units against 1 of
  // 1.1). The large Earth (25 pixels) with the marker's spot (2 more) and a pixel of air, all
  // of them at the scale; the square too, as far as the corner leaves room.
  const long double scale = graphics::MaxY() / (2 * WindowHalfHeight);  // pixels per unit
  const long double sunX = std::nearbyint(graphics::MaxX() / 2.0L);
  const long double sunY = std::nearbyint(graphics::MaxY() / 2.0L);
  const long double orbit =
      std::nearbyint(graphics::MaxX() / 2.0L + scale * EarthOrbitRadius) - sunX;
  const long double clear = orbit + graphics::Scaled(25) + graphics::Scaled(2) + 1;
  int size = graphics::Scaled(std::min(graphics::MaxY() / 4, kInsetMaxSize));
  for (; size > kInsetMinSize; --size) {
    const long double dx = std::max(0.0L, graphics::MaxX() - margin - size + 1 - sunX);
    const long double dy = std::max(0.0L, sunY - (margin + size - 1));
    if (dx * dx + dy * dy >= clear * clear) break;
  }
  return {graphics::MaxX() - margin - size + 1, margin, size};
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
  const std::string caption = " " + VenusViewCaption(t) + " ";
  const int captionWidth = keptCaption.Width(caption);
  const int captionX = std::min(sq.left + sq.size / 2, MaxX() - captionWidth / 2) -
                       captionWidth / 2;
  const int captionY = square.bottom + 1 + TextHeightT;
  if (ShowVenusView) {
    keptCaption.Prepare(captionX, captionY, caption);
  } else {
    keptCaption.Erase();
  }

  {
    // The rows under the frame label; the first glyph of each stands where the label's
    // first letter stands.
    const int labelBottom = 2 * TextWidthT, indent = TextWidthT;
    const InfoFont font;
    const int x = indent - DrawCanvas->TextWidth(" ");
    const auto rowY = [&](size_t i) {
      return labelBottom + static_cast<int>(i + 1) * TextHeightT;
    };
    const std::vector<std::string> rows =
        RealSkyOn() ? FitRows(texts, (ShowVenusView ? sq.left : MaxX() + 1) - x) : texts;
    for (size_t i = rows.size(); i < keptRows.size(); ++i) keptRows[i].Erase();
    keptRows.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keptRows[i].Prepare(x, rowY(i), rows[i]);
    for (size_t i = 0; i < rows.size(); ++i) keptRows[i].Show(rowY(i));
  }

  if (ShowVenusView) {
    keptInset = square;
    FillBox(square, Black);
    DrawDisc(sq, DiscAt(sq, t));
    keptCaption.Show(captionX, captionY, caption);
  }
}

void DrawHelpBox(const std::vector<std::string>& lines) {
  using namespace graphics;
  const int labelBottom = 2 * TextWidthT;
  const InfoFont font;
  const int pad = TextWidthT;
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, DrawCanvas->TextWidth(line));
  const int height = static_cast<int>(lines.size()) * TextHeightT;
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
    OutTextXY(box.left + pad, box.top + pad + static_cast<int>(i + 1) * TextHeightT, lines[i],
              Ink());
  }
  drawnHelpBox = box;
}

}  // namespace animation
