// The orbit model without a window: its constants, the positions at the example times in
// both frames, and the advance of model time.
#include "animation/Orbits.h"

#include "TestHelpers.h"
#include "plotting/WorldWindow.h"

#include <quadmath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace animation {
namespace {

using Quad = __float128;

std::string Show(Quad q) {
  char text[64];
  quadmath_snprintf(text, sizeof text, "%.36Qg", q);
  return text;
}

struct Constant {
  const char* name;
  long double value;
  Quad closedForm;  // within `error` of the exact value
  Quad error;
};

// The closed forms in 113-bit arithmetic. M_PIq is within half an ulp of π and each
// operation adds at most half an ulp, so every value is within 4 ulps (relative 2^-110).
std::vector<Constant> Constants() {
  const Quad pi = M_PIq;
  const auto within = [](Quad q) { return fabsq(q) * 0x1p-110Q; };
  std::vector<Constant> table = {
      {"EarthRate", EarthRate, 2 * pi / 365.25Q, 0},
      {"VenusRate", VenusRate, 13 * pi / 1461, 0},
      {"MarkerRate", MarkerRate, 2 * pi / 30.4375Q, 0},
      {"VenusPhase", VenusPhase, pi, 0},
      {"MarkerPhase", MarkerPhase, 4 * pi / 3, 0},
      {"HalfPi", HalfPi, pi / 2, 0},
      {"VenusOrbitRadius", VenusOrbitRadius, Quad{72} / 100, 0},
      {"StartStep", StartStep, Quad{1} / 10, 0},
      {"WindowHalfHeight", WindowHalfHeight, Quad{11} / 10, 0},
      {"EarthOrbitRadius", EarthOrbitRadius, 1, 0},
      {"StartTime", StartTime, 182.625Q, 0},
  };
  for (auto& c : table) c.error = within(c.closedForm);
  return table;
}

// A constant is the nearest 80-bit value to its closed form x when the interval of values
// that round to it, between the midpoints to its two neighbours, holds x. We know x only as
// q within `error`, so the whole interval [q - error, q + error] must lie strictly inside.
// The midpoints have 65 significant bits and are exact in 113-bit arithmetic.
TEST(OrbitConstants, EachIsTheNearest80BitValueToItsClosedForm) {
  for (const Constant& c : Constants()) {
    SCOPED_TRACE(c.name);
    const Quad v = c.value;
    const Quad below = (v + Quad{std::nextafter(c.value, -INFINITY)}) / 2;
    const Quad above = (v + Quad{std::nextafter(c.value, INFINITY)}) / 2;
    EXPECT_TRUE(c.closedForm - c.error > below && c.closedForm + c.error < above)
        << "closed form " << Show(c.closedForm) << ", constant " << Show(v)
        << ", rounding interval " << Show(below) << " to " << Show(above);
  }
}

TEST(OrbitConstants, RoundToTheirTwentyDigitDecimalValues) {
  const struct {
    long double value;
    const char* digits;
  } table[] = {
      {EarthRate, "0.017202423838958484536"}, {VenusRate, "0.027953938738307537372"},
      {MarkerRate, "0.20642908606750181444"}, {VenusPhase, "3.1415926535897932385"},
      {MarkerPhase, "4.1887902047863909845"}, {HalfPi, "1.5707963267948966193"},
  };
  for (const auto& row : table) {
    char text[40];
    std::snprintf(text, sizeof text, "%.20Lg", row.value);
    EXPECT_STREQ(text, row.digits);
  }
}

TEST(OrbitConstants, RatesKeepTheirRatios) {
  // Venus: 13 turns in 8 years; the marker: 12 turns in one year. Up to the rounding of
  // three 80-bit values.
  EXPECT_TRUE(Near(VenusRate / EarthRate, 13.0L / 8, 4e-19L));
  EXPECT_TRUE(Near(MarkerRate / EarthRate, 12.0L, 4e-18L));
}

// Angles of the closed forms at time t, in 113-bit arithmetic.
Quad EarthAngle(Quad t) { return 2 * M_PIq * t / 365.25Q; }
Quad VenusAngle(Quad t) { return 13 * M_PIq * t / 1461 + M_PIq; }
Quad MarkerAngle(Quad t) { return 2 * M_PIq * t / 30.4375Q + 4 * M_PIq / 3; }

struct PositionCase {
  const char* name;
  int direction;  // of the steps before the positions are taken
  int steps;      // of 0.1 day from 182.625; -1: time 0 itself
  bool synodic;
  // The Earth and Venus as the examples give them (to four or five places); the marker's
  // direction seen from the Earth's centre in degrees.
  double earthX, earthY, venusX, venusY, markerDegrees;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

const PositionCase kPositions[] = {
    {"HalfYearSidereal", +1, 0, false, -1, 0, -0.2755, 0.6652, 240},
    {"HalfYearSynodic", +1, 0, true, 1, 0, 0.2755, -0.6652, 60},
    {"TimeZeroSidereal", +1, -1, false, 1, 0, -0.72, 0, 240},
    {"TimeZeroSynodic", +1, -1, true, 1, 0, -0.72, 0, 240},
    // 181.625 days: one day back, Venus 13/8 and the marker 12 times as far.
    {"TenStepsBackSidereal", -1, 10, false, -0.99985, 0.01720, -0.25683, 0.67264, 228.17249},
    {"TenStepsBackSynodic", -1, 10, true, 1, 0, 0.26836, -0.66812, 49.15811},
};

class Positions : public testing::TestWithParam<PositionCase> {
 protected:
  void SetUp() override { InitializeOrbits(); }
};

TEST_P(Positions, MatchTheExampleAndTheClosedForm) {
  const PositionCase& c = GetParam();
  MarkerOrbitRadius = 0.01L;
  Synodic = c.synodic;
  TimeDirection = c.direction;
  TimeStep = StartStep;
  ModelTime = c.steps < 0 ? 0 : StartTime;
  for (int i = 0; i < c.steps; ++i) AdvanceTime();
  UpdatePositions(ModelTime);

  const auto markerDegrees = [] {
    const long double a = std::atan2(MarkerPos.Y - EarthPos.Y, MarkerPos.X - EarthPos.X);
    return static_cast<double>(std::fmod(a * 180 / std::numbers::pi_v<long double> + 360, 360));
  };
  EXPECT_NEAR(EarthPos.X, c.earthX, 5e-5);;
  EXPECT_NEAR(EarthPos.Y, c.earthY, 5e-5);;
  EXPECT_NEAR(VenusPos.X, c.venusX, 5e-5);;
  EXPECT_NEAR(VenusPos.Y, c.venusY, 5e-5);;
  EXPECT_NEAR(markerDegrees(), c.markerDegrees, 5e-5);;

  // The closed form at the time reached: 80-bit arithmetic leaves errors of order 1e-17.
  const Quad t = ModelTime;
  const Quad turn = c.synodic ? EarthAngle(t) : 0;
  const Quad earth = EarthAngle(t) - turn, venus = VenusAngle(t) - turn;
  const Quad marker = MarkerAngle(t) - turn;
  const long double tight = 1e-15L;
  EXPECT_TRUE(Near(EarthPos.X, (long double)cosq(earth), tight));
  EXPECT_TRUE(Near(EarthPos.Y, (long double)sinq(earth), tight));
  EXPECT_TRUE(Near(VenusPos.X, (long double)(0.72Q * cosq(venus)), tight));
  EXPECT_TRUE(Near(VenusPos.Y, (long double)(0.72Q * sinq(venus)), tight));
  EXPECT_TRUE(Near(MarkerPos.X, (long double)(cosq(earth) + 0.01Q * cosq(marker)), tight));
  EXPECT_TRUE(Near(MarkerPos.Y, (long double)(sinq(earth) + 0.01Q * sinq(marker)), tight));
  EXPECT_EQ(EarthPos.Z, 0);
  EXPECT_EQ(VenusPos.Z, 0);
  EXPECT_EQ(MarkerPos.Z, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, Positions, testing::ValuesIn(kPositions),
                         NameFromName());

// Every test starts from the model's start values.
class Orbits : public testing::Test {
 protected:
  void SetUp() override { InitializeOrbits(); }
};

TEST_F(Orbits, SynodicEarthIsExactlyOnThePositiveXAxis) {
  MarkerOrbitRadius = 0.01L;
  Synodic = true;
  TimeDirection = 1;
  TimeStep = 1.7L;
  for (ModelTime = -500; ModelTime < 3000; AdvanceTime()) {
    UpdatePositions(ModelTime);
    ASSERT_EQ(EarthPos.X, 1) << ModelTime;
    ASSERT_EQ(EarthPos.Y, 0) << ModelTime;
    ASSERT_EQ(EarthPos.Z, 0) << ModelTime;
    ASSERT_EQ(EarthPos.Length, 1) << ModelTime;
    ASSERT_EQ(EarthPolar.Longitude, 0) << ModelTime;
  }
}

TEST_F(Orbits, BackwardStepsRunTheBodiesBackwards) {
  MarkerOrbitRadius = 0.01L;
  Synodic = false;
  TimeDirection = -1;
  TimeStep = StartStep;
  ModelTime = StartTime;
  UpdatePositions(ModelTime);
  for (int i = 0; i < 10; ++i) {
    const plotting::PolarVector earth = EarthPolar, venus = VenusPolar, marker = MarkerPolar;
    AdvanceTime();
    UpdatePositions(ModelTime);
    EXPECT_LT(EarthPolar.Longitude, earth.Longitude);
    EXPECT_LT(VenusPolar.Longitude, venus.Longitude);
    EXPECT_LT(MarkerPolar.Longitude, marker.Longitude);
  }
  EXPECT_TRUE(Near(ModelTime, 181.625L, 1e-15L));
  EXPECT_NE(ModelTime, StartTime);
}

TEST_F(Orbits, ModelTimeMayBecomeNegativeAndAnglesAreNotReduced) {
  MarkerOrbitRadius = 0.01L;
  Synodic = false;
  TimeDirection = -1;
  TimeStep = 100;
  ModelTime = 50;
  AdvanceTime();
  EXPECT_EQ(ModelTime, -50);
  UpdatePositions(ModelTime);
  EXPECT_EQ(EarthPolar.Longitude, EarthRate * -50.0L);
  ModelTime = 1e6L;
  UpdatePositions(ModelTime);
  EXPECT_EQ(VenusPolar.Longitude, VenusRate * 1e6L + VenusPhase);
  EXPECT_GT(VenusPolar.Longitude, 27000);
}

TEST_F(Orbits, UpdatePositionsPlacesTheMarkerAtItsRadiusFromTheEarth) {
  MarkerOrbitRadius = 0.0625L;
  for (const bool synodic : {false, true}) {
    Synodic = synodic;
    UpdatePositions(1234.5L);
    EXPECT_EQ(MarkerPolar.Radius, 0.0625L);
    EXPECT_TRUE(Near(std::hypot(MarkerPos.X - EarthPos.X, MarkerPos.Y - EarthPos.Y), 0.0625L, 1e-18L));
    EXPECT_TRUE(Near(MarkerPos.Length, std::hypot(MarkerPos.X, MarkerPos.Y), 1e-18L));
    EXPECT_EQ(VenusPolar.Radius, 0.72L);
    EXPECT_EQ(EarthPolar.Radius, 1);
  }
}


struct ViewCase {
  const char* name;
  bool synodic;
  long double time;
};

void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class ViewFromTheEarth : public testing::TestWithParam<ViewCase> {
 protected:
  void SetUp() override {
    InitializeOrbits();
    // An 800 x 600 screen with the window of the view from the Earth.
    plotting::SetPixelWindow(0, 799, 0, 599);
    plotting::SetWorldWindow(799 * (-1.9L / 599), 799 * (1.9L / 599), -1.9L, 1.9L);
  }
};

// Every position less the Earth's heliocentric one, against the closed form in 113 bits; the
// Sun's pixel is where minus the Earth's position falls; the polar vectors, which give the
// shadow its direction, are those seen from the Sun.
TEST_P(ViewFromTheEarth, TakesTheEarthsPositionFromEveryPosition) {
  const ViewCase& c = GetParam();
  MarkerOrbitRadius = 0.01L;
  Synodic = c.synodic;
  UpdatePositions(c.time);
  const plotting::PolarVector venusPolar = VenusPolar, markerPolar = MarkerPolar;
  Geocentric = true;
  UpdatePositions(c.time);
  EXPECT_EQ(VenusPolar.Longitude, venusPolar.Longitude);
  EXPECT_EQ(MarkerPolar.Longitude, markerPolar.Longitude);

  const Quad t = c.time;
  const Quad turn = c.synodic ? EarthAngle(t) : 0;
  const Quad earth = EarthAngle(t) - turn, venus = VenusAngle(t) - turn;
  const Quad marker = MarkerAngle(t) - turn;
  const long double tight = 1e-15L;
  EXPECT_EQ(EarthPos.X, 0);
  EXPECT_EQ(EarthPos.Y, 0);
  EXPECT_EQ(EarthPos.Length, 0);
  EXPECT_TRUE(Near(VenusPos.X, (long double)(0.72Q * cosq(venus) - cosq(earth)), tight));
  EXPECT_TRUE(Near(VenusPos.Y, (long double)(0.72Q * sinq(venus) - sinq(earth)), tight));
  EXPECT_TRUE(Near(MarkerPos.X, (long double)(0.01Q * cosq(marker)), tight));
  EXPECT_TRUE(Near(MarkerPos.Y, (long double)(0.01Q * sinq(marker)), tight));
  // 599 / 3.8 pixels to the unit, the Earth at (399.5, 299.5).
  const Quad scale = 599 / 3.8Q;
  EXPECT_LE(fabsq(SunX - (399.5Q - cosq(earth) * scale)), 0.5Q + 1e-9Q) << SunX;
  EXPECT_LE(fabsq(SunY - (299.5Q + sinq(earth) * scale)), 0.5Q + 1e-9Q) << SunY;
}

INSTANTIATE_TEST_SUITE_P(Times, ViewFromTheEarth,
                         testing::Values(ViewCase{"HalfYearSidereal", false, 182.625L},
                                         ViewCase{"HalfYearSynodic", true, 182.625L},
                                         ViewCase{"ManyYearsSidereal", false, 9876.5L},
                                         ViewCase{"BackwardsSynodic", true, -321.25L}),
                         NameFromName());

// Seen from the Earth in the synodic frame, the Sun stands still at (-1, 0) and Venus swings
// to both sides of it by up to arcsin 0.72 = 46.05 degrees, over one synodic period.
TEST_F(Orbits, FromTheEarthVenusStaysWithinHerGreatestElongationOfTheSun) {
  Geocentric = Synodic = true;
  const long double greatest = std::asin(0.72L);
  long double east = 0, west = 0;
  for (long double t = 0; t < 584; t += 0.25L) {
    UpdatePositions(t);
    // The angle at the Earth from the Sun's direction (-1, 0) to Venus, anticlockwise.
    const long double angle = std::atan2(-VenusPos.Y, -VenusPos.X);
    ASSERT_LE(std::fabs(angle), greatest + 1e-15L) << static_cast<double>(t);
    east = std::max(east, angle);
    west = std::min(west, angle);
  }
  EXPECT_GT(east, greatest - 1e-5L);
  EXPECT_LT(west, -greatest + 1e-5L);
}

}  // namespace
}  // namespace animation
