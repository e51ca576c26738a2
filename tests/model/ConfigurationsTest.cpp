// Venus seen from the Earth without a window: the configuration events against the closed
// form in 113-bit arithmetic, over many periods in both directions and far from time 0;
// elongation, phase and distance against the geometry of the sidereal positions; the
// numbers and the lines of the information display, in German and in English.
#include "model/Configurations.h"
#include "picture/Orbits.h"

#include "picture/Overlays.h"
#include "program/RunState.h"

#include <quadmath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace animation {
namespace {

using Quad = __float128;
constexpr graphics::Language kGerman = graphics::Language::German;
constexpr graphics::Language kEnglish = graphics::Language::English;

std::string Show(Quad q) {
  char text[64];
  quadmath_snprintf(text, sizeof text, "%.30Qg", q);
  return text;
}

// The synodic period in closed form: Venus gains one turn on the Earth when
// t (13/8 - 1) / 365.25 = 1, that is after 8 × 365.25 / 5 = 584.4 days. The events sit at
// fixed fractions of it past a superior conjunction (which is at time 0).
const Quad kPeriod = 584.4Q;

Quad Fraction(Configuration kind) {
  const Quad a = acosq(0.72Q);  // the Sun-Venus-Earth angle is a right angle at the elongations
  switch (kind) {
    case Configuration::SuperiorConjunction:
      return 0;
    case Configuration::GreatestEasternElongation:
      return (M_PIq - a) / (2 * M_PIq);
    case Configuration::InferiorConjunction:
      return 0.5Q;
    case Configuration::GreatestWesternElongation:
      return (M_PIq + a) / (2 * M_PIq);
  }
  return 0;
}

// Event number j counts the events from the superior conjunction at time 0, four a period.
Configuration KindOf(long long j) { return static_cast<Configuration>(((j % 4) + 4) % 4); }

Quad OracleTime(long long j) {
  const long long period = j >= 0 ? j / 4 : -((-j + 3) / 4);
  return kPeriod * (period + Fraction(KindOf(j)));
}

// The model's rates are the 80-bit values nearest to their closed forms; their difference
// and the few roundings of the event formula stay within 2^-60 of the time's size.
Quad Tolerance(Quad t) { return fmaxq(fabsq(t), kPeriod) * 0x1p-60Q; }

void ExpectEvent(const ConfigurationEvent& e, long long j) {
  EXPECT_EQ(e.kind, KindOf(j)) << "event " << j;
  const Quad want = OracleTime(j);
  EXPECT_LE(fabsq(Quad{e.time} - want), Tolerance(want))
      << "event " << j << ": " << Show(e.time) << ", closed form " << Show(want);
}

TEST(Configurations, FromTheStartTheFourEventsOfThePeriodFollowInOrder) {
  const struct {
    Configuration kind;
    double days;  // to three decimals
  } expected[] = {
      {Configuration::GreatestEasternElongation, 220.862},
      {Configuration::InferiorConjunction, 292.2},
      {Configuration::GreatestWesternElongation, 363.538},
      {Configuration::SuperiorConjunction, 584.4},
      {Configuration::GreatestEasternElongation, 584.4 + 220.862},
  };
  long double t = StartTime;
  long long j = 1;  // the greatest eastern elongation of the first period
  for (const auto& e : expected) {
    const ConfigurationEvent next = Model().NextConfiguration(t);
    EXPECT_EQ(next.kind, e.kind);
    EXPECT_NEAR(static_cast<double>(next.time), e.days, 5e-4);
    ExpectEvent(next, j++);
    t = next.time;
  }
}

// From times far apart, on both sides of 0: forwards and backwards through twelve periods,
// every event where the closed form has it, each step landing exactly on the neighbour.
TEST(Configurations, WalkThroughManyPeriodsInBothDirections) {
  const struct {
    long double start;
    long long before;  // number of the last event before the start
  } cases[] = {
      {0.5L, 0},           {StartTime, 0},          {-0.5L, -1},
      {-3000, -21},        {1e6L, 6844},            {-1e6L, -6845},
      // 123456789.25 / 584.4 = 211253.92, past its western elongation at .62; -5e7 / 584.4 =
      // -85558 + .16, before its eastern elongation at .38.
      {123456789.25L, 4 * 211253 + 3}, {-5e7L, 4 * -85558},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << Show(c.start));
    // The case's own numbering checked against the closed form.
    ASSERT_LT(OracleTime(c.before), Quad{c.start});
    ASSERT_GT(OracleTime(c.before + 1), Quad{c.start});
    long double t = c.start;
    for (long long j = c.before + 1; j <= c.before + 48; ++j) {
      const ConfigurationEvent e = Model().NextConfiguration(t);
      ExpectEvent(e, j);
      ASSERT_GT(e.time, t);
      t = e.time;
    }
    t = c.start;
    for (long long j = c.before; j > c.before - 48; --j) {
      const ConfigurationEvent e = Model().PreviousConfiguration(t);
      ExpectEvent(e, j);
      ASSERT_LT(e.time, t);
      t = e.time;
    }
  }
}

TEST(Configurations, NeighboursOfAnEventAreStrictlyBeforeAndAfterIt) {
  for (long double t : {-1e6L, -100.0L, 0.0L, StartTime, 1000.0L, 4e7L}) {
    for (int i = 0; i < 8; ++i) {
      const ConfigurationEvent e = Model().NextConfiguration(t);
      SCOPED_TRACE(testing::Message() << "event at " << Show(e.time));
      // Jumping back and forth between neighbours returns to the same time exactly.
      const ConfigurationEvent after = Model().NextConfiguration(e.time);
      const ConfigurationEvent before = Model().PreviousConfiguration(e.time);
      EXPECT_GT(after.time, e.time);
      EXPECT_LT(before.time, e.time);
      EXPECT_EQ(Model().PreviousConfiguration(after.time).time, e.time);
      EXPECT_EQ(Model().NextConfiguration(before.time).time, e.time);
      // The nearest times on either side see the event itself.
      EXPECT_EQ(Model().NextConfiguration(std::nextafter(e.time, -INFINITY)).time, e.time);
      EXPECT_EQ(Model().PreviousConfiguration(std::nextafter(e.time, INFINITY)).time, e.time);
      EXPECT_EQ(Model().NextConfiguration(std::nextafter(e.time, -INFINITY)).kind, e.kind);
      t = e.time;
    }
  }
}

// The view from the Earth by the geometry of the sidereal positions (the orbit model's
// closed forms), in 113-bit arithmetic: angles from dot products, the side from the
// direction of turning from the Sun to Venus.
struct QuadView {
  Quad elongation, phaseAngle, distance;
  bool east;
};

QuadView Oracle(Quad t) {
  const Quad e = 2 * M_PIq * t / 365.25Q, v = 13 * M_PIq * t / 1461 + M_PIq;
  const Quad ex = cosq(e), ey = sinq(e), vx = 0.72Q * cosq(v), vy = 0.72Q * sinq(v);
  const Quad sunX = -ex, sunY = -ey;                   // Earth to Sun
  const Quad venusX = vx - ex, venusY = vy - ey;       // Earth to Venus
  const Quad d = hypotq(venusX, venusY);
  QuadView q;
  q.distance = d;
  q.elongation = acosq((sunX * venusX + sunY * venusY) / d);
  q.east = sunX * venusY - sunY * venusX > 0;
  q.phaseAngle = acosq((-vx * -venusX + -vy * -venusY) / (0.72Q * d));
  return q;
}

TEST(Configurations, ViewFromTheEarthMatchesTheGeometryOfThePositions) {
  for (long double t : {0.0L, 1.0L, 100.0L, StartTime, 220.0L, 250.0L, 300.0L, 400.0L, 500.0L,
                        -3.0L, -777.7L, 12345.6L, 1e6L}) {
    SCOPED_TRACE(testing::Message() << "t = " << static_cast<double>(t));
    const ViewFromEarth v = Model().VenusFromEarth(t);
    const QuadView q = Oracle(t);
    const Quad tight = 1e-15Q * fmaxq(1, fabsq(t) / 1000);
    EXPECT_LE(fabsq(v.distance - q.distance), tight);
    EXPECT_LE(fabsq(v.elongation - q.elongation), tight);
    EXPECT_LE(fabsq(v.phaseAngle - q.phaseAngle), tight);
    EXPECT_LE(fabsq(v.litFraction - (1 + cosq(q.phaseAngle)) / 2), tight);
    if (q.elongation > 1e-6Q) {
      EXPECT_EQ(v.east, q.east);
    }
  }
}

TEST(Configurations, AtTheEventsTheViewIsWhatTheirNamesSay) {
  const Quad maxElongation = asinq(0.72Q);  // 46.05 degrees
  long double t = -2 * 584.4L;
  for (int i = 0; i < 16; ++i) {
    const ConfigurationEvent e = Model().NextConfiguration(t);
    t = e.time;
    SCOPED_TRACE(testing::Message() << "event at " << static_cast<double>(t));
    const ViewFromEarth v = Model().VenusFromEarth(t);
    switch (e.kind) {
      case Configuration::SuperiorConjunction:
        EXPECT_NEAR(v.elongation, 0, 1e-15);
        EXPECT_NEAR(v.distance, 1.72, 1e-15);
        EXPECT_NEAR(v.litFraction, 1, 1e-15);
        break;
      case Configuration::InferiorConjunction:
        EXPECT_NEAR(v.elongation, 0, 1e-15);
        EXPECT_NEAR(v.distance, 0.28, 1e-15);
        EXPECT_NEAR(v.litFraction, 0, 1e-15);
        break;
      case Configuration::GreatestEasternElongation:
      case Configuration::GreatestWesternElongation:
        EXPECT_EQ(v.east, e.kind == Configuration::GreatestEasternElongation);
        EXPECT_NEAR(v.elongation, static_cast<long double>(maxElongation), 1e-15);
        EXPECT_NEAR(v.phaseAngle, static_cast<long double>(M_PI_2q), 1e-15);
        EXPECT_NEAR(v.litFraction, 0.5, 1e-15);
        EXPECT_NEAR(v.distance, static_cast<long double>(sqrtq(1 - 0.72Q * 0.72Q)), 1e-15);
        break;
    }
  }
  // The disc is 1.72 / 0.28 times as wide at inferior as at superior conjunction.
  EXPECT_NEAR(Model().VenusFromEarth(584.4L).distance / Model().VenusFromEarth(292.2L).distance, 1.72L / 0.28L,
              1e-12);
}

struct NumberCase {
  long double value;
  int decimals;
  const char* text;
};

TEST(GermanNumbers, DecimalCommaHalfAwayFromZeroAndNoNegativeZero) {
  // A tie as the animation reaches it: five steps of 0.025 from the start give 182.75 less
  // 3e-17.
  long double sum = StartTime;
  for (int i = 0; i < 5; ++i) sum = sum + StartStep / 4;
  ASSERT_LT(sum, 182.75L);
  const NumberCase cases[] = {
      {220.862L, 1, "220,9"},  {-3.0L, 1, "-3,0"},     {0, 1, "0,0"},
      {-0.0L, 1, "0,0"},       {-0.04L, 1, "0,0"},     {-0.05L, 1, "-0,1"},
      {0.05L, 1, "0,1"},       {0.15L, 1, "0,2"},      {0.25L, 1, "0,3"},
      {2.45L, 1, "2,5"},       {-2.45L, 1, "-2,5"},    {0.0499999L, 1, "0,0"},
      {sum, 1, "182,8"},       {9.96L, 1, "10,0"},     {-9.96L, 1, "-10,0"},
      {46.0544804L, 1, "46,1"}, {1234567.84L, 1, "1234567,8"}, {5.5L, 0, "6"},
      {0.00009765625L, 7, "0,0000977"}, {71.338L, 1, "71,3"},   {1e-12L, 1, "0,0"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.decimals, kGerman), c.text)
        << static_cast<double>(c.value) << " with " << c.decimals << " decimals";
  }
}

TEST(GermanNumbers, EveryStepTheArrowsReachShowsThreeFigures) {
  const char* const expected[] = {
      "0,0000977", "0,000195", "0,000391", "0,000781", "0,00156", "0,00313", "0,00625",
      "0,0125",    "0,025",    "0,05",     "0,1",      "0,2",     "0,4",     "0,8",
      "1,6",       "3,2",      "6,4",      "12,8",     "25,6",    "51,2",    "102,4",
  };
  long double step = MinTimeStep;
  for (const char* text : expected) {
    EXPECT_EQ(FormatStep(step, kGerman), text) << static_cast<double>(step);
    step = step * 2;
  }
  EXPECT_EQ(step, MaxTimeStep * 2);
}

// English writes the same figures with a decimal point: every German case, its comma a point.
TEST(EnglishNumbers, TheGermanFiguresWithADecimalPoint) {
  const auto english = [](std::string german) {
    for (char& c : german) c = c == ',' ? '.' : c;
    return german;
  };
  for (const long double value : {220.862L, -3.0L, -0.04L, -0.05L, 2.45L, 9.96L, 1234567.84L}) {
    EXPECT_EQ(FormatNumber(value, 1, kEnglish), english(FormatNumber(value, 1, kGerman)))
        << static_cast<double>(value);
  }
  EXPECT_EQ(FormatNumber(220.862L, 1, kEnglish), "220.9");
  EXPECT_EQ(FormatNumber(5.5L, 0, kEnglish), "6");
  for (long double step = MinTimeStep; step <= MaxTimeStep; step = step * 2) {
    EXPECT_EQ(FormatStep(step, kEnglish), english(FormatStep(step, kGerman)))
        << static_cast<double>(step);
  }
  EXPECT_EQ(FormatStep(0.0125L, kEnglish), "0.0125");
  EXPECT_EQ(FormatScale(1.5, kEnglish), "1.5");
  EXPECT_EQ(FormatScale(1.5, kGerman), "1,5");
  EXPECT_EQ(FormatScale(3, kEnglish), "3");
}

const std::string kEast = "\xF6stlich \xB7 Abendstern";
const std::string kWest = "westlich \xB7 Morgenstern";
const std::string kGlare = "\xB7 nahe der Sonne, nicht zu sehen";

TEST(InfoLines, ReadAsTheClassSeesThem) {
  const long double elongation = Model().NextConfiguration(StartTime).time;  // 220.862
  const struct {
    long double t, step;
    int direction;
    bool single;
    std::array<std::string, 4> lines;
  } cases[] = {
      {elongation, 0.1L, 1, false,
       {"Tag 220,9", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts",
        "Elongation 46,1\xB0 " + kEast,
        "n\xE4" "chstes Ereignis: untere Konjunktion in 71,3 Tagen"}},
      // Backwards, the next event is the one before: the superior conjunction at time 0.
      {StartTime, 0.0125L, -1, true,
       {"Tag 182,6", "Schrittweite 0,0125 Tage \xB7 r\xFC" "ckw\xE4rts \xB7 Einzelschritt",
        "Elongation 42,6\xB0 " + kEast,
        "n\xE4" "chstes Ereignis: obere Konjunktion in 182,6 Tagen"}},
      {400, 102.4L, 1, false,
       {"Tag 400,0", "Schrittweite 102,4 Tage \xB7 vorw\xE4rts", "Elongation 42,8\xB0 " + kWest,
        "n\xE4" "chstes Ereignis: obere Konjunktion in 184,4 Tagen"}},
      // Half a day past the inferior conjunction: under one degree, no side.
      {292.7L, 0.1L, 1, false,
       {"Tag 292,7", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts", "Elongation 0,8\xB0 " + kGlare,
        "n\xE4" "chstes Ereignis: gr\xF6\xDF" "te westliche Elongation in 70,8 Tagen"}},
      {-3, 0.1L, 1, false,
       {"Tag -3,0", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts", "Elongation 0,8\xB0 " + kGlare,
        "n\xE4" "chstes Ereignis: obere Konjunktion in 3,0 Tagen"}},
      // 0.02 days after the superior conjunction, backwards: it is passed over, since its
      // 0.02 days would read "0,0".
      {0.02L, 0.1L, -1, false,
       {"Tag 0,0", "Schrittweite 0,1 Tage \xB7 r\xFC" "ckw\xE4rts", "Elongation 0,0\xB0 " + kGlare,
        "n\xE4" "chstes Ereignis: gr\xF6\xDF" "te westliche Elongation in 220,9 Tagen"}},
      // Within ten degrees of the Sun the side is named, but no star.
      {286, 0.1L, 1, false,
       {"Tag 286,0", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts",
        "Elongation 9,7\xB0 \xF6stlich " + kGlare,
        "n\xE4" "chstes Ereignis: untere Konjunktion in 6,2 Tagen"}},
      {560, 0.1L, 1, false,
       {"Tag 560,0", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts",
        "Elongation 6,3\xB0 westlich " + kGlare,
        "n\xE4" "chstes Ereignis: obere Konjunktion in 24,4 Tagen"}},
      {300, 0.1L, 1, false,
       {"Tag 300,0", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts", "Elongation 12,0\xB0 " + kWest,
        "n\xE4" "chstes Ereignis: gr\xF6\xDF" "te westliche Elongation in 63,5 Tagen"}},
      {1e6L, 0.1L, 1, false,
       {"Tag 1000000,0", "Schrittweite 0,1 Tage \xB7 vorw\xE4rts",
        "Elongation 23,2\xB0 " + kEast,
        // 10^6 = 1711 periods + 91.6 days; the eastern elongation comes at 220.862.
        "n\xE4" "chstes Ereignis: gr\xF6\xDF" "te \xF6stliche Elongation in 129,3 Tagen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << static_cast<double>(c.t));
    EXPECT_EQ(InfoLines(c.t, c.step, c.direction, c.single, 1, kGerman), c.lines);
  }
}

// The same rows in English: the terms of the English PO file, numbers with a decimal point,
// the scale's row; every word of the German rows translated.
TEST(InfoLines, ReadInEnglish) {
  const long double elongation = Model().NextConfiguration(StartTime).time;  // 220.862
  const struct {
    long double t, step;
    int direction;
    bool single;
    double scale;
    std::array<std::string, 4> lines;
  } cases[] = {
      {elongation, 0.1L, 1, false, 1,
       {"Day 220.9", "Step 0.1 days \xB7 forwards",
        "Elongation 46.1\xB0 east \xB7 evening star",
        "next event: inferior conjunction in 71.3 days"}},
      {StartTime, 0.0125L, -1, true, 1.5,
       {"Day 182.6",
        "Step 0.0125 days \xB7 backwards \xB7 single step \xB7 magnification \xD7" "1.5",
        "Elongation 42.6\xB0 east \xB7 evening star",
        "next event: superior conjunction in 182.6 days"}},
      {400, 102.4L, 1, false, 1,
       {"Day 400.0", "Step 102.4 days \xB7 forwards",
        "Elongation 42.8\xB0 west \xB7 morning star",
        "next event: superior conjunction in 184.4 days"}},
      {292.7L, 0.1L, 1, false, 1,
       {"Day 292.7", "Step 0.1 days \xB7 forwards",
        "Elongation 0.8\xB0 \xB7 close to the Sun, not visible",
        "next event: greatest western elongation in 70.8 days"}},
      {1e6L, 0.1L, 1, false, 1,
       {"Day 1000000.0", "Step 0.1 days \xB7 forwards",
        "Elongation 23.2\xB0 east \xB7 evening star",
        "next event: greatest eastern elongation in 129.3 days"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t = " << static_cast<double>(c.t));
    EXPECT_EQ(InfoLines(c.t, c.step, c.direction, c.single, c.scale, kEnglish), c.lines);
  }
}

// Within 10 degrees of the Sun, as the row shows the elongation (below 9.95 degrees, which
// reads "9,9°"), Venus is lost in its glare. By the law of sines in the triangle
// Sun-Earth-Venus, the elongation E and the angle at Venus φ have sin φ = sin E / 0.72; the
// angle at the Sun then differs from a conjunction's by E + φ (superior, φ acute) or by
// π - E - φ' with φ' = π - φ (inferior). Over one synodic period the row says so for
// 2 (E + φ) / 2π × 584.4 = 77.4 days around the superior conjunction and
// 2 (φ - E) / 2π × 584.4 = 12.8 days around the inferior one, and names no star there.
TEST(InfoLines, WithinTenDegreesOfTheSunNoRowNamesAStar) {
  const Quad ten = 9.95Q * M_PIq / 180, phi = asinq(sinq(ten) / 0.72Q);
  const Quad superior = 2 * (ten + phi) / (2 * M_PIq) * kPeriod;
  const Quad inferior = 2 * (phi - ten) / (2 * M_PIq) * kPeriod;
  EXPECT_NEAR(static_cast<double>(superior), 77.4, 0.05);
  EXPECT_NEAR(static_cast<double>(inferior), 12.8, 0.05);
  const long double step = 1.0L / 32;
  long double hiddenNearSuperior = 0, hiddenNearInferior = 0;
  // One synodic period from an inferior conjunction far from time 0.
  const long double from = 584.4L * 1000 - 292.2L;
  for (long double t = from; t < from + 584.4L; t += step) {
    const QuadView q = Oracle(t);
    const Quad degrees = q.elongation * 180 / M_PIq;
    if (fabsq(degrees - 9.95Q) < 1e-9Q) continue;  // the model and the oracle may differ there
    const std::string row = InfoLines(t, 0.1L, 1, false, 1, kGerman)[2];
    SCOPED_TRACE(testing::Message() << "t = " << static_cast<double>(t) << ": " << row);
    const bool hidden = degrees < 9.95Q;
    EXPECT_EQ(row.find("stern") == std::string::npos, hidden);
    EXPECT_EQ(row.find(kGlare) != std::string::npos, hidden);
    if (hidden) {
      (q.distance > 1 ? hiddenNearSuperior : hiddenNearInferior) += step;
    } else {
      EXPECT_NE(row.find(q.east ? kEast : kWest), std::string::npos);
    }
  }
  EXPECT_LE(fabsq(hiddenNearSuperior - superior), 2 * step);
  EXPECT_LE(fabsq(hiddenNearInferior - inferior), 2 * step);
}

// On the day of an event, as --day gives it to a tenth, or exactly after a jump, the row names
// the event after it (or before it, backwards) with its days: never "in 0,0 Tagen".
TEST(InfoLines, OnTheDayOfAnEventTheRowNamesTheOneAfterIt) {
  int passedOver = 0;
  for (long long j = -24; j < 24; ++j) {
    const Quad event = OracleTime(j);
    char tenth[64];  // the day as written, "876.6", and read as --day reads it
    quadmath_snprintf(tenth, sizeof tenth, "%.1Qf", event);
    for (const long double t : {std::strtold(tenth, nullptr),
                                Model().NextConfiguration(static_cast<long double>(event) - 1).time}) {
      for (const int direction : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "event " << j << ", t = " << Show(t) << ", direction "
                                        << direction);
        const long long named = j + direction;
        const std::string row = InfoLines(t, 0.1L, direction, false, 1, kGerman)[3];
        EXPECT_EQ(row, "n\xE4" "chstes Ereignis: " + ConfigurationName(KindOf(named), kGerman) +
                           " in " +
                           FormatNumber(static_cast<long double>(fabsq(OracleTime(named) - t)), 1,
                                        kGerman) +
                           " Tagen");
        EXPECT_EQ(row.find(" 0,0 "), std::string::npos);
        const ConfigurationEvent ahead = EventAhead(t, direction);
        EXPECT_EQ(ahead.kind, KindOf(named)) << "where \"n\" jumps";
        EXPECT_LE(fabsq(Quad{ahead.time} - OracleTime(named)), Tolerance(OracleTime(named)));
        passedOver += (direction > 0) == (Quad{t} < event);
      }
    }
  }
  EXPECT_GT(passedOver, 0) << "some days lie just before their event and pass it over";
}

// The signed elongation by the geometry of the positions: positive east of the Sun.
Quad SignedElongation(Quad t) {
  const QuadView q = Oracle(t);
  return q.east ? q.elongation : -q.elongation;
}

// The time in [from, to] where `rising` (true: from below to above) crosses zero.
Quad Crossing(const std::function<Quad(Quad)>& f, Quad from, Quad to, bool rising) {
  for (int i = 0; i < 200; ++i) {
    const Quad middle = (from + to) / 2;
    ((f(middle) < 0) == rising ? from : to) = middle;
  }
  return (from + to) / 2;
}

// The events found in the geometry alone, without the model's formulas: the conjunctions
// where the signed elongation passes zero (rising: Venus passes behind the Sun, from the
// morning to the evening sky; falling: in front of it), the greatest elongations where it
// turns. A scan in steps of a day brackets each, bisection places it.
struct GeometricEvent {
  Configuration kind;
  Quad time;
};

std::vector<GeometricEvent> EventsByGeometry(Quad from, Quad to) {
  const auto slope = [](Quad t) {
    constexpr Quad h = 1e-9Q;
    return (SignedElongation(t + h) - SignedElongation(t - h)) / (2 * h);
  };
  std::vector<GeometricEvent> events;
  for (Quad t = from; t < to; t += 1) {
    const Quad a = SignedElongation(t), b = SignedElongation(t + 1);
    // At a conjunction the elongation is far below 46 degrees: no jump of the sign elsewhere.
    if ((a < 0) != (b < 0)) {
      const bool rising = a < 0;
      events.push_back({rising ? Configuration::SuperiorConjunction
                               : Configuration::InferiorConjunction,
                        Crossing(SignedElongation, t, t + 1, rising)});
    }
    const Quad sa = slope(t), sb = slope(t + 1);
    if ((sa < 0) != (sb < 0) && fabsq(a) > 0.5Q) {  // a turn, not the pass through zero
      const bool rising = sa < 0;  // the slope rises through zero at the western elongation
      events.push_back({rising ? Configuration::GreatestWesternElongation
                               : Configuration::GreatestEasternElongation,
                        Crossing(slope, t, t + 1, rising)});
    }
  }
  return events;
}

std::vector<std::string> RowsAt(long double t, int direction) {
  TimeDirection = direction;
  return RowTexts(t);
}

// Where the time lies within the rounding of the rows (0.05 days) of an event, as --day puts
// it or the animation passes it, the rows name the event first, and the next event is the
// one after it; a little farther off, they name none, and the next event is this one. The
// events come from the geometry, not from the model's formulas.
TEST(EventRows, NameTheEventTheTimeStandsOnAsShown) {
  InitializeOrbits();
  JumpEvent.reset();
  ShowInfo = true;
  TimeStep = 0.1L;
  SingleStep = false;
  int named = 0;
  for (const Quad from : {-600.0Q, 0.0Q, 1e6Q - 600}) {
    const std::vector<GeometricEvent> events = EventsByGeometry(from, from + 1300);
    ASSERT_GE(events.size(), 8u);
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
      const GeometricEvent& e = events[i];
      // The four kinds follow each other in their order.
      ASSERT_EQ(events[i + 1].kind, KindOf(static_cast<long long>(e.kind) + 1));
      for (const Quad offset : {0.0Q, 0.0499Q, -0.0499Q, 0.0001Q, 0.0501Q, -0.0501Q, 0.5Q}) {
        const long double t = static_cast<long double>(e.time + offset);
        for (const int direction : {1, -1}) {
          const std::vector<std::string> rows = RowsAt(t, direction);
          SCOPED_TRACE(testing::Message() << "t = " << Show(t) << ", direction " << direction
                                          << ", event at " << Show(e.time));
          const bool near = fabsq(offset) < 0.05Q;
          ASSERT_EQ(rows.size(), near ? 5u : 4u);
          if (near) {
            EXPECT_EQ(rows[0], ConfigurationName(e.kind, kGerman));
            ++named;
          }
          EXPECT_EQ(rows[near ? 1 : 0], "Tag " + FormatNumber(t, 1, kGerman));
          // Next: the one after the event on its day; else, as time runs, this event or the
          // one beyond it.
          const GeometricEvent& next =
              near ? events[direction > 0 ? i + 1 : i - 1]
                   : (direction > 0) == (offset < 0) ? e : events[direction > 0 ? i + 1 : i - 1];
          const long double days = static_cast<long double>(fabsq(next.time - t));
          EXPECT_EQ(rows.back(), "n\xE4" "chstes Ereignis: " +
                                     ConfigurationName(next.kind, kGerman) + " in " +
                                     FormatNumber(days, 1, kGerman) + " Tagen");
        }
      }
    }
  }
  EXPECT_GT(named, 50);
  // Without the information no name, unless a jump landed there.
  ShowInfo = false;
  const long double inferior = static_cast<long double>(EventsByGeometry(290, 295).at(0).time);
  EXPECT_EQ(RowsAt(inferior, 1), std::vector<std::string>{});
  JumpEvent = EventAhead(280, 1);
  EXPECT_EQ(RowsAt(JumpEvent->time, 1), std::vector<std::string>{"untere Konjunktion"});
  ShowInfo = true;
  EXPECT_EQ(RowsAt(JumpEvent->time, 1).at(0), "untere Konjunktion") << "named once";
  EXPECT_EQ(RowsAt(JumpEvent->time, 1).size(), 5u);
  JumpEvent.reset();
  ShowInfo = false;
  TimeDirection = 1;
}

// The words of the elongation's row go by the value as it shows it, to a tenth of a degree:
// from "10,0°" on Venus is the morning or evening star, from "1,0°" on the row names her
// side. The times come from the geometry, by bisection in the half-periods where the
// elongation grows: east after the superior conjunction, west after the inferior one.
TEST(InfoLines, TheElongationsWordsGoByItsValueAsShown) {
  const auto timeOf = [](Quad degrees, bool east) {
    const Quad radians = degrees * M_PIq / 180;
    const auto above = [&](Quad t) { return Oracle(t).elongation - radians; };
    return static_cast<long double>(east ? Crossing(above, 1, 215, true)
                                         : Crossing(above, 292.3Q, 360, true));
  };
  const struct {
    Quad degrees;
    bool east;
    std::string row;
  } cases[] = {
      {9.9501Q, true, "Elongation 10,0\xB0 " + kEast},
      {9.9499Q, true, "Elongation 9,9\xB0 \xF6stlich " + kGlare},
      {9.955Q, false, "Elongation 10,0\xB0 " + kWest},
      {9.9501Q, false, "Elongation 10,0\xB0 " + kWest},
      {9.9499Q, false, "Elongation 9,9\xB0 westlich " + kGlare},
      {10.008Q, true, "Elongation 10,0\xB0 " + kEast},
      {0.97Q, true, "Elongation 1,0\xB0 \xF6stlich " + kGlare},
      {0.9501Q, false, "Elongation 1,0\xB0 westlich " + kGlare},
      {0.9499Q, true, "Elongation 0,9\xB0 " + kGlare},
      {0.9499Q, false, "Elongation 0,9\xB0 " + kGlare},
  };
  for (const auto& c : cases) {
    const long double t = timeOf(c.degrees, c.east);
    SCOPED_TRACE(testing::Message() << Show(c.degrees) << " degrees at day " << Show(t));
    EXPECT_EQ(InfoLines(t, 0.1L, 1, false, 1, kGerman)[2], c.row);
    EXPECT_EQ(InfoLines(t + 584.4L * 1000, 0.1L, 1, false, 1, kGerman)[2], c.row)
        << "a thousand periods on";
  }
}

TEST(InfoLines, NamesOfTheEvents) {
  EXPECT_EQ(ConfigurationName(Configuration::SuperiorConjunction, kGerman), "obere Konjunktion");
  EXPECT_EQ(ConfigurationName(Configuration::InferiorConjunction, kGerman), "untere Konjunktion");
  EXPECT_EQ(ConfigurationName(Configuration::GreatestEasternElongation, kGerman),
            "gr\xF6\xDF" "te \xF6stliche Elongation");
  EXPECT_EQ(ConfigurationName(Configuration::GreatestWesternElongation, kGerman),
            "gr\xF6\xDF" "te westliche Elongation");
  EXPECT_EQ(ConfigurationName(Configuration::SuperiorConjunction, kEnglish),
            "superior conjunction");
  EXPECT_EQ(ConfigurationName(Configuration::InferiorConjunction, kEnglish),
            "inferior conjunction");
  EXPECT_EQ(ConfigurationName(Configuration::GreatestEasternElongation, kEnglish),
            "greatest eastern elongation");
  EXPECT_EQ(ConfigurationName(Configuration::GreatestWesternElongation, kEnglish),
            "greatest western elongation");
}

}  // namespace
}  // namespace animation
