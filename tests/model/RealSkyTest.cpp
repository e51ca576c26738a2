// The real sky's contract and its geometry: events strictly after and before, the same
// number from wherever they are asked, in the order of the enum over the whole range, at
// their own geometry; the transits of Venus of the historical record; the projected
// positions against the true ones, without jumps where the element sets change; the view of
// Venus; the cache of events. Its numbers against an independent ephemeris:
// tests/model/real_sky_erfa.py.
#include "model/RealSky.h"

#include "model/Calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace animation {
namespace {

constexpr long double kDegrees = 180 / VenusPhase;

long double Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return DaysSinceJ2000({year, month, day, hour, minute});
}

// A fresh model for every question: its answers are the search's own, not its cache's
// (TheCacheAnswersAsTheSearchDoes compares the two).
RealSkyModel Sky() { return RealSkyModel(); }

// Times spread over [from, to] by a fixed sequence (no period of the sky divides its step).
std::vector<long double> Spread(long double from, long double to, int count) {
  std::vector<long double> times;
  long double x = 0.5L;
  for (int i = 0; i < count; ++i) {
    x = std::fmod(x + 0.6180339887498948482L, 1.0L);
    times.push_back(from + x * (to - from));
  }
  return times;
}

std::vector<ConfigurationEvent> EventsBetween(long double from, long double to) {
  std::vector<ConfigurationEvent> events;
  for (ConfigurationEvent e = Sky().NextConfiguration(from); e.time < to;
       e = Sky().NextConfiguration(e.time)) {
    events.push_back(e);
  }
  return events;
}

int Kind(const ConfigurationEvent& e) { return static_cast<int>(e.kind); }

TEST(RealSky, NextIsStrictlyAfterAndPreviousStrictlyBefore) {
  for (const long double t : Spread(Day(1, 1, 1), Day(3000, 12, 31), 300)) {
    const ConfigurationEvent next = Sky().NextConfiguration(t);
    const ConfigurationEvent previous = Sky().PreviousConfiguration(t);
    ASSERT_GT(next.time, t) << IsoDate(t);
    ASSERT_LT(previous.time, t) << IsoDate(t);
    ASSERT_LT(next.time - previous.time, 240) << IsoDate(t);
    // Nothing lies between them: they are each other's neighbours.
    const ConfigurationEvent after = Sky().NextConfiguration(previous.time);
    const ConfigurationEvent before = Sky().PreviousConfiguration(next.time);
    EXPECT_EQ(after.time, next.time) << IsoDate(t);
    EXPECT_EQ(Kind(after), Kind(next)) << IsoDate(t);
    EXPECT_EQ(before.time, previous.time) << IsoDate(t);
    EXPECT_EQ(Kind(before), Kind(previous)) << IsoDate(t);
    EXPECT_EQ(Kind(next), (Kind(previous) + 1) % 4) << IsoDate(t);
  }
}

TEST(RealSky, AnEventIsTheSameNumberFromWhereverItIsAsked) {
  for (const ConfigurationEvent& e : EventsBetween(Day(2020, 1, 1), Day(2028, 1, 1))) {
    const ConfigurationEvent previous = Sky().PreviousConfiguration(e.time);
    const ConfigurationEvent next = Sky().NextConfiguration(e.time);
    // At its own time it gives its neighbours, never itself.
    EXPECT_LT(previous.time, e.time);
    EXPECT_GT(next.time, e.time);
    EXPECT_EQ(Sky().NextConfiguration(previous.time).time, e.time);
    EXPECT_EQ(Sky().PreviousConfiguration(next.time).time, e.time);
    // From anywhere before it (back to the event before) and after it (up to the next).
    for (const long double x : Spread(previous.time, e.time, 12)) {
      ASSERT_EQ(Sky().NextConfiguration(x).time, e.time) << IsoDate(x);
    }
    for (const long double x : Spread(e.time, next.time, 12)) {
      ASSERT_EQ(Sky().PreviousConfiguration(x).time, e.time) << IsoDate(x);
    }
    // From the times next to it.
    EXPECT_EQ(Sky().NextConfiguration(std::nextafter(e.time, -INFINITY)).time, e.time);
    EXPECT_EQ(Sky().PreviousConfiguration(std::nextafter(e.time, INFINITY)).time, e.time);
    // From the grid times of the search and halfway between them.
    for (long double x = std::floor(e.time / 8) * 8 - 32; x < e.time; x += 8) {
      ASSERT_EQ(Sky().NextConfiguration(x).time, e.time) << IsoDate(x);
    }
  }
}

// One model asked as the animation, the rows and the jumps ask it: time running on in small
// steps both ways, at the events themselves and next to them, jumps near and far. Every
// answer, and the details of every event, is what a fresh model's search gives.
TEST(RealSky, TheCacheAnswersAsTheSearchDoes) {
  const RealSkyModel cached;
  std::vector<long double> times;
  for (long double t = Day(2019, 1, 1); t < Day(2031, 1, 1); t += 2.3L) times.push_back(t);
  for (long double t = Day(2031, 1, 1); t > Day(2024, 1, 1); t -= 3.1L) times.push_back(t);
  for (const ConfigurationEvent& e : EventsBetween(Day(2020, 1, 1), Day(2022, 1, 1))) {
    times.insert(times.end(), {e.time, std::nextafter(e.time, -INFINITY),
                               std::nextafter(e.time, INFINITY), e.time + 0.05L});
  }
  // Just outside the events known and far away, ahead and behind; before year 1 and after
  // 3000 too.
  times.insert(times.end(), {Day(2024, 1, 1) - 590, Day(2031, 1, 1) + 590, Day(1600, 1, 1),
                             Day(1600, 1, 1) + 400, Day(2600, 1, 1), Day(2600, 1, 1) - 599,
                             -1e6L, 1e6L, 0});
  for (const long double t : Spread(Day(1, 1, 1), Day(3000, 12, 31), 40)) times.push_back(t);
  for (const long double t : times) {
    for (const bool next : {true, false}) {
      const RealSkyModel fresh;
      const ConfigurationEvent a =
          next ? cached.NextConfiguration(t) : cached.PreviousConfiguration(t);
      const ConfigurationEvent b =
          next ? fresh.NextConfiguration(t) : fresh.PreviousConfiguration(t);
      ASSERT_EQ(a.time, b.time) << (next ? "next after " : "previous before ") << IsoDate(t);
      ASSERT_EQ(Kind(a), Kind(b)) << IsoDate(t);
      const EventDetails x = cached.Details(a), y = fresh.Details(b);
      ASSERT_EQ(x.elongation, y.elongation) << IsoDate(a.time);
      ASSERT_EQ(x.transit, y.transit) << IsoDate(a.time);
      ASSERT_EQ(x.leastTime, y.leastTime) << IsoDate(a.time);
    }
  }
}

TEST(RealSky, EventsFollowTheOrderOfTheEnumOverTheWholeRange) {
  const std::vector<ConfigurationEvent> events = EventsBetween(Day(1, 1, 1), Day(3000, 12, 31));
  ASSERT_GT(events.size(), 7400u);
  for (size_t i = 1; i < events.size(); ++i) {
    const ConfigurationEvent& a = events[i - 1];
    const ConfigurationEvent& b = events[i];
    ASSERT_EQ(Kind(b), (Kind(a) + 1) % 4) << IsoDate(b.time);
    // 70 days between a greatest elongation and the inferior conjunction, 220 between it
    // and the superior one.
    ASSERT_GT(b.time - a.time, 60) << IsoDate(b.time);
    ASSERT_LT(b.time - a.time, 240) << IsoDate(b.time);
    if (i >= 4) {
      // The synodic period: 580 to 588 days between inferior conjunctions today, a few days
      // more either way between greatest elongations.
      const long double period = b.time - events[i - 4].time;
      ASSERT_GT(period, 570) << IsoDate(b.time);
      ASSERT_LT(period, 600) << IsoDate(b.time);
    }
  }
  // Backwards, the same events.
  const long double from = Day(2300, 1, 1);
  std::vector<ConfigurationEvent> back;
  for (ConfigurationEvent e = Sky().PreviousConfiguration(from); e.time > Day(1700, 1, 1);
       e = Sky().PreviousConfiguration(e.time)) {
    back.push_back(e);
  }
  const std::vector<ConfigurationEvent> forth = EventsBetween(Day(1700, 1, 1), from);
  ASSERT_EQ(back.size(), forth.size());
  for (size_t i = 0; i < back.size(); ++i) {
    ASSERT_EQ(back[i].time, forth[forth.size() - 1 - i].time);
    ASSERT_EQ(Kind(back[i]), Kind(forth[forth.size() - 1 - i]));
  }
}

TEST(RealSky, EventsHaveTheirGeometry) {
  for (const ConfigurationEvent& e : EventsBetween(Day(1790, 1, 1), Day(2060, 1, 1))) {
    const ViewFromEarth view = Sky().VenusFromEarth(e.time);
    const SkyView sky = Sky().Sky(e.time);
    const EventDetails details = Sky().Details(e);
    const std::string when = IsoDate(e.time);
    EXPECT_EQ(details.elongation, view.elongation) << when;
    switch (e.kind) {
      case Configuration::SuperiorConjunction:
      case Configuration::InferiorConjunction: {
        EXPECT_LT(std::fabs(sky.longitudeFromSun), 1e-9L) << when;
        const bool inferior = e.kind == Configuration::InferiorConjunction;
        EXPECT_EQ(view.distance < 1, inferior) << when;
        EXPECT_LT(view.elongation * kDegrees, inferior ? 9 : 2) << when;
        if (!inferior) {
          EXPECT_FALSE(details.transit);
          EXPECT_EQ(details.leastSeparation, details.elongation);
          EXPECT_EQ(details.leastTime, e.time);
        } else {
          EXPECT_LE(details.leastSeparation, details.elongation) << when;
          EXPECT_LT(std::fabs(details.leastTime - e.time), 1.5L) << when;
        }
        break;
      }
      case Configuration::GreatestEasternElongation:
      case Configuration::GreatestWesternElongation: {
        EXPECT_EQ(view.east, e.kind == Configuration::GreatestEasternElongation) << when;
        EXPECT_GT(view.elongation * kDegrees, 45) << when;
        EXPECT_LT(view.elongation * kDegrees, 47.5L) << when;
        EXPECT_FALSE(details.transit);
        // A maximum: less on either side.
        for (const long double d : {0.01L, 1.0L, 10.0L}) {
          EXPECT_LT(Sky().VenusFromEarth(e.time - d).elongation, view.elongation) << when;
          EXPECT_LT(Sky().VenusFromEarth(e.time + d).elongation, view.elongation) << when;
        }
        break;
      }
    }
  }
}

TEST(RealSky, TheTransitsOfTheRecord) {
  // The transits of Venus from 1600 to 2200 (UT dates, Gregorian), and only those.
  const struct {
    int year, month, day;
  } transits[] = {{1631, 12, 7},  {1639, 12, 4}, {1761, 6, 6},  {1769, 6, 3},
                  {1874, 12, 9},  {1882, 12, 6}, {2004, 6, 8},  {2012, 6, 6},
                  {2117, 12, 11}, {2125, 12, 8}};
  std::vector<ConfigurationEvent> found;
  for (const ConfigurationEvent& e : EventsBetween(Day(1600, 1, 1), Day(2200, 1, 1))) {
    if (e.kind == Configuration::InferiorConjunction && Sky().Details(e).transit) {
      found.push_back(e);
    }
  }
  ASSERT_EQ(found.size(), std::size(transits));
  for (size_t i = 0; i < found.size(); ++i) {
    const CivilTime date = DateAt(found[i].time);
    EXPECT_EQ(date.year, transits[i].year) << IsoDate(found[i].time);
    EXPECT_EQ(date.month, transits[i].month) << IsoDate(found[i].time);
    EXPECT_EQ(date.day, transits[i].day) << IsoDate(found[i].time);
  }
  // The least separations of the last two (626.9" and 554.4" in the almanacs), to the
  // elements' accuracy; and the Sun's disc about 945" in June.
  const EventDetails t2004 = Sky().Details(found[6]), t2012 = Sky().Details(found[7]);
  EXPECT_NEAR(t2004.leastSeparation * kDegrees * 3600, 626.9L, 10);
  EXPECT_NEAR(t2012.leastSeparation * kDegrees * 3600, 554.4L, 10);
  EXPECT_NEAR(Sky().Sky(t2004.leastTime).sunRadius, 945.5L, 2);
  // The inferior conjunctions of 2020 and 2028 pass the Sun by far.
  for (const long double from : {Day(2020, 5, 1), Day(2028, 5, 1)}) {
    ConfigurationEvent e = Sky().NextConfiguration(from);
    while (e.kind != Configuration::InferiorConjunction) e = Sky().NextConfiguration(e.time);
    EXPECT_LT(e.time - from, 120) << IsoDate(e.time);
    const EventDetails d = Sky().Details(e);
    EXPECT_FALSE(d.transit) << IsoDate(e.time);
    EXPECT_GT(d.leastSeparation * kDegrees * 3600, 1500) << IsoDate(e.time);
  }
}

TEST(RealSky, TheInferiorConjunctionOf2020) {
  // 2020-06-03 17:43 UT in the almanacs; the elements are good to about 0.07 days.
  ConfigurationEvent e = Sky().NextConfiguration(Day(2020, 6, 1));
  EXPECT_EQ(e.kind, Configuration::InferiorConjunction);
  EXPECT_NEAR(e.time, Day(2020, 6, 3, 17, 43), 0.08L);
  EXPECT_EQ(FormatEventDate(e.time, graphics::Language::German), "am 3. Juni 2020, 18 Uhr UT");
}

TEST(RealSky, ProjectedPositionsAreTheTrueOnesInThePlane) {
  for (const long double t : Spread(Day(1, 1, 1), Day(3000, 12, 31), 500)) {
    const plotting::CartesianVector earth = RealSkyModel::EarthPosition(t);
    const plotting::CartesianVector venus = RealSkyModel::VenusPosition(t);
    const plotting::PolarVector e = Sky().Earth(t), v = Sky().Venus(t);
    for (const auto& [p, c] : {std::pair{e, earth}, std::pair{v, venus}}) {
      EXPECT_EQ(p.Latitude, 0);
      EXPECT_EQ(p.Radius, std::hypot(c.X, c.Y));
      // The longitude runs to 10^4 radians: its last bit is worth 10^-15.
      EXPECT_NEAR(p.Radius * std::cos(p.Longitude), c.X, 1e-14L);
      EXPECT_NEAR(p.Radius * std::sin(p.Longitude), c.Y, 1e-14L);
    }
    EXPECT_NEAR(earth.Length, 1, 0.018L);
    EXPECT_NEAR(venus.Length, 0.7233L, 0.006L);
    // The Earth in the ecliptic of its time, which turns from that of J2000 by 0.27 degrees
    // over the two thousand years to the year 1; Venus 3.4 degrees out of it.
    EXPECT_LT(std::fabs(earth.Z), earth.Length * std::sin(0.3L / kDegrees));
    EXPECT_LT(std::fabs(venus.Z), venus.Length * std::sin(3.41L / kDegrees));
  }
}

TEST(RealSky, LongitudesRunOnWithoutJumps) {
  // Day by day across the changes of the element sets: the Earth moves 0.95 to 1.02
  // degrees a day, Venus 1.58 to 1.63 (a little more in the year 1, with the Earth's orbit
  // more eccentric); the longitudes are not reduced to one turn.
  for (const long double from : {Day(1797, 6, 1), Day(2048, 6, 1), Day(1, 1, 1),
                                 Day(2995, 1, 1)}) {
    plotting::PolarVector e = Sky().Earth(from), v = Sky().Venus(from);
    for (int day = 1; day <= 4 * 365; ++day) {
      const plotting::PolarVector e2 = Sky().Earth(from + day), v2 = Sky().Venus(from + day);
      ASSERT_GT((e2.Longitude - e.Longitude) * kDegrees, 0.94L) << IsoDate(from + day);
      ASSERT_LT((e2.Longitude - e.Longitude) * kDegrees, 1.03L) << IsoDate(from + day);
      ASSERT_GT((v2.Longitude - v.Longitude) * kDegrees, 1.57L) << IsoDate(from + day);
      ASSERT_LT((v2.Longitude - v.Longitude) * kDegrees, 1.64L) << IsoDate(from + day);
      e = e2, v = v2;
    }
  }
  // Far from J2000 the longitude has run through its turns.
  EXPECT_GT(Sky().Earth(Day(2990, 1, 1)).Longitude, 990 * 2 * VenusPhase);
  EXPECT_LT(Sky().Earth(Day(10, 1, 1)).Longitude, -1980 * 2 * VenusPhase);
}

TEST(RealSky, PositionsDoNotJumpWhereTheElementSetsChange) {
  // Around 1799-01-01, 1800-01-01, 2050-01-01 and 2051-01-01 (TT; UT within two minutes):
  // a step of 0.01 days moves a body by its speed (below 0.021 AU a day) and no further. The
  // two sets differ by some 10^-4 AU, which a jump would add.
  for (const long double edge : {Day(1799, 1, 1), Day(1800, 1, 1), Day(2050, 1, 1),
                                 Day(2051, 1, 1)}) {
    for (long double t = edge - 1; t < edge + 1; t += 0.01L) {
      for (const auto position : {&RealSkyModel::EarthPosition, &RealSkyModel::VenusPosition}) {
        const plotting::CartesianVector a = position(t), b = position(t + 0.01L);
        const long double moved =
            std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) +
                      (b.Z - a.Z) * (b.Z - a.Z));
        ASSERT_LT(moved, 0.021L * 0.01L) << IsoDate(t);
      }
    }
  }
}

TEST(RealSky, TheViewOfVenus) {
  long double smallest = INFINITY, largest = 0;
  for (const long double t : Spread(Day(2020, 1, 1), Day(2030, 1, 1), 2000)) {
    const ViewFromEarth view = Sky().VenusFromEarth(t);
    const SkyView sky = Sky().Sky(t);
    const plotting::CartesianVector earth = RealSkyModel::EarthPosition(t);
    const plotting::CartesianVector venus = RealSkyModel::VenusPosition(t);
    const std::string when = IsoDate(t);
    EXPECT_GE(view.elongation, 0) << when;
    EXPECT_LT(view.elongation * kDegrees, 47.5L) << when;
    EXPECT_EQ(view.east, sky.longitudeFromSun > 0) << when;
    EXPECT_GE(view.phaseAngle, 0) << when;
    EXPECT_LE(view.phaseAngle, VenusPhase) << when;
    EXPECT_EQ(view.litFraction, (1 + std::cos(view.phaseAngle)) / 2) << when;
    // The light time moves Venus by less than 3·10^-4 AU.
    const long double dx = venus.X - earth.X, dy = venus.Y - earth.Y, dz = venus.Z - earth.Z;
    EXPECT_NEAR(view.distance, std::sqrt(dx * dx + dy * dy + dz * dz), 3e-4L) << when;
    // The triangle Sun-Earth-Venus: sides over the sines of the angles opposite.
    EXPECT_NEAR(venus.Length * std::sin(view.phaseAngle),
                earth.Length * std::sin(view.elongation), 1e-3L)
        << when;
    // Venus's apparent diameter: 16.69" at 1 AU (radius 6051.8 km).
    EXPECT_NEAR(sky.diameter * view.distance, 16.69L, 0.01L) << when;
    EXPECT_GT(sky.sunRadius, 943) << when;
    EXPECT_LT(sky.sunRadius, 977) << when;
    EXPECT_LT(std::fabs(sky.latitude * kDegrees), 9) << when;
    smallest = std::min(smallest, sky.diameter);
    largest = std::max(largest, sky.diameter);
  }
  EXPECT_GT(smallest, 9.5L);
  EXPECT_LT(smallest, 10.5L);
  EXPECT_GT(largest, 55);
  EXPECT_LT(largest, 66);
}

TEST(RealSky, DeltaTFollowsTheRecord) {
  // Measured ΔT in seconds; the parabola is meant to be within about a minute of them.
  const struct {
    int year;
    double seconds;
  } record[] = {{1700, 9}, {1800, 13.7}, {1900, -2.7}, {1950, 29.1}, {2000, 63.8},
                {2025, 69.2}};
  for (const auto& r : record) {
    EXPECT_NEAR(DeltaT(Day(r.year, 1, 1)) * 86400, r.seconds, 60) << r.year;
  }
  EXPECT_NEAR(DeltaT(Day(1820, 1, 1)) * 86400, -20, 0.1);
  EXPECT_NEAR(DeltaT(Day(1, 1, 1)) * 86400 / 3600, 2.9, 0.1);  // about 3 hours
  // It stays put beyond the elements' years.
  EXPECT_EQ(DeltaT(Day(3000, 1, 1) + 1e6L), DeltaT(Day(3000, 1, 1) + 2e6L));
}

TEST(RealSky, FarBeyondTheRangeNothingBreaks) {
  // The orbits keep their shapes beyond 3000 BC and 3000 AD: the events still come in order.
  for (const long double from : {-3e6L, 2e6L}) {
    ConfigurationEvent e = Sky().NextConfiguration(from);
    for (int i = 0; i < 12; ++i) {
      const ConfigurationEvent next = Sky().NextConfiguration(e.time);
      ASSERT_TRUE(std::isfinite(next.time));
      ASSERT_EQ(Kind(next), (Kind(e) + 1) % 4);
      e = next;
    }
  }
}

}  // namespace
}  // namespace animation
