#include "picture/Scene.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace animation {
namespace {

// The help lines at the bottom of the screen, each after a blank. They are broken only after
// a ", ": a translation keeps that as the items' one separator.
constexpr std::string_view kHelpLine1 = graphics::ToTranslate(
    "\"r\": siderisch/synodisch, \"z\": Schatten ein/aus, \"->\": schneller, "
    "\"<-\": langsamer, \"e\": Einzelschritt ein/aus, ");
constexpr std::string_view kHelpLine2 = graphics::ToTranslate(
    "\"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, "
    "\"Ctrl-C\": Abbruch des Programmes");
// The second line in the browser page, where Ctrl+C copies and the key "Ende" ends.
constexpr std::string_view kPageHelpLine2 = graphics::ToTranslate(
    "\"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, "
    "\"Ende\": Abbruch des Programmes");

// A help line's items: each ends with the ", " that follows it, the last with the line.
std::vector<std::string> HelpItems(const std::string& line) {
  std::vector<std::string> items;
  for (std::size_t from = 0; from < line.size();) {
    const std::size_t comma = line.find(", ", from);
    const std::size_t end = comma == std::string::npos ? line.size() : comma + 2;
    items.push_back(line.substr(from, end - from));
    from = end;
  }
  return items;
}

// The drawing layer takes 32-bit points and clips what lies outside the canvas. A far corner
// beyond that range, which only a Venus at the far-away sentinel gives, is pulled in to it.
graphics::CanvasPoint ToCanvas(ShadowPoint p) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return {static_cast<std::int32_t>(std::clamp(p.x, lo, hi)),
          static_cast<std::int32_t>(std::clamp(p.y, lo, hi))};
}

void ShadowLines(const Shadow& s, int color) {
  const graphics::CanvasPoint a = ToCanvas(s.a), f1 = ToCanvas(s.f1);
  const graphics::CanvasPoint b = ToCanvas(s.b), f2 = ToCanvas(s.f2);
  graphics::Line(a.x, a.y, f1.x, f1.y, color);
  graphics::Line(b.x, b.y, f2.x, f2.y, color);
}

void ShadowTriangle(const Shadow& s, std::int64_t vx, std::int64_t vy) {
  const graphics::CanvasPoint points[3] = {ToCanvas({vx, vy}), ToCanvas(s.f1), ToCanvas(s.f2)};
  graphics::FillPoly(3, points);
}

void DrawTrailRun(int y, int x0, int x1) { graphics::Line(x0, y, x1, y, graphics::Magenta); }

// Venus's trail drawn again within reach of a shape: the corners of a line, a triangle or
// the box of an ellipse. Lines and the trail are LineWidth pixels wide: a trail pixel that
// far beyond the shape's pixels covers some of them.
void DrawTrailNear(std::initializer_list<TrailPoint> corners) {
  ForEachTrailRun(VenusTrail, corners.begin(), static_cast<int>(corners.size()), DrawTrailRun,
                  graphics::LineWidth - 1);
}

void DrawTrailNearDisc(std::int64_t x, std::int64_t y, std::int64_t r) {
  DrawTrailNear({{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}});
}

// A disc of radius r in `color`, with a ring of `ring` pixels round it in `ringColor`.
void Disc(std::int64_t x, std::int64_t y, std::int64_t r, int color, int ring, int ringColor) {
  if (ring > 0) {
    graphics::SetFillColor(255, ringColor, ringColor);
    graphics::FillEllipse(x, y, r + ring, r + ring);
  }
  graphics::SetFillColor(255, color, color);
  graphics::FillEllipse(x, y, r, r);
}

TrailPoint AsTrailPoint(ShadowPoint p) { return {p.x, p.y}; }

// The trail grows by the path from Venus's last pixel to (vx, vy), drawn at once.
void GrowTrail(std::int64_t vx, std::int64_t vy) {
  const TrailPoint from = VenusTrail.started ? VenusTrail.last : TrailPoint{vx, vy};
  ExtendTrail(VenusTrail, graphics::MaxX() + 1, graphics::MaxY() + 1, {vx, vy});
  DrawTrailNear({from, {vx, vy}});
}

}  // namespace

void EraseShapes() {
  using namespace graphics;
  using plotting::WorldToPixelX;
  using plotting::WorldToPixelY;

  const int background = Background();
  SetFillColor(255, background, background);
  const std::int64_t vx = WorldToPixelX(VenusPos.X);
  const std::int64_t vy = WorldToPixelY(VenusPos.Y);
  const std::int64_t ex = WorldToPixelX(EarthPos.X), ey = WorldToPixelY(EarthPos.Y);
  const std::int64_t mx = WorldToPixelX(MarkerPos.X), my = WorldToPixelY(MarkerPos.Y);
  // The reach of each disc with its mark.
  const std::int64_t earth = EarthRadiusPx + EarthRingWidth();
  const std::int64_t marker = MarkerRadiusPx + MarkerRingWidth();
  const std::int64_t sun = SunRadiusPx + SunRimWidth();
  FillEllipse(ex, ey, earth, earth);
  FillEllipse(mx, my, marker, marker);
  FillEllipse(vx, vy, VenusRadiusPx, VenusRadiusPx);
  const Shadow old = ShadowConstruction(VenusPolar.Longitude, vx, vy);
  ShadowLines(old, background);
  SetFillColor(255, background, background);
  // The triangle that the previous frame drew, also when the shadow has just been switched
  // off: it must not stay behind.
  if (ShadowDrawn) ShadowTriangle(old, vx, vy);
  // The Sun moves in the view from the Earth; otherwise it is drawn again where it stood.
  FillEllipse(SunX, SunY, sun, sun);

  DrawTrailNearDisc(ex, ey, earth);
  DrawTrailNearDisc(mx, my, marker);
  DrawTrailNearDisc(vx, vy, VenusRadiusPx);
  DrawTrailNear({AsTrailPoint(old.a), AsTrailPoint(old.f1)});
  DrawTrailNear({AsTrailPoint(old.b), AsTrailPoint(old.f2)});
  if (ShadowDrawn) DrawTrailNear({{vx, vy}, AsTrailPoint(old.f1), AsTrailPoint(old.f2)});
  DrawTrailNearDisc(SunX, SunY, sun);
  ShadowDrawn = false;
}

void PaintFrame(long double t) {
  using namespace graphics;
  using plotting::WorldToPixelX;
  using plotting::WorldToPixelY;

  if (ViewOutdated()) FollowLayout();

  OutTextXY(0, LabelBottom(), FrameLabel(), Ink());

  EraseShapes();
  UpdatePositions(t);
  const std::int64_t vx = WorldToPixelX(VenusPos.X);
  const std::int64_t vy = WorldToPixelY(VenusPos.Y);
  // The trail lies under the overlays, whose rows reach down to it at a large scale, as on a
  // clean screen where it was drawn first; and over the grey triangle.
  if (ShowTrail) GrowTrail(vx, vy);
  PaintOverlays(t);  // under the Sun and the bodies

  // After the new positions: the Sun moves in the view from the Earth.
  Disc(SunX, SunY, SunRadiusPx, Yellow, SunRimWidth(), SunRimColor());

  const Shadow now = ShadowConstruction(VenusPolar.Longitude, vx, vy);
  SetFillColor(255, ShadowColor(), ShadowColor());
  if (ShowShadow) ShadowTriangle(now, vx, vy);
  ShadowDrawn = ShowShadow;
  if (ShowShadow) DrawTrailNear({{vx, vy}, AsTrailPoint(now.f1), AsTrailPoint(now.f2)});
  const std::int64_t ex = WorldToPixelX(EarthPos.X);
  const std::int64_t ey = WorldToPixelY(EarthPos.Y);
  Disc(ex, ey, EarthRadiusPx, LightBlue, EarthRingWidth(), EarthRingColor());
  if (LargeEarth) {
    Disc(WorldToPixelX(MarkerPos.X), WorldToPixelY(MarkerPos.Y), MarkerRadiusPx, LightRed,
         MarkerRingWidth(), MarkerRingColor());
    FillEllipse(ex, ey, CentreRadiusPx, CentreRadiusPx);
  }
  SetFillColor(255, VenusColor(), VenusColor());
  FillEllipse(vx, vy, VenusRadiusPx, VenusRadiusPx);
  if (ShowShadow) ShadowLines(now, ShadowEdgeColor());

  PaintOverlayTexts();
  for (const HelpRow& row : HelpLayout()) FrameText(row.x, row.y, row.text);
  // Once more, whole: the erase lines and the shadow of this frame may have crossed it.
  FrameText(0, LabelBottom(), FrameLabel());
}

std::vector<std::string> HelpRows(const std::vector<std::string>& lines, int width,
                                  const std::function<int(const std::string&)>& textWidth) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (textWidth(line) <= width) {
      rows.push_back(line);
      continue;
    }
    const std::string margin = line.substr(0, line.find_first_not_of(' '));
    const std::vector<std::string> items = HelpItems(line);
    const auto rowText = [&](std::size_t from, std::size_t to) {
      std::string text = from == 0 ? "" : margin;  // the first item holds the margin
      for (std::size_t k = from; k < to; ++k) text += items[k];
      return text;
    };
    // best[i]: the first i items in the fewest rows, and of those the breaks whose widest
    // row is the narrowest; `from` is where the last of these rows begins.
    struct Breaks {
      std::size_t rows;
      int widest;
      std::size_t from;
    };
    std::vector<Breaks> best(items.size() + 1,
                             {std::numeric_limits<std::size_t>::max(), 0, 0});
    best[0] = {0, 0, 0};
    for (std::size_t to = 1; to <= items.size(); ++to) {
      for (std::size_t from = 0; from < to; ++from) {
        const int w = textWidth(rowText(from, to));
        if (w > width && to - from > 1) continue;  // one item alone may be too wide
        const Breaks b{best[from].rows + 1, std::max(best[from].widest, w), from};
        if (b.rows < best[to].rows || (b.rows == best[to].rows && b.widest < best[to].widest)) {
          best[to] = b;
        }
      }
    }
    std::vector<std::string> lineRows;
    for (std::size_t to = items.size(); to > 0; to = best[to].from) {
      lineRows.insert(lineRows.begin(), rowText(best[to].from, to));
    }
    rows.insert(rows.end(), lineRows.begin(), lineRows.end());
  }
  return rows;
}

std::vector<HelpRow> HelpLayout() {
  using namespace graphics;
  const std::vector<std::string> lines = {" " + Translate(TextLanguage, kHelpLine1),
                                          " " + Translate(TextLanguage, PageTexts
                                                                            ? kPageHelpLine2
                                                                            : kHelpLine2)};
  // The anchors stand the width of a "T" and 5 pixels apart, or a text cell's height where
  // that is more: a row's cell ends no lower than where the next row's begins.
  const int step = std::max(TextWidthT + 5, TextHeightT);
  std::vector<std::string> rows = lines;
  std::vector<HelpRow> layout;
  if (HideLegend) return layout;
  if (PlainFrame()) {
    // The plain frame's two lines stand as they always did, cut at the right edge (line 1
    // is 1120 pixels wide at scale 1).
    for (std::size_t i = 0; i < lines.size(); ++i) {
      layout.push_back({lines[i], MaxY() - 5 - step * static_cast<int>(lines.size() - 1 - i)});
    }
    return layout;
  }
  // Otherwise in rows that fit between the margins, the first glyph and the bottom of the
  // last cell the margin from the edges; the scene gives way (Layout.h).
  const int x = std::max(0, kLayoutMargin - DrawCanvas->TextWidth(" "));
  rows = HelpRows(lines, MaxX() + 1 - kLayoutMargin - x,
                  [](const std::string& text) { return DrawCanvas->TextWidth(text); });
  // Where the rows would reach above the bottom quarter of the screen (a large scale on a
  // small screen), the two lines stand as they are, cut at the right edge: the help never
  // takes the middle of the animation.
  const int height = MaxY() + 1;
  if (height - kLayoutMargin - step * static_cast<int>(rows.size() - 1) - TextHeightT <
      height - height / 4) {
    rows = lines;
  }
  int y = MaxY() + 1 - kLayoutMargin - step * static_cast<int>(rows.size() - 1);
  for (const std::string& text : rows) {
    layout.push_back({text, y, x});
    y += step;
  }
  return layout;
}

void ToggleLegend() {
  HideLegend = !HideLegend;
  ClearAndRedrawTrail();
}

void InitializeScene() {
  HideLegend = false;
  ShadowDrawn = false;
  PauseAfterFrame = true;
  ClearTrail(VenusTrail);
}

std::string FrameLabel() {
  using graphics::Translate;
  const graphics::Language language = graphics::TextLanguage;
  std::string label =
      Geocentric ? (Synodic ? Translate(language, "geozentrisch, synodisch")
                            : Translate(language, "geozentrisch, siderisch"))
                 : (Synodic ? Translate(language, "synodisch") : Translate(language, "siderisch"));
  if (RealSkyOn()) label += ", " + Translate(language, "wirklicher Himmel");
  return " " + label;
}

void EraseTrail() {
  // Painted over run by run, a long trail costs time with its length, and each run is an area
  // that the front end repaints. The whole canvas cleared costs the same for any trail; the
  // next frame then draws everything, as on a clean screen.
  if (TrailPixels(VenusTrail) > 0) graphics::ClearScreen();
  ClearTrail(VenusTrail);
}

void ClearAndRedrawTrail() {
  graphics::ClearScreen();
  ShadowDrawn = false;
  ForgetOverlays();
  ForEachTrailRun(VenusTrail, DrawTrailRun);
}

Mapping CurrentMapping() {
  return {static_cast<long double>(plotting::WorldToPixelX(0)),
          static_cast<long double>(plotting::WorldToPixelY(0)), plotting::ScaleX};
}

// Venus's trail, drawn under the mapping `before`, carried to the world window in use and a
// screen of width x height pixels: each of its pixels taken about the world's origin to the
// new scale and joined to its neighbours by lines, so that a trail drawn larger has no
// gaps. Its last point is Venus's pixel now, from which it grows on.
Trail Carried(const Trail& trail, const Mapping& before, int width, int height) {
  const Mapping after = CurrentMapping();
  const auto carried = [&](int x, int y) {
    const long double factor = after.scale / before.scale;
    return TrailPoint{std::llround(after.x0 + (x - before.x0) * factor),
                      std::llround(after.y0 + (y - before.y0) * factor)};
  };
  Trail made;
  const auto join = [&](TrailPoint from, TrailPoint to) {
    made.started = false;
    ExtendTrail(made, width, height, from);
    ExtendTrail(made, width, height, to);
  };
  ForEachTrailRun(trail, [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      const TrailPoint here = carried(x, y);
      join(here, here);
      // Each pair of neighbours once: right, and the three below.
      constexpr int kNeighbours[][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
      for (const auto& [dx, dy] : kNeighbours) {
        if (InTrail(trail, x + dx, y + dy)) join(here, carried(x + dx, y + dy));
      }
    }
  });
  made.started = trail.started;
  made.last = {plotting::WorldToPixelX(VenusPos.X), plotting::WorldToPixelY(VenusPos.Y)};
  return made;
}

void FollowLayout() {
  const Mapping before = CurrentMapping();
  SetUpView();
  // The texts may stand elsewhere even where the scene stays: the screen is drawn afresh,
  // the trail carried into the scene's new place.
  VenusTrail = Carried(VenusTrail, before, graphics::MaxX() + 1, graphics::MaxY() + 1);
  ClearAndRedrawTrail();
}

void DrawFrame(long double t) {
  PaintFrame(t);
  if (PauseAfterFrame) graphics::Delay(10);
}

}  // namespace animation
