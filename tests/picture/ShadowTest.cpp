// The shadow's corner points, without a window: the Sun's rim at right angles to Venus, the
// far corners three times as far from the rim as Venus, in 64 bits up to the far-away
// sentinel.
#include "picture/Shadow.h"

#include "picture/Orbits.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <numbers>

namespace animation {
namespace {

constexpr std::int64_t kFar = 2147483647;
constexpr long double kPi = std::numbers::pi_v<long double>;

struct ShadowCase {
  const char* name;
  std::int32_t sunX, sunY;
  long double longitude;
  std::int64_t vx, vy;
  Shadow expected;
};

const ShadowCase kShadows[] = {
    {"VenusRight", 400, 300, 0, 500, 300, {{400, 280}, {400, 320}, {700, 340}, {700, 260}}},
    {"VenusUp", 400, 300, kPi / 2, 400, 200, {{380, 300}, {420, 300}, {440, 0}, {360, 0}}},
    // 20 cos 45° = 14.14 rounds to 14.
    {"VenusUpRight", 400, 300, kPi / 4, 471, 229, {{386, 286}, {414, 314}, {641, 115}, {585, 59}}},
    // Angles of many turns are taken as they stand: 1001 π points to the left.
    {"ManyTurns", 400, 300, 1001 * kPi, 300, 300, {{400, 320}, {400, 280}, {100, 260}, {100, 340}}},
    {"VenusFarAway", 400, 300, 0, kFar, kFar,
     {{400, 280}, {400, 320}, {3 * kFar - 800, 3 * kFar - 560}, {3 * kFar - 800, 3 * kFar - 640}}},
    {"SunFarAway", 2147483647, 2147483647, kPi, 0, 0,
     {{kFar, kFar + 20},
      {kFar, kFar - 20},
      {-2 * kFar, -2 * kFar - 40},
      {-2 * kFar, -2 * kFar + 40}}},
};

void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.name; }

class ShadowCorners : public testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowCorners, LieOnTheSunsRimAndThreeTimesAsFarAsVenus) {
  const ShadowCase& c = GetParam();
  SunX = c.sunX;
  SunY = c.sunY;
  SunRadiusPx = 20;
  const Shadow s = ShadowConstruction(c.longitude, c.vx, c.vy);
  const auto same = [](ShadowPoint p, ShadowPoint q) { return p.x == q.x && p.y == q.y; };
  const auto show = [](ShadowPoint p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
  };
  EXPECT_TRUE(same(s.a, c.expected.a)) << "A " << show(s.a);
  EXPECT_TRUE(same(s.b, c.expected.b)) << "B " << show(s.b);
  EXPECT_TRUE(same(s.f1, c.expected.f1)) << "F1 " << show(s.f1);
  EXPECT_TRUE(same(s.f2, c.expected.f2)) << "F2 " << show(s.f2);
}

INSTANTIATE_TEST_SUITE_P(Examples, ShadowCorners, testing::ValuesIn(kShadows),
                         NameFromName());

}  // namespace
}  // namespace animation
