// The orbit set-up on the main window: window mapping, font, sizes, step, time and the
// sidereal start positions, for a new run and a restart.
#include "AnimationFixture.h"

#include "picture/Text.h"
#include "program/RunParameters.h"

#include <cmath>

namespace animation {
namespace {

using plotting::PixelToWorldX;
using OrbitSetUp = AnimationTest;

TEST_F(OrbitSetUp, SetUpOrbitsMapsTheWindowAndStartsAtHalfAYear) {
  EXPECT_EQ(plotting::PixelLeft, 0);
  EXPECT_EQ(plotting::PixelRight, 799);
  EXPECT_EQ(plotting::PixelTop, 0);
  EXPECT_EQ(plotting::PixelBottom, 799);
  // The quotient first, then the product.
  EXPECT_EQ(plotting::WorldXMin, 799 * (-1.1L / 799));
  EXPECT_EQ(plotting::WorldXMax, 799 * (1.1L / 799));
  EXPECT_EQ(plotting::WorldYMin, -1.1L);
  EXPECT_EQ(plotting::WorldYMax, 1.1L);
  EXPECT_EQ(SunX, plotting::WorldToPixelX(0));
  EXPECT_EQ(SunY, plotting::WorldToPixelY(0));
  EXPECT_EQ(SunRadiusPx, 20);
  EXPECT_EQ(EarthRadiusPx, 5);
  EXPECT_EQ(VenusRadiusPx, 5);
  EXPECT_EQ(MarkerOrbitRadius, PixelToWorldX(5) - PixelToWorldX(0));
  EXPECT_EQ(TimeStep, 0.1L);
  EXPECT_EQ(ModelTime, 182.625L);
  EXPECT_EQ(canvas().FontPoints(), 12);
  EXPECT_FALSE(canvas().FontBold());
  EXPECT_EQ(graphics::TextWidthT, canvas().TextWidth("T"));
}

TEST_F(OrbitSetUp, SetUpOrbitsCentresTheSunOnAWideScreen) {
  graphics::ClientWidth = 1366;
  graphics::ClientHeight = 768;
  SetUpOrbits();
  EXPECT_EQ(SunX, 682) << "682.5 rounds to the even neighbour";
  EXPECT_EQ(SunY, 384);
  EXPECT_NEAR(plotting::ScaleX, 767 / 2.2L, 1e-12L);
  EXPECT_NEAR(plotting::ScaleY, 767 / 2.2L, 1e-12L);
}

// In the view from the Earth: 1.9 units above and below her, the Earth at the origin, the
// Sun at minus her position (half a year on: (1, 0)), the marker's radius for that scale.
TEST_F(OrbitSetUp, SetUpOrbitsInTheViewFromTheEarthCentresTheEarth) {
  Geocentric = true;
  SetUpOrbits();
  EXPECT_EQ(plotting::WorldXMin, 799 * (-1.9L / 799));
  EXPECT_EQ(plotting::WorldXMax, 799 * (1.9L / 799));
  EXPECT_EQ(plotting::WorldYMin, -1.9L);
  EXPECT_EQ(plotting::WorldYMax, 1.9L);
  EXPECT_EQ(EarthPos.X, 0);
  EXPECT_EQ(EarthPos.Y, 0);
  EXPECT_NEAR(VenusPos.X, -0.2755L + 1, 5e-5L);
  EXPECT_NEAR(VenusPos.Y, 0.6652L, 5e-5L);
  EXPECT_EQ(SunX, 610) << "(1 + 1.9) 799 / 3.8 = 609.76";
  EXPECT_EQ(SunY, 400) << "399.5 rounds to the even neighbour";
  EXPECT_EQ(MarkerOrbitRadius, PixelToWorldX(5) - PixelToWorldX(0));
  EXPECT_NEAR(MarkerOrbitRadius, 5 * 3.8L / 799, 1e-15L);
}

TEST_F(OrbitSetUp, SetUpOrbitsLeavesSiderealPositionsAndDrawsNothing) {
  const TestImage before = TestImage(canvas());
  Synodic = true;
  SetUpOrbits();
  EXPECT_EQ(TestImage(canvas()), before);
  EXPECT_NEAR(EarthPos.X, -1, 1e-18L);  // half a year on: opposite the start
  EXPECT_NEAR(EarthPos.Y, 0, 1e-18L);
  EXPECT_NEAR(VenusPos.X, -0.2755L, 5e-5L);
  EXPECT_NEAR(VenusPos.Y, 0.6652L, 5e-5L);
  EXPECT_EQ(EarthPolar.Longitude, EarthRate * 182.625L);
  EXPECT_EQ(VenusPolar.Longitude, VenusRate * 182.625L + VenusPhase);
  EXPECT_EQ(MarkerPolar.Longitude, MarkerRate * 182.625L + MarkerPhase);
  EXPECT_NEAR(std::hypot(MarkerPos.X - EarthPos.X, MarkerPos.Y - EarthPos.Y), MarkerOrbitRadius,
              1e-18L);
}

TEST_F(OrbitSetUp, LargeEarthAtSetUpHasFiveTimesTheMarkerRadius) {
  const long double small = MarkerOrbitRadius;
  SetUp(false, false, true);
  EXPECT_EQ(EarthRadiusPx, 25);
  EXPECT_EQ(MarkerOrbitRadius, PixelToWorldX(25) - PixelToWorldX(0));
  EXPECT_NEAR(MarkerOrbitRadius / small, 5, 1e-15L);
}

TEST_F(OrbitSetUp, RestartResetsTimeAndStepButKeepsTheRunFlags) {
  TimeDirection = -1;
  Synodic = ShowShadow = LargeEarth = SingleStep = true;
  TimeStep = 0.4L;
  for (int i = 0; i < 7; ++i) AdvanceTime();
  SetUpOrbits();
  EXPECT_EQ(ModelTime, 182.625L);
  EXPECT_EQ(TimeStep, 0.1L);
  EXPECT_FALSE(SingleStep);
  EXPECT_EQ(TimeDirection, -1);
  EXPECT_TRUE(Synodic);
  EXPECT_TRUE(ShowShadow);
  EXPECT_TRUE(LargeEarth);
  EXPECT_EQ(EarthRadiusPx, 25);
}

// A test, like the program, starts every unit afresh: nothing of a previous run stays.
TEST_F(OrbitSetUp, InitializingTheUnitsResetsTheRunAndTheModel) {
  for (int i = 0; i < 3; ++i) Step();
  Synodic = ShowShadow = LargeEarth = SingleStep = Geocentric = ShowTrail = true;
  ExtendTrail(VenusTrail, 800, 800, {10, 10});
  TimeDirection = -1;
  Stopped = Paused = DefaultsLoaded = true;
  PictureCount = 7;
  SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'j';
  StartUnits();
  EXPECT_FALSE(Synodic || ShowShadow || LargeEarth || SingleStep || Geocentric || ShowTrail);
  EXPECT_EQ(TrailBytes(VenusTrail), sizeof(Trail)) << "no trail, no memory";
  EXPECT_EQ(TimeDirection, 1);
  EXPECT_EQ(ModelTime, 0);
  EXPECT_EQ(TimeStep, 0);
  EXPECT_EQ(VenusPos.X, 0);
  EXPECT_EQ(MarkerOrbitRadius, 0);
  EXPECT_FALSE(Stopped || Paused || DefaultsLoaded);
  EXPECT_EQ(PictureCount, 0);
  EXPECT_EQ(std::string({SynodicAnswer, ShadowAnswer, LargeEarthAnswer}), "nnn");
}

}  // namespace
}  // namespace animation
