#include "picture/Orbits.h"

#include "picture/DrawState.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/WorldWindow.h"

namespace animation {

void SetUpOrbits() {
  SingleStep = false;
  SetUpView();
  SetSizes();
  TimeStep = FirstStep;
  UseRealSky(FirstRealSkyTime.has_value());
  ModelTime = FirstRealSkyTime.value_or(FirstTime);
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
  const long double half = Geocentric ? GeocentricHalfHeight : WindowHalfHeight;
  plotting::SetPixelWindow(0, maxX, 0, maxY);
  // The quotient first, then the product: equal scales on both axes.
  plotting::SetWorldWindow(maxX * (-half / maxY), maxX * (half / maxY), -half, half);
  SunX = plotting::WorldToPixelX(0);
  SunY = plotting::WorldToPixelY(0);
  SetEarthSize();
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
