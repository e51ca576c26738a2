// The layout of the frame's blocks: the scene's circle kept clear of the texts and the
// screen's edges, rows broken to fit, the help lines switched off and on.
#include "AnimationFixture.h"
#include "TestHelpers.h"

#include "model/OrbitModel.h"
#include "picture/Canvas.h"
#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Overlays.h"
#include "picture/Text.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"
#include "program/WindowState.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace animation {
namespace {

// A face where every character is 10 pixels wide.
int Tens(const std::string& text) { return 10 * static_cast<int>(text.size()); }

TEST(BreakRow, BreaksAfterTheSeparatorsFirstThenBetweenWordsAndNeverInsideAWord) {
  const std::string line = "Schrittweite 0,1 Tage \xB7 vorw\xE4rts \xB7 Einzelschritt";
  const struct {
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {1000, {line}},
      {300, {"Schrittweite 0,1 Tage \xB7", "vorw\xE4rts \xB7 Einzelschritt"}},
      {230, {"Schrittweite 0,1 Tage \xB7", "vorw\xE4rts \xB7", "Einzelschritt"}},
      {150, {"Schrittweite", "0,1 Tage \xB7", "vorw\xE4rts \xB7", "Einzelschritt"}},
      // Narrower than a word: the word stands alone, whole, the separator after it.
      {60, {"Schrittweite", "0,1", "Tage \xB7", "vorw\xE4rts \xB7", "Einzelschritt"}},
      // The word before a separator too wide for the row with it: they go on together.
      {215, {"Schrittweite 0,1", "Tage \xB7", "vorw\xE4rts \xB7", "Einzelschritt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(BreakRow(line, c.width, Tens), c.rows);
  }
}

TEST(FitScene, KeepsThePlainCircleWhereTheBlocksLeaveItRoom) {
  LayoutNeeds n{1920, 1080, {0, 0, 300, 200}, {1600, 8, 300, 300}, {0, 1070, 1920, 10},
                960, 540, 519};
  EXPECT_EQ(FitScene(n), (SceneCircle{960, 540, 519}));
}

// A block in the circle's way: the circle moves away from it and shrinks only as far as it
// must, keeping the margin from the block and from every edge.
TEST(FitScene, GivesWayToABlockAndKeepsTheMargin) {
  LayoutNeeds n{1024, 600, {0, 0, 600, 200}, {}, {0, 560, 1024, 40}, 512, 300, 300};
  const SceneCircle c = FitScene(n);
  EXPECT_LT(c.reach, 300);
  EXPECT_GT(c.reach, 150) << "the room right of and under the block is used";
  EXPECT_GE(c.x - c.reach, kLayoutMargin);
  EXPECT_LE(c.x + c.reach, 1024 - 1 - kLayoutMargin);
  EXPECT_GE(c.y - c.reach, kLayoutMargin);
  EXPECT_LE(c.y + c.reach, 560 - 1 - kLayoutMargin);
  // The nearest point of the rows' block.
  const double dx = std::max(0, c.x - 599), dy = std::max(0, c.y - 199);
  EXPECT_GE(std::hypot(dx, dy), c.reach + kLayoutMargin);
}

class LayoutTest : public AnimationTest {
 protected:
  void Tick(int key = -1) {
    if (key >= 0) window::QueueKey(key);
    animation().Tick();
  }
};

// "l" takes the help lines off the screen and brings them back; a restart keeps the setting.
TEST_F(LayoutTest, LHidesTheHelpLinesAndARestartKeepsThat) {
  window::SetupDone = true;
  Tick();
  const std::vector<HelpRow> help = HelpLayout();
  ASSERT_FALSE(help.empty());
  const int top = help.front().y - graphics::TextHeightT;
  // Ink in the help lines' rows: their letters (no body reaches down there on this screen).
  const auto inkBelowTop = [&] {
    int ink = 0;
    for (int y = top; y < canvas().Height(); ++y) {
      for (int x = 0; x < canvas().Width(); ++x) ink += At(x, y) == Ink();
    }
    return ink;
  };
  ASSERT_GT(inkBelowTop(), 0);
  Tick('l');
  Tick();
  EXPECT_TRUE(HelpLayout().empty());
  EXPECT_EQ(inkBelowTop(), 0) << "the help lines went";
  Tick('l');
  Tick();
  EXPECT_EQ(HelpLayout().size(), help.size());
  EXPECT_GT(inkBelowTop(), 0) << "the help lines came back";
  Tick('l');
  Tick(window::key::Esc);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(HideLegend) << "kept by the restart";
  EXPECT_TRUE(HelpLayout().empty());
}

// Where a key moves the scene ("i", "a", "+"), Venus's trail goes with it: every pixel of it
// on Venus's orbit about the Sun's new place at the new scale (the teaching model's circle
// of 0.72 units), drawn on the screen, none lost.
TEST_F(LayoutTest, TheTrailMovesWithTheScene) {
  UseScreen(1024, 600);
  window::SetupDone = true;
  SetUp(false, false, false, false, true);
  ClearAndRedrawTrail();
  for (int i = 0; i < 60; ++i) Step();
  for (const int key : {'i', 'a', '+'}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(key)));
    const long double scaleBefore = plotting::ScaleX;
    const int sunBefore = SunX;
    int before = 0;
    ForEachTrailRun(VenusTrail, [&](int, int x0, int x1) { before += x1 - x0 + 1; });
    Step(key);
    ASSERT_TRUE(plotting::ScaleX != scaleBefore || SunX != sunBefore) << "the scene moved";
    const double orbit = static_cast<double>(VenusOrbitRadius * plotting::ScaleX);
    int after = 0, off = 0, unseen = 0;
    ForEachTrailRun(VenusTrail, [&](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) {
        ++after;
        off += std::abs(std::hypot(x - SunX, y - SunY) - orbit) > graphics::LineWidth + 1.5;
        unseen += At(x, y) != graphics::Magenta && At(x, y) != VenusColor();
      }
    });
    EXPECT_GT(after, before * plotting::ScaleX / scaleBefore / 2) << "the trail is kept";
    EXPECT_EQ(off, 0) << "on the orbit where the scene now stands";
    EXPECT_LE(unseen, 2 * VenusRadiusPx * 2 * VenusRadiusPx) << "drawn, but under Venus";
  }
}

// A screen, a scale, the overlays and the look; the frame laid out at the start and drawn
// over a synodic period, the rows widening as the day, the elongation and the next event
// change.
struct LayoutCase {
  std::string what;
  int width, height;
  double scale;
  bool info, view, shadow, largeEarth, noLegend, geocentric, dark;
};

std::vector<LayoutCase> LayoutCases() {
  struct Overlays {
    const char* what;
    bool info, view, shadow, largeEarth, noLegend, geocentric;
  };
  const Overlays overlays[] = {
      {"plain", false, false, false, false, false, false},
      {"rows", true, false, false, false, false, false},
      {"view", false, true, false, false, false, false},
      {"rows_view_shadow_large", true, true, true, true, false, false},
      {"rows_view_no_legend", true, true, false, true, true, false},
      {"from_the_Earth_rows_view", true, true, true, false, false, true},
  };
  const struct {
    int width, height;
  } screens[] = {{1024, 600}, {1366, 768}, {1920, 1080}, {3840, 2160}};
  std::vector<LayoutCase> cases;
  for (const auto& screen : screens) {
    for (const double scale : {1.0, 1.5, 2.0, 3.0, 4.0}) {
      for (const Overlays& o : overlays) {
        for (const bool dark : {false, true}) {
          // The plain frame in the light is the one specified, cut help lines and all: the
          // pictures' own tests pin it.
          if (scale == 1 && !dark && std::string(o.what) == "plain") continue;
          // At scale 4 the large Earth (200 pixels across) and the Sun (160) leave a
          // 600-pixel screen no room for any text beside them: the scene stops shrinking
          // where its bodies would cover the Sun.
          if (scale == 4 && screen.height == 600 && o.largeEarth) continue;
          const std::string what = std::to_string(screen.width) + "x" +
                                   std::to_string(screen.height) + "_at_" +
                                   std::to_string(static_cast<int>(scale * 10)) + "_" + o.what +
                                   (dark ? "_dark" : "_light");
          cases.push_back({what, screen.width, screen.height, scale, o.info, o.view, o.shadow,
                           o.largeEarth, o.noLegend, o.geocentric, dark});
        }
      }
    }
  }
  return cases;
}

class LayoutTable : public AnimationTestOn<CoreTest>,
                    public testing::WithParamInterface<LayoutCase> {};

// Every text whole, inside the margin and on the background: the blocks lie inside the
// screen and apart, the scene's circle keeps the margin from them, and in the pixels every
// text pixel touches only the background or other text, with nothing but the background in
// the screen's outer margin, while the rows change over a synodic period.
TEST_P(LayoutTable, EveryTextStandsWholeAndClear) {
  const LayoutCase& c = GetParam();
  UseScreen(c.width, c.height);
  graphics::SizeScale = c.scale;
  Dark = c.dark;
  ShowInfo = c.info;
  ShowVenusView = c.view;
  HideLegend = c.noLegend;
  UseBackground();
  SetUp(false, c.shadow, c.largeEarth, c.geocentric, true);
  ClearAndRedrawTrail();
  const int w = c.width, h = c.height, m = kLayoutMargin;

  const LayoutNeeds needs = CurrentNeeds();
  if (c.view) {
    EXPECT_GE(InsetPlace().size, [&] {
      const double scale = graphics::SizeScale;
      graphics::SizeScale = 1;
      const int size = InsetPlace().size;
      graphics::SizeScale = scale;
      return size;
    }()) << "the view of Venus never smaller than at scale 1";
  }
  const auto inside = [&](const graphics::PixelRect& r, int x, int y) {
    return !r.Empty() && x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
  };
  const std::vector<const graphics::PixelRect*> blocks = {&needs.rows, &needs.view, &needs.help};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const graphics::PixelRect& b = *blocks[i];
    if (b.Empty()) continue;
    EXPECT_GE(b.top + b.height, 0);
    EXPECT_LE(b.left + b.width, w) << "block " << i;
    EXPECT_LE(b.top + b.height, h) << "block " << i;
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      const graphics::PixelRect& o = *blocks[j];
      if (o.Empty()) continue;
      const bool apart = b.left + b.width <= o.left || o.left + o.width <= b.left ||
                         b.top + b.height <= o.top || o.top + o.height <= b.top;
      EXPECT_TRUE(apart) << "blocks " << i << " and " << j << " overlap";
    }
  }

  const int background = Background(), ink = Ink();
  TimeStep = 73;  // eight frames to the synodic period
  for (int frame = 0; frame < 9; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame) + ", day " +
                 std::to_string(static_cast<double>(ModelTime)));
    Step();
    int faults = 0;
    const auto fault = [&](int x, int y, const char* what) {
      if (++faults <= 3) ADD_FAILURE() << what << " at (" << x << ", " << y << ")";
    };
    // Every text's cell: the rows, the caption, the help lines and the frame label.
    std::vector<graphics::PixelRect> texts = TextCells();
    const auto cell = [](int x, int y, const std::string& text) {
      const int height = graphics::DrawCanvas->TextHeight(text);
      return graphics::PixelRect{x, y - height, graphics::DrawCanvas->TextWidth(text), height};
    };
    for (const HelpRow& row : HelpLayout()) texts.push_back(cell(row.x, row.y, row.text));
    texts.push_back(cell(0, LabelBottom(), FrameLabel()));
    const auto isText = [&](int x, int y) {
      return std::any_of(texts.begin(), texts.end(), [&](const auto& r) { return inside(r, x, y); });
    };
    for (const graphics::PixelRect& r : texts) {
      for (int y = std::max(0, r.top); y < std::min(h, r.top + r.height); ++y) {
        for (int x = std::max(0, r.left); x < std::min(w, r.left + r.width); ++x) {
          const int color = At(x, y);
          if (color != background && color != ink) {
            fault(x, y, "neither background nor ink among the texts");
          }
          if (color != ink) continue;
          if (x < m || y < m || x >= w - m || y >= h - m) fault(x, y, "a letter in the margin");
          // The letter's pixel touches only the background, or ink of a text.
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
              const int n = At(nx, ny);
              if (n != background && !(n == ink && isText(nx, ny))) {
                fault(nx, ny, "a letter touches something else");
              }
            }
          }
        }
      }
    }
    // No body under a text: each disc apart from every cell.
    struct Body {
      const char* name;
      TestPoint at;
      int radius;
    };
    std::vector<Body> bodies = {{"the Sun", {SunX, SunY}, SunRadiusPx},
                                {"the Earth", Pixel(EarthPos), EarthRadiusPx},
                                {"Venus", Pixel(VenusPos), VenusRadiusPx}};
    if (c.largeEarth) bodies.push_back({"the marker", Pixel(MarkerPos), MarkerRadiusPx});
    for (const Body& b : bodies) {
      for (const graphics::PixelRect& r : texts) {
        const double dx = std::max({0, r.left - b.at.x(), b.at.x() - (r.left + r.width - 1)});
        const double dy = std::max({0, r.top - b.at.y(), b.at.y() - (r.top + r.height - 1)});
        if (std::hypot(dx, dy) <= b.radius) fault(b.at.x(), b.at.y(), b.name);
      }
    }
    if (faults > 0) ADD_FAILURE() << faults << " faulty pixels";
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutTable, testing::ValuesIn(LayoutCases()), NameFromWhat());

}  // namespace
}  // namespace animation
