#include "animation/Orbits.h"

#include "graphics/Shapes.h"
#include "graphics/Text.h"
#include "plotting/WorldWindow.h"

namespace animation {

void SetUpOrbits() {
  graphics::SetTextStyle("Courier", 12, 0);
  SingleStep = false;
  SetUpView();
  SunRadiusPx = 20;
  VenusRadiusPx = 5;
  TimeStep = FirstStep;
  ModelTime = FirstTime;
  // Sidereal, whatever Synodic holds: these are what the first frame paints over.
  const long double c = CycleTime(ModelTime);
  VenusPolar = {VenusOrbitRadius, VenusRate * c + VenusPhase, 0};
  plotting::PolarToCartesian(VenusPolar, VenusPos);
  EarthPolar = {EarthOrbitRadius, EarthRate * c, 0};
  plotting::PolarToCartesian(EarthPolar, EarthPos);
  MarkerPolar = {MarkerOrbitRadius, MarkerRate * c + MarkerPhase, 0};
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

}  // namespace animation
