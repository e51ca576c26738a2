#include "model/OrbitModel.h"

#include "model/RealSky.h"

#include <array>
#include <cmath>

namespace animation {
namespace {

constexpr long double kTwoPi = 2 * VenusPhase;  // VenusPhase is π; doubling is exact

// δ - VenusPhase at the four events of the period that starts at a superior conjunction
// (δ ≡ π): δ ≡ -arccos 0.72, 0 and +arccos 0.72 follow, each taken past π.
struct EventOffset {
  Configuration kind;
  long double offset;  // radians
};

const std::array<EventOffset, 4>& Offsets() {
  static const long double a = std::acos(VenusOrbitRadius);
  static const std::array<EventOffset, 4> offsets = {{
      {Configuration::SuperiorConjunction, 0},
      {Configuration::GreatestEasternElongation, VenusPhase - a},
      {Configuration::InferiorConjunction, VenusPhase},
      {Configuration::GreatestWesternElongation, VenusPhase + a},
  }};
  return offsets;
}

long double EventTime(long double period, long double offset) {
  return (period * kTwoPi + offset) / SynodicRate;
}

// The event next to t on one side. The period index of t is taken one either way, so a
// rounded index still brackets t; the event times rise with the period and the offset.
ConfigurationEvent Neighbour(long double t, bool after) {
  const long double m = std::floor(SynodicRate * t / kTwoPi);
  ConfigurationEvent best{Configuration::SuperiorConjunction, after ? INFINITY : -INFINITY};
  // Counted by a whole offset: "n += 1" on the index itself stops changing it past 2^64.
  for (int k = -1; k <= 1; ++k) {
    for (const EventOffset& e : Offsets()) {
      const long double time = EventTime(m + k, e.offset);
      if (after ? time > t && time < best.time : time < t && time > best.time) {
        best = {e.kind, time};
      }
    }
  }
  return best;
}

}  // namespace

long double CycleTime(long double t) {
  const long double r = std::fmod(t, CycleDays);  // exact, with the sign of t
  if (r >= 0) return r;
  // Rounded as t + CycleDays itself would be; a sum that rounds up to CycleDays is the start
  // of the next cycle.
  const long double up = r + CycleDays;
  return up < CycleDays ? up : 0;
}

plotting::PolarVector TeachingModel::Earth(long double t) const {
  return {EarthOrbitRadius, EarthRate * CycleTime(t), 0};
}

plotting::PolarVector TeachingModel::Venus(long double t) const {
  return {VenusOrbitRadius, VenusRate * CycleTime(t) + VenusPhase, 0};
}

ViewFromEarth TeachingModel::VenusFromEarth(long double t) const {
  // In the frame that turns with the Earth: the Earth at (1, 0), the Sun at the origin,
  // Venus at r (cos δ, sin δ), δ Venus's longitude relative to the Earth's.
  const long double d = SynodicRate * t + VenusPhase;
  const long double r = VenusOrbitRadius, c = std::cos(d), s = std::sin(d);
  ViewFromEarth v;
  v.distance = std::sqrt(1 + r * r - 2 * r * c);
  // Earth to Sun (-1, 0), Earth to Venus (r c - 1, r s).
  v.elongation = std::atan2(r * std::fabs(s), 1 - r * c);
  // Seen from the Earth, Venus lies anticlockwise from the Sun (at a greater longitude,
  // east) when the cross product of the two directions, -r s, is positive.
  v.east = s < 0;
  // Venus to Sun -r (c, s), Venus to Earth (1 - r c, -r s): dot r (r - c), |cross| r |s|.
  v.phaseAngle = std::atan2(std::fabs(s), r - c);
  v.litFraction = (1 + std::cos(v.phaseAngle)) / 2;
  return v;
}

ConfigurationEvent TeachingModel::NextConfiguration(long double t) const {
  return Neighbour(t, true);
}

ConfigurationEvent TeachingModel::PreviousConfiguration(long double t) const {
  return Neighbour(t, false);
}

namespace {

bool realSkyOn = false;

}  // namespace

const OrbitModel& Model() {
  static const TeachingModel teaching;
  if (realSkyOn) return TheRealSky();
  return teaching;
}

bool RealSkyOn() { return realSkyOn; }

void UseRealSky(bool on) { realSkyOn = on; }

}  // namespace animation
