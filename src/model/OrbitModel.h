// The orbit model behind one interface: where the Earth and Venus stand about the Sun at a
// model time, how Venus looks from the Earth, and when her configurations fall. It knows no
// pixels, no frame of the picture and no setting of the screen: the picture asks the model,
// never the other way round. Days, radians, world units (the Earth's orbit radius).
#pragma once

#include "model/Vectors.h"

namespace animation {

#ifdef __EMSCRIPTEN__
// WebAssembly's long double is IEEE binary128 in software: every 80-bit constant below is
// exact in it, and it rounds no coarser; the browser's tests compare its pictures with the
// desktop's pixel for pixel.
static_assert(__LDBL_MANT_DIG__ == 113, "the browser build expects binary128 long double");
#else
static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64,
              "the model needs 80-bit extended precision");
#endif

// Each constant is the 80-bit value nearest to its closed form, written exactly in hex.
inline constexpr long double EarthRate = 0x8.cec18f99bb58958p-9L;   // 2π/365.25 rad per day
inline constexpr long double VenusRate = 0xe.4ffa8959d06ff2fp-9L;   // 13π/1461 rad per day
inline constexpr long double VenusPhase = 0xc.90fdaa22168c235p-2L;  // π: longitude at time 0
inline constexpr long double EarthOrbitRadius = 1.0L;               // world units
inline constexpr long double VenusOrbitRadius = 0.72L;              // world units
// The rate of Venus's longitude relative to the Earth's, δ' in rad per day. Both rates lie
// in [2^-6, 2^-5), so the difference is exact.
inline constexpr long double SynodicRate = VenusRate - EarthRate;
// Eight years: the Earth turns 8 times, Venus 13 times and the marker 96 times, so every body
// stands where it stood.
inline constexpr long double CycleDays = 2922;

// t reduced to the eight-year cycle, in [0, CycleDays): exact for t >= 0, and for t < 0
// rounded as t + k CycleDays itself would be. The angles are taken from it, so the positions
// at t and t + CycleDays are the same numbers and round to the same pixels, ties included
// (the angle of an unreduced time is rounded at that time's own size).
long double CycleTime(long double t);

// In time order within a synodic period, starting at the superior conjunction.
enum class Configuration {
  SuperiorConjunction,        // Venus behind the Sun
  GreatestEasternElongation,  // evening star, furthest from the Sun
  InferiorConjunction,        // Venus between the Sun and the Earth
  GreatestWesternElongation,  // morning star, furthest from the Sun
};

struct ConfigurationEvent {
  Configuration kind;
  long double time;  // days
};

struct ViewFromEarth {
  long double elongation;   // angle at the Earth between the Sun and Venus, 0 to arcsin 0.72
  bool east;                // Venus east of the Sun (evening star); false also at 0 and π
  long double phaseAngle;   // angle at Venus between the Sun and the Earth, 0 to π
  long double litFraction;  // the lit part of the disc seen from the Earth, (1 + cos i) / 2
  long double distance;     // Earth to Venus, world units: 0.28 to 1.72
};

class OrbitModel {
 public:
  virtual ~OrbitModel() = default;
  // Heliocentric and sidereal, in the plane of the Earth's orbit: the radius in world units,
  // the longitude in radians (not reduced to one turn).
  virtual plotting::PolarVector Earth(long double t) const = 0;
  virtual plotting::PolarVector Venus(long double t) const = 0;
  virtual ViewFromEarth VenusFromEarth(long double t) const = 0;
  // The first event strictly after t and the last strictly before it. Applied to the time of
  // an event they give its neighbours, never the event itself.
  virtual ConfigurationEvent NextConfiguration(long double t) const = 0;
  virtual ConfigurationEvent PreviousConfiguration(long double t) const = 0;
};

// The teaching model: circular, coplanar orbits run through uniformly, the Earth's of radius
// 1 in 365.25 days, Venus's of radius 0.72 thirteen times in eight years; day 0 is a
// superior conjunction. Every event in closed form. Its positions' angles are taken at
// CycleTime(t), so that t and t + CycleDays give the same numbers.
class TeachingModel final : public OrbitModel {
 public:
  plotting::PolarVector Earth(long double t) const override;
  plotting::PolarVector Venus(long double t) const override;
  ViewFromEarth VenusFromEarth(long double t) const override;
  ConfigurationEvent NextConfiguration(long double t) const override;
  ConfigurationEvent PreviousConfiguration(long double t) const override;
};

// The model that the picture, the rows and the commands ask: the teaching model, or the
// real sky (RealSky.h) while it is on. Every run starts with it off.
const OrbitModel& Model();
bool RealSkyOn();
void UseRealSky(bool on);

}  // namespace animation
