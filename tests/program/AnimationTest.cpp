// The animation as a front end holds it: one at a time, a new size that keeps the running
// scene, a tap. Core only: a host that records, no window.
#include "program/Animation.h"

#include "CoreTestSupport.h"
#include "picture/Orbits.h"
#include "picture/Trail.h"
#include "program/RunParameters.h"
#include "program/RunState.h"
#include "program/WindowState.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace animation {
namespace {

class AnimationTest : public CoreTest {
 protected:
  // A parameter file that does not exist: the set-up asks nothing.
  void SetUp() override { StartUnits({"/usr/bin/venusbahn", "/nonexistent/venusbahn-parameters"}); }

  void Tick(int key = -1) {
    if (key >= 0) animation().Key(key);
    animation().Tick();
  }
};

TEST_F(AnimationTest, OnlyOneRunsAtATime) {
  RecordingHost other;
  EXPECT_THROW(Animation(other, 100, 100, StartOptionsOf({"/usr/bin/venusbahn"})),
               std::logic_error);
  CommandLine line;
  EXPECT_THROW(Offscreen(line, "/usr/bin/venusbahn"), std::logic_error);
  Tick();
  EXPECT_TRUE(window::SetupDone) << "the running one is untouched";
}

// A start that fails (here: a scale that no face of the glyph tables comes near) gives the
// program's state back: the page starts again after it.
TEST(AnimationStart, AFailedStartLeavesRoomForTheNext) {
  CommandLine line;
  line.width = 40;
  line.height = 30;
  line.scale = 1e6;
  EXPECT_THROW(Offscreen(line, "/usr/bin/venusbahn"), std::logic_error);
  line.scale = 1;
  Offscreen drawing(line, "/usr/bin/venusbahn");
  EXPECT_EQ(drawing.Canvas().Width(), 40);
}

// The page's window turned or made full-screen: the lesson goes on where it stood.
TEST_F(AnimationTest, ANewSizeKeepsTheRunningScene) {
  Tick('b');  // the trail on
  for (int i = 0; i < 40; ++i) Tick();
  Tick('r');  // the synodic frame
  Tick('p');  // and a pause
  const long double time = ModelTime;
  const long double step = TimeStep;
  ASSERT_TRUE(ShowTrail && Synodic && Paused);
  ASSERT_LE(VenusTrail.top, VenusTrail.bottom) << "a trail drawn";

  const graphics::Canvas& canvas = animation().Resize(1000, 640);
  EXPECT_EQ(&canvas, &this->canvas());
  EXPECT_EQ(canvas.Width(), 1000);
  EXPECT_EQ(canvas.Height(), 640);
  EXPECT_EQ(ModelTime, time);
  EXPECT_EQ(TimeStep, step);
  EXPECT_TRUE(ShowTrail && Synodic && Paused);
  EXPECT_FALSE(Stopped) << "no restart";
  EXPECT_EQ(VenusTrail.width, 1000) << "the trail is carried to the new size";
  EXPECT_LE(VenusTrail.top, VenusTrail.bottom);
  int inked = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) inked += canvas.Pixel(x, y) != canvas.Pixel(0, 0);
  }
  EXPECT_GT(inked, 1000) << "the frame is drawn at once";
  EXPECT_EQ(host().questions.size(), 0u);
}

TEST_F(AnimationTest, ANewSizeUnderAQuestionAsksItAgain) {
  StartUnits({"/usr/bin/venusbahn"});  // no parameter file: the three questions
  Tick();
  ASSERT_EQ(host().questions.size(), 1u);
  ASSERT_TRUE(QuestionWaiting());
  animation().Resize(900, 600);
  ASSERT_EQ(host().questions.size(), 2u);
  EXPECT_EQ(host().questions[1].prompt, host().questions[0].prompt);
  EXPECT_FALSE(window::SetupDone);
}

// A tap goes on after a pause as a left click does, and makes one step in single-step
// mode, where a click alone would leave the animation standing.
TEST_F(AnimationTest, ATapGoesOnAndStepsInSingleStepMode) {
  Tick();
  Tick('p');
  const long double paused = ModelTime;
  Tick();
  ASSERT_EQ(ModelTime, paused);
  animation().Tap();
  Tick();
  EXPECT_GT(ModelTime, paused) << "the tap ended the pause";

  Tick('e');
  ASSERT_TRUE(SingleStep);
  const long double standing = ModelTime;
  Tick();
  ASSERT_EQ(ModelTime, standing);
  animation().Tap();
  Tick();
  EXPECT_GT(ModelTime, standing) << "one step";
  const long double stepped = ModelTime;
  Tick();
  EXPECT_EQ(ModelTime, stepped) << "and only one";
}

}  // namespace
}  // namespace animation
