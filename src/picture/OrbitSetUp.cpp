#include "picture/Orbits.h"

#include "model/Configurations.h"
#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/WorldWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace animation {
namespace {

// What the world window was set up for: the screen and the blocks the layout places.
struct ViewInputs {
  int maxX, maxY;
  double scale;
  bool info, venusView, geocentric, legend, dark, realSky;
  int dayFigures;  // what the rows are laid out for; 0 without the information
  bool operator==(const ViewInputs&) const = default;
};

ViewInputs Inputs() {
  return {graphics::MaxX(), graphics::MaxY(), graphics::SizeScale, ShowInfo, ShowVenusView,
          Geocentric, !HideLegend, Dark, RealSkyOn(),
          ShowInfo ? ReservedDayFigures(ModelTime) : 0};
}

ViewInputs viewInputs{};

}  // namespace

void SetUpOrbits() {
  SingleStep = false;
  TimeStep = FirstStep;
  UseRealSky(FirstRealSkyTime.has_value());
  ModelTime = FirstRealSkyTime.value_or(FirstTime);
  // The fonts and the time before the view: the layout measures the texts at that time.
  SetSizes();
  SetUpView();
  // Sidereal, whatever Synodic holds: these are what the first frame paints over.
  VenusPolar = Model().Venus(ModelTime);
  plotting::PolarToCartesian(VenusPolar, VenusPos);
  EarthPolar = Model().Earth(ModelTime);
  plotting::PolarToCartesian(EarthPolar, EarthPos);
  MarkerPolar = {MarkerOrbitRadius, MarkerRate * CycleTime(ModelTime) + MarkerPhase, 0};
  plotting::PolarToCartesian(MarkerPolar, MarkerPos);
  plotting::AddVectors(EarthPos, MarkerPos, MarkerPos);
  if (Geocentric) MoveOriginToEarth();
}

void SetUpView() {
  const int maxX = graphics::MaxX();
  const int maxY = graphics::MaxY();
  viewInputs = Inputs();
  const long double half = Geocentric ? GeocentricHalfHeight : WindowHalfHeight;
  plotting::SetPixelWindow(0, maxX, 0, maxY);
  // The quotient first, then the product: equal scales on both axes.
  plotting::SetWorldWindow(maxX * (-half / maxY), maxX * (half / maxY), -half, half);
  SunX = plotting::WorldToPixelX(0);
  SunY = plotting::WorldToPixelY(0);
  RowsLimit = INT_MAX;
  if (graphics::FaceLimit != 4) {
    graphics::FaceLimit = 4;
    graphics::SetTextStyle(12, 0);
  }
  if (!PlainFrame()) FitView();
  SetEarthSize();
}

void FitView() {
  // What must stay on the screen about the centre: the Earth's orbit with the large Earth,
  // its marker's spot and a pixel of air; from the Earth, Venus at her greatest distance.
  const long double units = Geocentric ? 1.72L : EarthOrbitRadius;
  const int body = Geocentric ? graphics::Scaled(5) + 1
                              : graphics::Scaled(25) + graphics::Scaled(2) + 1;
  const long double plainScale = plotting::ScaleX;  // pixels per unit
  const int plainReach = static_cast<int>(std::lround(plainScale * units)) + body;
  // Never so small that the large Earth with its marker, or Venus, would touch the Sun and
  // its rim; and no smaller than a third of the plain frame's, or the bodies crowd the Sun.
  const int least = graphics::Scaled(20) + graphics::Scaled(25) + graphics::Scaled(2) +
                    2 * graphics::Scaled(1) + 2;
  const int enough = std::max(least + body, plainReach / 3);
  // The texts at the scale's face, else at the largest smaller one where every block fits
  // and leaves the scene enough room; at each face the rows across the screen, else in the
  // column that leaves the scene the most room.
  const int width = graphics::MaxX() + 1;
  double face = 1;
  int rowsLimit = INT_MAX;
  SceneCircle circle;
  const double faces[] = {graphics::SizeScale, 3, 2, 1.5, 1};
  for (const double f : faces) {
    if (f != faces[0] && f >= graphics::SizeScale) continue;
    graphics::FaceLimit = f;
    graphics::SetTextStyle(12, 0);
    bool fits = false;
    SceneCircle best;
    int bestLimit = INT_MAX;
    for (const int limit : {INT_MAX, width * 3 / 4, width * 5 / 8, width / 2, width * 3 / 8}) {
      RowsLimit = limit;
      LayoutNeeds needs = CurrentNeeds();
      needs.sunX = SunX;
      needs.sunY = SunY;
      needs.reach = plainReach;
      const SceneCircle c = FitScene(needs);
      const bool blocksFit = BlocksFit(needs);
      if ((blocksFit && !fits) || (blocksFit == fits && c.reach > best.reach)) {
        best = c;
        bestLimit = limit;
        fits = blocksFit;
      }
      if (fits && c.reach == plainReach) break;
    }
    face = f;
    rowsLimit = bestLimit;
    circle = best;
    if (fits && circle.reach >= enough) break;
  }
  graphics::FaceLimit = face;
  graphics::SetTextStyle(12, 0);
  RowsLimit = rowsLimit;
  if (circle == SceneCircle{SunX, SunY, plainReach}) return;
  const long double scale = std::max(least, circle.reach - body) / units;
  const long double maxX = graphics::MaxX(), maxY = graphics::MaxY();
  plotting::SetWorldWindow(-circle.x / scale, (maxX - circle.x) / scale,
                           -(maxY - circle.y) / scale, circle.y / scale);
  SunX = plotting::WorldToPixelX(0);
  SunY = plotting::WorldToPixelY(0);
}

void SetEarthSize() {
  EarthRadiusPx = graphics::Scaled(LargeEarth ? 25 : 5);
  MarkerOrbitRadius = plotting::PixelToWorldX(EarthRadiusPx) - plotting::PixelToWorldX(0);
}

void SetSizes() {
  graphics::SetTextStyle(12, 0);
  graphics::LineWidth = graphics::Scaled(1);
  SunRadiusPx = graphics::Scaled(20);
  VenusRadiusPx = graphics::Scaled(5);
  MarkerRadiusPx = graphics::Scaled(2);
  CentreRadiusPx = graphics::Scaled(1);
  SetEarthSize();
}

}  // namespace animation

namespace animation {

bool ViewOutdated() { return !(viewInputs == Inputs()); }

}  // namespace animation
