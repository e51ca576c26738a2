// The projector scale: the drawn radii, line widths and text sizes are the scale times the
// layout's, rounded half up; "+" steps through the scales; the information rows name it.
// (The frames after keys at every scale against a clean canvas: SceneTest.cpp.)
#include "AnimationFixture.h"
#include "TestHelpers.h"

#include "model/Configurations.h"
#include "picture/Canvas.h"
#include "picture/Glyphs.h"
#include "picture/Layout.h"
#include "picture/Overlays.h"
#include "picture/Text.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace animation {
namespace {

using graphics::Black;
using graphics::LightBlue;
using graphics::LightRed;
using graphics::Magenta;
using graphics::White;
using graphics::Yellow;

// Each size of the layout at one scale, as round(size * scale) with halves up: the Sun 20,
// Venus and the small Earth 5, the large Earth 25, the marker 2, the large Earth's centre
// dot 1, lines 1 pixel; the scene's text 16 pixels (12 points), the overlays' 21 (16 points).
struct ScaleCase {
  const char* name;
  double scale;
  int sun, venus, smallEarth, largeEarth, marker, centre, line, scenePixels, overlayPixels;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

const ScaleCase kScales[] = {
    {"One", 1, 20, 5, 5, 25, 2, 1, 1, 16, 21},
    {"OneAndAHalf", 1.5, 30, 8, 8, 38, 3, 2, 2, 24, 32},
    {"Two", 2, 40, 10, 10, 50, 4, 2, 2, 32, 42},
    {"Three", 3, 60, 15, 15, 75, 6, 3, 3, 48, 63},
    {"Four", 4, 80, 20, 20, 100, 8, 4, 4, 64, 84},
};

class Scale : public AnimationTest, public testing::WithParamInterface<ScaleCase> {
 protected:
  // How far from c the colour reaches in the direction (dx, dy), c itself not counted.
  int Reach(TestPoint c, int dx, int dy, std::initializer_list<int> colors) {
    int k = 0;
    for (;; ++k) {
      const int index = At(c.x() + (k + 1) * dx, c.y() + (k + 1) * dy);
      if (std::find(colors.begin(), colors.end(), index) == colors.end()) return k;
    }
  }
  // A disc's radius: the least reach of its colours in the four directions (another shape
  // may adjoin it on one side).
  int Radius(TestPoint c, std::initializer_list<int> colors) {
    return std::min({Reach(c, 1, 0, colors), Reach(c, -1, 0, colors), Reach(c, 0, 1, colors),
                     Reach(c, 0, -1, colors)});
  }

  // The rows from `top` to `bottom` (excluded) and columns 0 to `right` (excluded) that hold
  // black: the first and the last.
  std::pair<int, int> InkRowsOnScreen(int top, int bottom, int right) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < right; ++x) {
        if (At(x, y) != Black) continue;
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
    return {first, last};
  }
};

// The glyphs' rows of the text that hold ink, in the face's cell: the first and the last.
std::pair<int, int> InkRowsOfGlyphs(const graphics::GlyphFace& face, const std::string& text) {
  int first = face.height, last = -1;
  for (const unsigned char c : text) {
    for (int y = 0; y < face.height; ++y) {
      for (int b = 0; b < face.rowBytes; ++b) {
        if (graphics::GlyphRow(face, c, y)[b] == 0) continue;
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
  }
  return {first, last};
}

TEST_P(Scale, RadiiAreTheScaleTimesTheLayouts) {
  const ScaleCase& c = GetParam();
  graphics::SizeScale = c.scale;
  SetUp(false, false, true);
  // Day 0: Venus left of the Sun, clear of the texts.
  ModelTime = -TimeStep;
  Step();
  EXPECT_EQ(Radius({SunX, SunY}, {Yellow}), c.sun);
  EXPECT_EQ(Radius(Pixel(VenusPos), {Black}), c.venus);
  // The Earth up and to the right, its largest disc clear of the screen's edges.
  graphics::ClearScreen();
  ModelTime = 365.25L / 8 - TimeStep;
  Step();
  const TestPoint earth = Pixel(EarthPos), marker = Pixel(MarkerPos);
  EXPECT_EQ(Radius(earth, {LightBlue, LightRed}), c.largeEarth);
  EXPECT_EQ(Radius(earth, {LightRed}), c.centre);
  EXPECT_EQ(Radius(marker, {LightRed}), c.marker);
  // The marker runs on the drawn rim of the large Earth.
  EXPECT_NEAR(std::hypot(marker.x() - earth.x(), marker.y() - earth.y()), c.largeEarth, 1.0);

  graphics::ClearScreen();
  SetUp(false, false, false);
  ModelTime = 365.25L / 8 - TimeStep;
  Step();
  EXPECT_EQ(Radius(Pixel(EarthPos), {LightBlue}), c.smallEarth);
}

// The trail is `line` pixels wide: on the screen it is the square of that side on each of
// its pixels (Canvas::Polyline), where no body lies over it and no text.
TEST_P(Scale, TrailIsTheScaleTimesOnePixelWide) {
  const ScaleCase& c = GetParam();
  graphics::SizeScale = c.scale;
  SetUp(false, false, false, false, true);
  TimeStep = StartStep * 32;
  for (int i = 0; i < 60; ++i) Step();
  ASSERT_EQ(graphics::LineWidth, c.line) << "the shadow's edges are drawn with it too";
  const int before = (c.line - 1) / 2, after = c.line - 1 - before;
  // Between the label's text cell and the help lines' cells.
  const int top = 2 * graphics::TextWidthT;
  const int bottom = HelpLayout().front().y - graphics::TextHeightT;
  int wide = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < canvas().Width(); ++x) {
      bool covered = false;
      for (int ty = y - after; ty <= y + before && !covered; ++ty) {
        for (int tx = x - after; tx <= x + before && !covered; ++tx) {
          covered = InTrail(VenusTrail, tx, ty);
        }
      }
      const int index = At(x, y);
      if (index == Magenta) {
        EXPECT_TRUE(covered) << "(" << x << ", " << y << ") is magenta off the trail";
        ++wide;
      } else if (covered) {
        EXPECT_NE(index, White) << "(" << x << ", " << y << ") lacks the trail";
      }
    }
  }
  EXPECT_GE(wide, static_cast<int>(TrailPixels(VenusTrail)) * c.line * 9 / 10);
}

TEST_P(Scale, TextIsDrawnFromTheFaceOfTheScaledSize) {
  const ScaleCase& c = GetParam();
  UseScreen(3840, 2160);  // room for the rows at the scale's face
  graphics::SizeScale = c.scale;
  SetUp(false, false, false);
  ShowInfo = true;
  ModelTime = 365.25L / 8 - TimeStep;  // Venus low on the screen, away from the texts
  Step();
  const graphics::GlyphFace* scene = graphics::FindGlyphFace(c.scenePixels, false);
  const graphics::GlyphFace* overlays = graphics::FindGlyphFace(c.overlayPixels, true);
  const graphics::GlyphFace* scene1 = graphics::FindGlyphFace(16, false);
  const graphics::GlyphFace* overlays1 = graphics::FindGlyphFace(21, true);
  ASSERT_TRUE(scene && overlays && scene1 && overlays1);
  EXPECT_EQ(&canvas().Face(), scene);
  EXPECT_EQ(graphics::TextHeightT, scene->height);
  // The cells are the scale times the layout's, rounded, to the pixel that the font's
  // metrics round to at each size or that an accent adds to a cell.
  const auto scaled = [&](int pixels) { return std::floor(pixels * c.scale + 0.5); };
  EXPECT_NEAR(scene->height, scaled(scene1->height), 1.0);
  EXPECT_NEAR(overlays->height, scaled(overlays1->height), 1.0);
  EXPECT_NEAR(scene->advance, scaled(scene1->advance), 1.0);
  EXPECT_NEAR(overlays->advance, scaled(overlays1->advance), 1.0);

  // The label's letters on the screen are the glyphs of that face, in its cell above the
  // label's anchor; the first information row's those of the overlays' face under it.
  const int labelBottom = LabelBottom();
  const std::string label = FrameLabel();
  const auto [labelFirst, labelLast] = InkRowsOfGlyphs(*scene, label);
  EXPECT_EQ(InkRowsOnScreen(labelBottom - scene->height, labelBottom,
                            static_cast<int>(label.size()) * scene->advance),
            std::make_pair(labelBottom - scene->height + labelFirst,
                           labelBottom - scene->height + labelLast));
  const std::string row = InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep, c.scale,
                                    graphics::Language::German)[0];
  const auto [rowFirst, rowLast] = InkRowsOfGlyphs(*overlays, row);
  EXPECT_EQ(InkRowsOnScreen(labelBottom, labelBottom + overlays->height,
                            static_cast<int>(row.size() + 1) * overlays->advance),
            std::make_pair(labelBottom + rowFirst, labelBottom + rowLast));
}

INSTANTIATE_TEST_SUITE_P(Table, Scale, testing::ValuesIn(kScales), NameFromName());

using ScaleKey = AnimationTest;

TEST_F(ScaleKey, PlusStepsThroughTheScalesAndBackToOne) {
  for (const double expected : {1.5, 2.0, 3.0, 1.0, 1.5}) {
    Step('+');
    EXPECT_EQ(graphics::SizeScale, expected);
    EXPECT_EQ(SunRadiusPx, std::floor(20 * expected + 0.5));
  }
  graphics::SizeScale = 4;  // only the command line gives it
  Step('+');
  EXPECT_EQ(graphics::SizeScale, 1);
  EXPECT_EQ(SunRadiusPx, 20);
}

TEST_F(ScaleKey, TheScaleOutlastsARestart) {
  UseScreen(1920, 1080);  // room for the texts at the scale's face
  Step('+');
  Step('+');
  SetUpOrbits();  // what a restart does after the title page and the questions
  EXPECT_EQ(graphics::SizeScale, 2);
  EXPECT_EQ(SunRadiusPx, 40);
  EXPECT_EQ(&canvas().Face(), graphics::FindGlyphFace(32, false));
}

TEST(ScaleInfo, TheStepRowNamesTheScaleWhenItIsNotOne) {
  const struct {
    double scale;
    const char* row;
  } cases[] = {
      {1, "Schrittweite 0,1 Tage \xB7 vorw\xE4rts"},
      {1.5, "Schrittweite 0,1 Tage \xB7 vorw\xE4rts \xB7 Vergr\xF6\xDF" "erung \xD7" "1,5"},
      {2, "Schrittweite 0,1 Tage \xB7 vorw\xE4rts \xB7 Vergr\xF6\xDF" "erung \xD7" "2"},
      {4, "Schrittweite 0,1 Tage \xB7 vorw\xE4rts \xB7 Vergr\xF6\xDF" "erung \xD7" "4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InfoLines(StartTime, StartStep, 1, false, c.scale, graphics::Language::German)[1],
              c.row)
        << c.scale;
  }
}

}  // namespace
}  // namespace animation
