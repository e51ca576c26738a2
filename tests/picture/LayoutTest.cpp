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
#include "program/WindowState.h"

#include <cmath>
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
      // Narrower than a word: the word stands alone, whole.
      {60, {"Schrittweite", "0,1", "Tage \xB7", "vorw\xE4rts", "\xB7", "Einzelschritt"}},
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

}  // namespace
}  // namespace animation
