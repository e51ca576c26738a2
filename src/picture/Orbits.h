// The bodies as the picture shows them: model time in days, the positions of the Earth, Venus
// and the marker on the Earth's rim in world units (one unit the Earth's orbit radius, Sun at
// the origin, or the Earth in the view from the Earth), in the sidereal or the synodic frame,
// taken from the orbit model (OrbitModel.h); angles in radians, drawn sizes in pixels. All
// arithmetic is 80-bit long double. GUI thread only.
#pragma once

#include "model/OrbitModel.h"
#include "model/Vectors.h"

#include <cstdint>
#include <optional>

namespace animation {

// Each constant is the 80-bit value nearest to its closed form, written exactly in hex.
inline constexpr long double MarkerRate = 0xd.362257669904e04p-6L;   // 2π/30.4375 rad per day
inline constexpr long double MarkerPhase = 0x8.60a91c16b9b2c23p-1L;  // 4π/3: longitude at time 0
inline constexpr long double HalfPi = 0xc.90fdaa22168c235p-3L;       // π/2: the shadow's corners
inline constexpr long double StartTime = 182.625L;                   // days: half a year
inline constexpr long double StartStep = 0.1L;                       // days per step
inline constexpr long double WindowHalfHeight = 1.1L;  // world units above and below the Sun
// The view from the Earth: world units above and below the Earth, so that Venus at her
// greatest distance (1.72) stays on the screen.
inline constexpr long double GeocentricHalfHeight = 1.9L;

// The step stays between 2^-10 and 2^10 times the start step (about 0.0001 and 102.4 days).
// Slower, a body takes minutes to move one pixel; one doubling faster, the Earth would turn
// more than half a round per step and seem to run backwards. A halving or doubling that
// would leave the range does nothing: the step never becomes 0, and model time and the
// angles stay far from overflow and keep their meaning for years of running.
inline constexpr long double MinTimeStep = StartStep / 1024;
inline constexpr long double MaxTimeStep = StartStep * 1024;

// Where each start of the animation begins; the browser page's address may give others.
inline long double FirstTime = StartTime;  // days
inline long double FirstStep = StartStep;  // days per step
// A start with the real sky on (--date, the page's date=) begins at this model time, days
// since J2000.0 (RealSky.h), in the place of FirstTime; without one, every start has it off.
inline std::optional<long double> FirstRealSkyTime;

inline long double ModelTime = 0;       // days
inline long double TimeStep = 0;        // days per step
inline std::int32_t TimeDirection = 1;  // +1 or -1
inline bool Synodic = false;
inline bool ShowShadow = false;
inline bool LargeEarth = false;
inline bool SingleStep = false;
// The view from the Earth: every position less the Earth's, so the Earth stands at the origin
// in the middle of the screen and the Sun moves (SunX, SunY follow it).
inline bool Geocentric = false;
inline bool ShowTrail = false;  // draw Venus's trail (Trail.h)

// The marker's polar vector is relative to the Earth's centre; MarkerPos is absolute.
inline plotting::PolarVector EarthPolar{}, VenusPolar{}, MarkerPolar{};
inline plotting::CartesianVector EarthPos{}, VenusPos{}, MarkerPos{};
inline std::int32_t SunX = 0, SunY = 0;  // pixels
// The drawn sizes: the layout's times graphics::SizeScale (SetSizes).
inline std::int32_t SunRadiusPx = 0, EarthRadiusPx = 0, VenusRadiusPx = 0;
inline std::int32_t MarkerRadiusPx = 0;  // the marker's spot on the large Earth's rim
inline std::int32_t CentreRadiusPx = 0;  // the dot at the large Earth's centre
// The Earth's drawn radius in world units, so that the marker sits on the drawn rim.
inline long double MarkerOrbitRadius = 0;

// Start values of the whole model state: zeros, time forwards, every flag off, the real sky
// too, the start at StartTime with StartStep.
void InitializeOrbits();
// Font, window mapping, sizes (SetSizes), FirstStep and FirstTime (or the real sky on at
// FirstRealSkyTime), and the sidereal start positions (less the Earth's in the view from
// the Earth).
// Draws nothing. It sets the drawing layer's font and reads the screen's size, so it is
// built with the drawing layer (OrbitSetUp.cpp); the rest of the model is pure code.
void SetUpOrbits();
// The world window of the view (Geocentric or not) from the screen's size, the Sun's pixel at
// the origin and the marker's radius for that window's scale (OrbitSetUp.cpp).
// Outside the plain frame (Layout.h) the world window is then fitted into what the texts
// leave free (FitView).
void SetUpView();
// The world window's scale reduced and its centre moved so that the circle the scene needs
// keeps the layout's margin from every block of texts and from the edges; the rows across
// the screen or in the column that leaves the scene most room (RowsLimit), the texts at the
// scale's face or the largest smaller one (FaceLimit) at which every block fits and the
// scene keeps a third of its radius (OrbitSetUp.cpp).
void FitView();
// Whether the screen's size, the scale or a block of texts changed since SetUpView, or
// the day outgrew the figures the rows were laid out for.
bool ViewOutdated();
void AdvanceTime();
// The polar and Cartesian positions at model time t: the Earth's and Venus's from the model
// (Model()), the marker's from the angle at CycleTime(t); in the frame and view shown.
void UpdatePositions(long double t);
// With Geocentric: the Earth's position taken from every position, the Sun's pixel at minus
// the Earth's position. The differences are formed in extended precision, before any rounding
// to pixels.
void MoveOriginToEarth();
// EarthRadiusPx for the current LargeEarth and scale, and MarkerOrbitRadius to match it
// (OrbitSetUp.cpp).
void SetEarthSize();
// The scene's font, line width and radii for the current graphics::SizeScale; the marker's
// radius and position follow the Earth's (OrbitSetUp.cpp).
void SetSizes();

}  // namespace animation
