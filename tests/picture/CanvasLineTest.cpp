// Lines on the canvas: the pixels of the line and nothing else, clipped to the canvas also
// from far outside, and reported as a few small areas along the line.
#include "CoreTestSupport.h"

#include "picture/Shapes.h"


#include <cmath>
#include <cstdint>

namespace graphics {
namespace {

class CanvasLine : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SetDefaultPalette();
    ClearScreen();
    canvas().OnChange = [this](const graphics::PixelRect& area) { reported += area; };
  }

  // Pixels of the colour, and how far the farthest lies from the line through a and b.
  int Count(int color, double ax, double ay, double bx, double by, double& farthest) {
    int n = 0;
    farthest = 0;
    const double length = std::hypot(bx - ax, by - ay);
    for (int y = 0; y < canvas().Height(); ++y) {
      for (int x = 0; x < canvas().Width(); ++x) {
        if (GetPixelIndex(x, y) != color) continue;
        ++n;
        const double off = std::abs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / length;
        farthest = std::max(farthest, off);
        EXPECT_TRUE(reported.contains(TestPoint(x, y))) << x << "," << y << " was not reported";
      }
    }
    return n;
  }

  TestRegion reported;
};

TEST_F(CanvasLine, DrawsOnePixelPerStepFromEndToEnd) {
  Line(10, 10, 100, 55, Black);
  double farthest;
  EXPECT_EQ(Count(Black, 10, 10, 100, 55, farthest), 91);
  EXPECT_LE(farthest, 0.5);
  EXPECT_EQ(GetPixelIndex(10, 10), Black);
  EXPECT_EQ(GetPixelIndex(100, 55), Black);
  Line(10, 10, 100, 55, White);
  EXPECT_EQ(Count(Black, 10, 10, 100, 55, farthest), 0) << "the same line in white erases it";
}

TEST_F(CanvasLine, IsClippedToTheCanvasFromFarOutside) {
  const std::int32_t far = 2147483647;
  Line(400, 400, far, far, Black);
  double farthest;
  EXPECT_EQ(Count(Black, 400, 400, 799, 799, farthest), 400);
  EXPECT_EQ(GetPixelIndex(799, 799), Black);
  EXPECT_EQ(farthest, 0);
  ClearScreen();
  Line(-far - 1, 300, far, 300, LightRed);
  EXPECT_EQ(Count(LightRed, 0, 300, 799, 300, farthest), 800) << "the whole row";
  ClearScreen();
  reported = TestRegion();
  Line(-far, -far, -5, 900, Black);  // wholly outside
  EXPECT_EQ(Count(Black, 0, 0, 1, 1, farthest), 0);
  EXPECT_TRUE(reported.isEmpty());
}

TEST_F(CanvasLine, ReportsASmallPartOfItsBoundingBox) {
  Line(0, 0, 799, 799, Black);
  double farthest;
  EXPECT_EQ(Count(Black, 0, 0, 799, 799, farthest), 800);
  long long area = 0;
  for (const TestRect& r : reported) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_LT(area, 800 * 800 / 6);
  EXPECT_LE(reported.rectCount(), 8);
}

}  // namespace
}  // namespace graphics
