#include "picture/Orbits.h"

#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/WorldWindow.h"

#include <algorithm>
#include <cmath>

namespace animation {
namespace {

// What the world window was set up for: the screen and the blocks the layout places.
struct ViewInputs {
  int maxX, maxY;
  double scale;
  bool info, venusView, geocentric, legend;
  bool operator==(const ViewInputs&) const = default;
};

ViewInputs Inputs() {
  return {graphics::MaxX(), graphics::MaxY(), graphics::SizeScale, ShowInfo, ShowVenusView,
          Geocentric, !HideLegend};
}

ViewInputs viewInputs{};

}  // namespace

void SetUpOrbits() {
  SingleStep = false;
  TimeStep = FirstStep;
  ModelTime = FirstTime;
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
  LayoutNeeds needs = CurrentNeeds();
  needs.sunX = SunX;
  needs.sunY = SunY;
  needs.reach = static_cast<int>(std::lround(plainScale * units)) + body;
  const SceneCircle circle = FitScene(needs);
  if (circle == SceneCircle{SunX, SunY, needs.reach}) return;
  // Never so small that the large Earth with its marker, or Venus, would touch the Sun and
  // its rim: on a small screen at a large scale the scene then reaches under the texts.
  const int least = graphics::Scaled(20) + graphics::Scaled(25) + graphics::Scaled(2) +
                    2 * graphics::Scaled(1) + 2;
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
