/*
 * Turns a model time into the shared positions of the bodies. UpdatePositions takes polar vectors
 * from the model, goes over to the synodic frame while they are still angles, converts them and
 * moves the origin last. It reads MarkerOrbitRadius, so SetEarthSize has to come first.
 */
#include "picture/Orbits.h"

#include "picture/WorldWindow.h"

#include <cmath>

namespace animation {

void InitializeOrbits() {
  FirstTime = StartTime;
  FirstStep = StartStep;
  FirstRealSkyTime.reset();
  UseRealSky(false);
  ModelTime = 0;
  TimeStep = 0;
  TimeDirection = 1;
  Synodic = ShowShadow = LargeEarth = SingleStep = Geocentric = ShowTrail = false;
  EarthPolar = VenusPolar = MarkerPolar = {};
  EarthPos = VenusPos = MarkerPos = {};
  SunX = SunY = 0;
  SunRadiusPx = EarthRadiusPx = VenusRadiusPx = MarkerRadiusPx = CentreRadiusPx = 0;
  MarkerOrbitRadius = 0;
}

void AdvanceTime() { ModelTime = ModelTime + (TimeDirection * TimeStep); }

void UpdatePositions(long double t) {
  EarthPolar = Model().Earth(t);
  VenusPolar = Model().Venus(t);
  MarkerPolar = {MarkerOrbitRadius, MarkerRate * CycleTime(t) + MarkerPhase, 0};
  if (Synodic) {
    VenusPolar.Longitude = VenusPolar.Longitude - EarthPolar.Longitude;
    MarkerPolar.Longitude = MarkerPolar.Longitude - EarthPolar.Longitude;
    // Cleared last, since both lines above subtract it: Earth 1.0 and Venus 1.5 become 0 and 0.5.
    EarthPolar.Longitude = 0;
  }
  plotting::PolarToCartesian(EarthPolar, EarthPos);
  plotting::PolarToCartesian(VenusPolar, VenusPos);
  plotting::PolarToCartesian(MarkerPolar, MarkerPos);
  // Must precede MoveOriginToEarth, which zeroes the EarthPos added here.
  plotting::AddVectors(EarthPos, MarkerPos, MarkerPos);
  if (Geocentric) MoveOriginToEarth();
}

void MoveOriginToEarth() {
  // Taken before EarthPos is cleared; the Sun, at the origin until now, lands on this point.
  const plotting::CartesianVector minusEarth{EarthPos.Length, -EarthPos.X, -EarthPos.Y,
                                             -EarthPos.Z};
  SunX = plotting::WorldToPixelX(minusEarth.X);
  SunY = plotting::WorldToPixelY(minusEarth.Y);
  plotting::AddVectors(VenusPos, minusEarth, VenusPos);
  plotting::AddVectors(MarkerPos, minusEarth, MarkerPos);
  EarthPos = {};
}

}  // namespace animation
