/*
 * Draws a frame without clearing the screen: the old shapes are painted over in white at the
 * positions still held from the last frame, then UpdatePositions moves those shared positions to
 * time t and the new shapes are drawn there. The erasing must therefore stay ahead of
 * UpdatePositions and use the same window and radii as the drawing before it. ShadowConstruction
 * serves both halves, so old and new shadows follow the same geometry.
 */
#include "animation/Scene.h"

#include "animation/Orbits.h"
#include "animation/Overlays.h"
#include "graphics/DrawState.h"
#include "graphics/Services.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"
#include "plotting/WorldWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace animation {
namespace {

const std::string kLabelSynodic = " synodisch";
const std::string kLabelSidereal = " siderisch";
const std::string kHelpLine1 =
    " \"r\": siderisch/synodisch, \"z\": Schatten ein/aus, \"->\": schneller, "
    "\"<-\": langsamer, \"e\": Einzelschritt ein/aus, ";
// The literal is split after \xDF because a hex escape takes in all hex digits that follow, and
// the "e" is one.
const std::string kHelpLine2 =
    " \"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, "
    "\"Ctrl-C\": Abbruch des Programmes";

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
std::int64_t RoundToPixel(long double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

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

// Fills with the colour set last, so the caller calls SetFillColor first.
void ShadowTriangle(const Shadow& s, std::int64_t vx, std::int64_t vy) {
  const graphics::CanvasPoint points[3] = {ToCanvas({vx, vy}), ToCanvas(s.f1), ToCanvas(s.f2)};
  graphics::FillPoly(3, points);
}

}  // namespace

// Takes the two ends of the Sun's diameter at right angles to the given longitude and extends the
// line from each through Venus; the lines cross there, and the shadow opens beyond.
Shadow ShadowConstruction(long double longitude, std::int64_t vx, std::int64_t vy) {
  const long double radius = SunRadiusPx;
  const auto rim = [&](long double angle) {
    // The sine is subtracted in y because pixel rows count downwards.
    return ShadowPoint{SunX + RoundToPixel(radius * std::cos(angle)),
                       SunY - RoundToPixel(radius * std::sin(angle))};
  };
  Shadow s;
  s.a = rim(longitude + HalfPi);
  s.b = rim(longitude - HalfPi);
  // Three times the way from the rim to Venus: with a.x = 100 and vx = 150, f1.x = 3 * 50 + 100 =
  // 250.
  s.f1 = {3 * (vx - s.a.x) + s.a.x, 3 * (vy - s.a.y) + s.a.y};
  s.f2 = {3 * (vx - s.b.x) + s.b.x, 3 * (vy - s.b.y) + s.b.y};
  return s;
}

void PaintFrame(long double t) {
  using namespace graphics;
  using plotting::WorldToPixelX;
  using plotting::WorldToPixelY;

  OutTextXY(0, 2 * TextWidthT, Synodic ? kLabelSynodic : kLabelSidereal, Black);

  // The previous frame's shapes, painted over where that frame drew them.
  SetFillColor(255, White, White);
  // After a set-up, SetUpOrbits has supplied these positions, so the first frame has something to
  // paint over.
  std::int64_t vx = WorldToPixelX(VenusPos.X);
  std::int64_t vy = WorldToPixelY(VenusPos.Y);
  FillEllipse(WorldToPixelX(EarthPos.X), WorldToPixelY(EarthPos.Y), EarthRadiusPx, EarthRadiusPx);
  FillEllipse(WorldToPixelX(MarkerPos.X), WorldToPixelY(MarkerPos.Y), 2, 2);
  FillEllipse(vx, vy, VenusRadiusPx, VenusRadiusPx);
  const Shadow old = ShadowConstruction(VenusPolar.Longitude, vx, vy);
  ShadowLines(old, White);
  SetFillColor(255, White, White);
  if (ShowShadow) ShadowTriangle(old, vx, vy);

  PaintOverlays(t);  // under the Sun and the bodies
  // The Sun never moves but is drawn each time, as the white shadow lines start on its rim and can
  // cut into it.
  SetFillColor(255, Yellow, Yellow);
  FillEllipse(SunX, SunY, SunRadiusPx, SunRadiusPx);

  UpdatePositions(t);

  vx = WorldToPixelX(VenusPos.X);
  vy = WorldToPixelY(VenusPos.Y);
  const Shadow now = ShadowConstruction(VenusPolar.Longitude, vx, vy);
  SetFillColor(255, LightGray, LightGray);
  if (ShowShadow) ShadowTriangle(now, vx, vy);
  SetFillColor(255, LightBlue, LightBlue);
  const std::int64_t ex = WorldToPixelX(EarthPos.X);
  const std::int64_t ey = WorldToPixelY(EarthPos.Y);
  FillEllipse(ex, ey, EarthRadiusPx, EarthRadiusPx);
  if (LargeEarth) {
    SetFillColor(255, LightRed, LightRed);
    FillEllipse(WorldToPixelX(MarkerPos.X), WorldToPixelY(MarkerPos.Y), 2, 2);
    FillEllipse(ex, ey, 1, 1);
  }
  SetFillColor(255, Black, Black);
  FillEllipse(vx, vy, VenusRadiusPx, VenusRadiusPx);
  // Drawn after the discs, so the lines stay visible across Venus and the Earth.
  if (ShowShadow) ShadowLines(now, Black);

  OutTextXY(0, MaxY() - TextWidthT - 10, kHelpLine1, Black);
  OutTextXY(0, MaxY() - 5, kHelpLine2, Black);
}

void DrawFrame(long double t) {
  PaintFrame(t);
  graphics::Delay(10);
}

}  // namespace animation
