#include "picture/WorldWindow.h"

#include <gtest/gtest.h>

namespace plotting {
namespace {

class WorldWindowTest : public testing::Test {
 protected:
  void SetUp() override { InitializeWorldWindow(); }

  // The window the orbit model derives from a client area: 1.1 world units above and
  // below the origin, equal scales.
  static void OrbitWindow(std::int32_t maxX, std::int32_t maxY) {
    SetPixelWindow(0, maxX, 0, maxY);
    SetWorldWindow(maxX * (-1.1L / maxY), maxX * (1.1L / maxY), -1.1L, 1.1L);
  }
};

TEST_F(WorldWindowTest, OrbitWindowPutsTheOriginInTheMiddle) {
  OrbitWindow(799, 599);
  EXPECT_EQ(WorldToPixelX(0), 400);
  EXPECT_EQ(WorldToPixelY(0), 300);
  EXPECT_EQ(WorldToPixelY(1.1L), 0);
  EXPECT_EQ(WorldToPixelY(-1.1L), 599);

  OrbitWindow(1365, 767);
  EXPECT_EQ((0 - WorldXMin) * ScaleX + PixelLeft, 682.5L);
  EXPECT_EQ(WorldToPixelX(0), 682);  // 682.5 goes to the even neighbour
  EXPECT_EQ(WorldToPixelY(0), 384);  // 383.5 likewise
}

TEST_F(WorldWindowTest, RoundsTiesToEven) {
  SetPixelWindow(0, 100, 0, 100);
  SetWorldWindow(0, 100, 0, 100);
  const std::pair<long double, std::int32_t> cases[] = {
      {2.5L, 2}, {-2.5L, -2}, {3.5L, 4}, {2.4999L, 2}, {2.5001L, 3}, {-3.5L, -4}, {0.5L, 0}};
  for (const auto& [x, pixel] : cases) EXPECT_EQ(WorldToPixelX(x), pixel) << x;
  // Rows grow downwards from the top of the world window.
  EXPECT_EQ(WorldToPixelY(100 - 2.5L), 2);
  EXPECT_EQ(WorldToPixelY(100 - 3.5L), 4);
}

TEST_F(WorldWindowTest, OutOfRangeGivesThePositiveSentinelForBothSigns) {
  SetPixelWindow(0, 1, 0, 1);
  SetWorldWindow(0, 1, 0, 1);
  const std::pair<long double, std::int32_t> cases[] = {
      {2147483646.4L, 2147483646},  {2147483647.0L, kFarAway}, {1e30L, kFarAway},
      {-2147483646.4L, -2147483646}, {-2147483647.0L, kFarAway}, {-1e30L, kFarAway},
  };
  for (const auto& [x, pixel] : cases) EXPECT_EQ(WorldToPixelX(x), pixel) << x;
  EXPECT_EQ(WorldToPixelY(1 - 1e30L), kFarAway);
  EXPECT_EQ(WorldToPixelY(1 + 1e30L), kFarAway);
}

TEST_F(WorldWindowTest, PixelLeftMapsBackToWorldXMinExactly) {
  SetPixelWindow(37, 1403, 5, 805);
  SetWorldWindow(-1.9577625570776255708L, 2.1L, -1.1L, 1.1L);
  EXPECT_EQ(PixelToWorldX(PixelLeft), WorldXMin);
  // A pixel length becomes a world length as the difference of two columns.
  EXPECT_NEAR(static_cast<double>(PixelToWorldX(25) - PixelToWorldX(0)),
              static_cast<double>(25 / ScaleX), 1e-15);
}

TEST_F(WorldWindowTest, SecondPixelWindowKeepsTheOldScales) {
  SetPixelWindow(0, 100, 0, 100);
  SetWorldWindow(0, 10, 0, 10);  // 10 pixels per unit
  SetPixelWindow(50, 500, 20, 700);
  EXPECT_EQ(ScaleX, 10);
  EXPECT_EQ(WorldToPixelX(1), 60);
  EXPECT_EQ(WorldToPixelY(1), 110);
  EXPECT_EQ(PixelToWorldX(70), 2);
}

}  // namespace
}  // namespace plotting
