// The real sky ("wirklicher Himmel"): Venus and the Earth on their Keplerian orbits, from
// published mean elements with their rates, inclinations included, beside the teaching
// model and behind the same interface. Pure code: no Qt.
//
// Model time t: days since J2000.0, 2000-01-01 12:00 in Universal Time (UT), the time of the
// dates the program reads and writes (Calendar.h). The elements run in Terrestrial Time:
// the model adds ΔT = TT - UT by the long-term parabola of Morrison and Stephenson (2004),
// -20 s + 32 s ((year - 1820) / 100)^2. It is within about a minute of the measured ΔT from
// 1600 to today (69 s in 2025), far below the elements' own accuracy; it matters for the
// oldest dates only (about 3 hours at the year 1), and after today it is a guess.
//
// Accuracy, against ERFA's ephemerides (epv00, plan94; tests/model/real_sky_erfa.py) over
// 1900 to 2130: the events within 0.08 days (0.071 over 2020 to 2035), the angles of the
// greatest elongations within 0.01 degrees, the elongation at any instant within 0.035
// degrees (the most near the inferior conjunctions, when Venus is nearest), the positions
// within 3·10^-4 AU.
#pragma once

#include "model/OrbitModel.h"
#include "model/Vectors.h"

#include <cmath>
#include <optional>
#include <vector>

namespace animation {

// What the real sky shows of Venus at one instant beyond ViewFromEarth, as seen from the
// Earth (the Earth-Moon barycentre) with the light time applied to Venus.
struct SkyView {
  long double diameter;          // Venus's apparent diameter, arcseconds
  long double sunRadius;         // the Sun's apparent radius, arcseconds
  long double longitudeFromSun;  // Venus's geocentric ecliptic longitude minus the Sun's,
                                 // radians in (-π, π]: positive east of the Sun
  long double latitude;          // Venus's geocentric ecliptic latitude, radians
};

// What the rows and the table of events say about an event of the real sky.
struct EventDetails {
  long double elongation;       // the angle between Venus and the Sun at the event, radians:
                                // at a greatest elongation, the greatest angle
  bool transit;                 // an inferior conjunction at which Venus's disc crosses the
                                // Sun's: the least separation of the centres is below the sum
                                // of the two apparent radii
  long double leastSeparation;  // at an inferior conjunction: the least angle between the
                                // centres, radians, reached at leastTime; else elongation
  long double leastTime;        // days; else the event's time
};

// Venus and the Earth-Moon barycentre on Keplerian ellipses about the Sun whose elements
// drift at their published rates per century. From 1800 to 2050 the set fitted to those
// years; before 1799 and after 2051 the long-range set (3000 BC to 3000 AD); in the year
// between, the two positions are blended with a smooth weight, so that no position, and no
// event, jumps. Kepler's equation is solved to full precision, in long double throughout.
// Events: conjunctions where the geocentric ecliptic longitude of Venus equals the Sun's
// (inferior when Venus is nearer than the Sun), greatest elongations where the angle between
// Venus and the Sun has its maxima; each found by bisection in a fixed grid of times, so an
// event is always the same number, whatever time it was asked from. A search costs about
// 80 microseconds: the model keeps the events it found, with their details once asked, and
// answers from them what they cover. That cache makes a model usable from one thread only.
class RealSkyModel final : public OrbitModel {
 public:
  // Heliocentric, projected into the ecliptic of J2000 (mean ecliptic and equinox): the
  // radius in the plane in AU (the world units), the ecliptic longitude in radians, continuous
  // in time (not reduced to one turn), the latitude 0.
  plotting::PolarVector Earth(long double t) const override;
  plotting::PolarVector Venus(long double t) const override;
  // From the true three-dimensional positions, Venus where she was when the light left her.
  // The distance in AU.
  ViewFromEarth VenusFromEarth(long double t) const override;
  ConfigurationEvent NextConfiguration(long double t) const override;
  ConfigurationEvent PreviousConfiguration(long double t) const override;

  SkyView Sky(long double t) const;
  EventDetails Details(const ConfigurationEvent& event) const;

  // The true heliocentric positions, ecliptic and equinox of J2000, in AU, at the model
  // time t (no light time): the Earth-Moon barycentre and Venus.
  static plotting::CartesianVector EarthPosition(long double t);
  static plotting::CartesianVector VenusPosition(long double t);

 private:
  struct Known {
    ConfigurationEvent event;
    std::optional<EventDetails> details;
  };
  // The interval grown by the event next to its end after it or before it; false when the
  // search found none, and the cache is empty.
  bool Grow(bool after) const;
  // Events dropped from the end farther from t, down to the most kept.
  void Trim(long double t) const;
  // view_ and sky_ for t, unless they are for t already.
  void See(long double t) const;

  // Every event in [from_, to_] (days), in time order; each was found by the search itself,
  // so that the answers are the numbers that a search from anywhere gives.
  mutable std::vector<Known> known_;
  mutable long double from_ = 0, to_ = -1;
  // The view of Venus at the time last asked: a frame's rows, its view of Venus and the
  // view's caption ask for the same time, and the light time makes it the dearest question
  // after the events (in the browser, whose long double is software, most of a frame's).
  mutable long double seenAt_ = NAN;  // equal to no time: nothing seen yet
  mutable ViewFromEarth view_{};
  mutable SkyView sky_{};
};

// The real sky that Model() gives while it is on: one for the program, keeping its events.
const RealSkyModel& TheRealSky();

// ΔT = TT - UT at model time t, in days (the parabola above).
long double DeltaT(long double t);

}  // namespace animation
