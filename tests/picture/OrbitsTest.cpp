// The orbit model without a window: its constants, the positions at the example times in
// both frames, and the advance of model time.
#include "picture/Orbits.h"

#include "TestHelpers.h"
#include "picture/WorldWindow.h"

#include <quadmath.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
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

TEST_F(Orbits, ModelTimeMayBecomeNegative) {
  TimeDirection = -1;
  TimeStep = 100;
  ModelTime = 50;
  AdvanceTime();
  EXPECT_EQ(ModelTime, -50);
}

// The closed forms turn every body a whole number of times in 2922 days: the Earth 8, Venus
// 13, the marker 96 times.
TEST(EightYears, AreWholeTurnsOfEveryBodyInTheClosedForm) {
  const Quad turn = 2 * M_PIq;
  for (const auto& [angle, turns] : {std::pair{EarthAngle(2922) - EarthAngle(0), 8},
                                     std::pair{VenusAngle(2922) - VenusAngle(0), 13},
                                     std::pair{MarkerAngle(2922) - MarkerAngle(0), 96}}) {
    EXPECT_LE(fabsq(angle / turn - turns), 1e-30Q) << turns;
  }
  EXPECT_EQ(CycleDays, 2922);
}

// The reduction is the remainder in [0, 2922), exact: computed here in 113 bits, where every
// 80-bit time and its remainder are exact.
TEST(EightYears, CycleTimeIsTheExactRemainder) {
  const long double tiny = 0x1p-80L;
  const struct {
    long double t, want;
  } cases[] = {
      {0, 0},           {2922, 0},       {-2922, 0},          {182.625L, 182.625L},
      {3104.625L, 182.625L}, {-2739.375L, 182.625L}, {2921.5L, 2921.5L}, {-0.5L, 2921.5L},
      // Just below 0: the remainder rounds up to 2922, the next cycle's start.
      {-tiny, 0},       {tiny, tiny},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CycleTime(c.t), c.want) << static_cast<double>(c.t);
  }
  for (const long double t : {1e6L, -1e6L, 123456789.25L, 1e12L + 0.1L, -1e12L + 0.3L, 3e15L,
                              1e30L, -1e4000L}) {
    Quad want = fmodq(Quad{t}, 2922);
    if (want < 0) want += 2922;
    EXPECT_EQ(Quad{CycleTime(t)}, want) << static_cast<double>(t);
  }
}

// Eight years later every body stands on the same pixels: also where a coordinate lies exactly
// half-way between two pixels (the Earth on the x axis at the times 0 and 2922, or the Sun in
// the middle of an even number of rows), so that the two times must round it the same way.
TEST_F(Orbits, PositionsEightYearsApartFallOnTheSamePixels) {
  const struct {
    int width, height;
  } screens[] = {{800, 600}, {3840, 2160}, {1366, 768}};
  // Each sum with 2922 is exact.
  const long double days[] = {0, 182.625L, 1000, -2739.375L, 2922 * 7 + 91.3125L, -1461};
  for (const auto& screen : screens) {
    for (const bool geocentric : {false, true}) {
      const long double half = geocentric ? GeocentricHalfHeight : WindowHalfHeight;
      const int maxX = screen.width - 1, maxY = screen.height - 1;
      plotting::SetPixelWindow(0, maxX, 0, maxY);
      plotting::SetWorldWindow(maxX * (-half / maxY), maxX * (half / maxY), -half, half);
      for (const bool synodic : {false, true}) {
        for (const int earthRadius : {5, 25}) {
          Geocentric = geocentric;
          Synodic = synodic;
          MarkerOrbitRadius = plotting::PixelToWorldX(earthRadius) - plotting::PixelToWorldX(0);
          const auto pixels = [](long double t) {
            SunX = plotting::WorldToPixelX(0);
            SunY = plotting::WorldToPixelY(0);
            UpdatePositions(t);
            const auto at = [](const plotting::CartesianVector& v) {
              return std::pair{plotting::WorldToPixelX(v.X), plotting::WorldToPixelY(v.Y)};
            };
            return std::array{at(EarthPos), at(VenusPos), at(MarkerPos), std::pair{SunX, SunY}};
          };
          for (const long double t : days) {
            EXPECT_EQ(pixels(t), pixels(t + 2922))
                << screen.width << " x " << screen.height << (geocentric ? ", geocentric" : "")
                << (synodic ? ", synodic" : "") << ", Earth " << earthRadius << ", day "
                << static_cast<double>(t);
          }
        }
      }
    }
  }
}

// Far from time 0 the positions keep the closed form's precision: the angles are those of a
// time within eight years, whose products round at the size of a few turns.
TEST_F(Orbits, FarFromTimeZeroThePositionsAreThoseOfTheClosedForm) {
  MarkerOrbitRadius = 0.01L;
  for (const long double t : {-50.0L, 1e6L, 123456789.25L, -98765432.125L, 1e12L + 0.375L}) {
    SCOPED_TRACE(testing::Message() << "t = " << static_cast<double>(t));
    UpdatePositions(t);
    const Quad q = t;
    const long double tight = 1e-15L;
    EXPECT_TRUE(Near(EarthPos.X, (long double)cosq(EarthAngle(q)), tight));
    EXPECT_TRUE(Near(EarthPos.Y, (long double)sinq(EarthAngle(q)), tight));
    EXPECT_TRUE(Near(VenusPos.X, (long double)(0.72Q * cosq(VenusAngle(q))), tight));
    EXPECT_TRUE(Near(VenusPos.Y, (long double)(0.72Q * sinq(VenusAngle(q))), tight));
    const long double markerX = MarkerPos.X - EarthPos.X, markerY = MarkerPos.Y - EarthPos.Y;
    EXPECT_TRUE(Near(markerX, (long double)(0.01Q * cosq(MarkerAngle(q))), tight));
    EXPECT_TRUE(Near(markerY, (long double)(0.01Q * sinq(MarkerAngle(q))), tight));
  }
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
