// The orbit model: model time in days, the positions of the Earth, Venus and the marker on
// the Earth's rim in world units (one unit the Earth's orbit radius, Sun at the origin), in
// the sidereal or the synodic frame. All arithmetic is 80-bit long double. GUI thread only.
#pragma once

#include "plotting/Vectors.h"

#include <cstdint>

namespace animation {

static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64,
              "the model needs 80-bit extended precision");

inline long double ModelTime = 0;     // days
inline long double TimeStep = 0;      // days per step
inline std::int32_t TimeDirection = 1;  // +1 or -1
inline bool Synodic = false;
inline bool ShowShadow = false;
inline bool LargeEarth = false;
inline bool SingleStep = false;

inline plotting::PolarVector EarthPolar{}, VenusPolar{}, MarkerPolar{};
inline plotting::CartesianVector EarthPos{}, VenusPos{}, MarkerPos{};
inline std::int32_t SunX = 0, SunY = 0;  // pixels
inline std::int32_t SunRadiusPx = 0, EarthRadiusPx = 0, VenusRadiusPx = 0;
inline long double MarkerOrbitRadius = 0;  // world units

void SetUpOrbits();
void AdvanceTime();
void UpdatePositions(long double t);

}  // namespace animation
