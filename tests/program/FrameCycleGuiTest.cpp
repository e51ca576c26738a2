// The frame cycle: set-up, the step procedure's state table, its guards against ticks that
// arrive inside a set-up, and the recovery of a restart that did not finish.
#include "AnimationFixture.h"
#include "GuiTestSupport.h"
#include "ScratchFolder.h"

#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "program/RunParameters.h"

#include <QWidget>

#include <fstream>
#include <stdexcept>

namespace animation {
namespace {

// Model time, in days, that a set-up leaves behind before a frame is drawn. Each running frame
// moves the time by one step, so After(kStart) is expected after the first frame and After(kStart,
// 4) after the fourth.
constexpr long double kStart = 182.625L;

// Ticks are called by hand, so a test decides exactly how many frames pass. SetUp prepares the
// units but does not run the animation's set-up: that waits for the first Tick(), which is why
// most tests begin with one.
class FrameCycleTest : public GuiTest {
 protected:
  void SetUp() override {
    // An argument naming no file: no questions, the defaults hold.
    StartUnits({"/usr/bin/venusbahn", "no-such-parameter-file"});
  }

  // Keys only join window::KeyQueue here; a later Tick() takes them. The cast keeps codes above
  // 127 from turning negative where char is signed.
  void Queue(const std::string& keys) {
    for (char c : keys) animation().Key(static_cast<unsigned char>(c));
  }
};

// One tick does both jobs: it runs the set-up and goes straight on to a frame, so the time is
// already one step past kStart.
TEST_F(FrameCycleTest, FirstActiveTickSetsUpAndDrawsTheFirstFrame) {
  animation().Tick();
  EXPECT_TRUE(window::SetupDone);
  EXPECT_TRUE(DefaultsLoaded);
  EXPECT_FALSE(Stopped);
  EXPECT_FALSE(Paused);
  EXPECT_EQ(ModelTime, After(kStart));
  EXPECT_EQ(BaseName, "venusbahn");
  EXPECT_EQ(graphics::Palette[15], 0xFFFFFFu) << "the set-up installs the palette";
}

// A key is still queued while another window has the focus, but no tick may take it. The events
// are processed after each change of focus so that the change has arrived before the next check.
TEST_F(FrameCycleTest, NothingHappensWhileTheMainWindowIsNotActive) {
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_FALSE(window::TheMainWindow->IsActive());
  Queue("x");
  animation().Tick();
  animation().Tick();
  EXPECT_FALSE(window::SetupDone);
  EXPECT_FALSE(DefaultsLoaded);
  EXPECT_EQ(window::KeyQueue, "x");
  other.hide();
  window::TheMainWindow->TakeFocus();
  QApplication::processEvents();
  animation().Tick();
  EXPECT_TRUE(window::SetupDone) << "the set-up is tried again at the next tick";
}

// The frames add up to four: one from the set-up tick, one with x, one with y and one with an
// empty queue.
TEST_F(FrameCycleTest, RunningTakesOneKeyPerTickAndStepsWithOrWithoutIt) {
  animation().Tick();
  Queue("xy");
  animation().Tick();
  EXPECT_EQ(window::KeyQueue, "y") << "the second key waits for the next tick";
  EXPECT_EQ(ModelTime, After(kStart, 2));
  animation().Tick();
  animation().Tick();  // no key: the animation runs on
  EXPECT_FALSE(window::KeyPressed());
  EXPECT_EQ(ModelTime, After(kStart, 4));
}

// The minus would reverse time if it were applied, so TimeDirection staying 1 shows that it was
// thrown away. The x is then taken as the tick's ordinary key, and the tick ends with its step:
// two frames in all.
TEST_F(FrameCycleTest, PauseWaitsForAKeyAndDiscardsIt) {
  animation().Tick();
  Paused = true;
  animation().Tick();
  EXPECT_EQ(ModelTime, After(kStart)) << "nothing while the queue is empty";
  Queue("-x");
  animation().Tick();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(TimeDirection, 1) << "the key that ends the pause is no command";
  EXPECT_EQ(window::KeyQueue, "") << "a second key is applied in the same tick";
  EXPECT_EQ(ModelTime, After(kStart, 2));
}

TEST_F(FrameCycleTest, SingleStepAdvancesOnlyWithAKey) {
  animation().Tick();
  SingleStep = true;
  animation().Tick();
  animation().Tick();
  EXPECT_EQ(ModelTime, After(kStart));
  Queue(" ");  // no command: still one step
  animation().Tick();
  EXPECT_EQ(ModelTime, After(kStart, 2));
  animation().Tick();
  EXPECT_EQ(ModelTime, After(kStart, 2));
}

// Both waits draw on the same queue. With only x queued, the pause uses it up and the single step
// finds nothing, so the time stands. With x and y queued and no pause, x brings one step and y
// stays for the next tick.
TEST_F(FrameCycleTest, InSingleStepTheKeyThatEndsAPauseDoesNotStep) {
  animation().Tick();
  SingleStep = true;
  Paused = true;
  Queue("x");
  animation().Tick();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(ModelTime, After(kStart)) << "the pause took the only key";
  Queue("xy");
  animation().Tick();
  EXPECT_EQ(ModelTime, After(kStart, 2));
  EXPECT_EQ(window::KeyQueue, "y");
}

// A tick that arrives while a set-up runs (as through a dialog's event loop): the canvas
// reports the set-up's ClearScreen, and the test enters the step right there.
class NestedTick {
 public:
  // The handler captures this, so the object must outlive every drawing that reports to it.
  explicit NestedTick(Animation& running) : running_(running), canvas_(running.Canvas()) {
    canvas_.OnChange = [this](const graphics::PixelRect&) {
      if (entered_) return;
      // Set before the nested Tick(), so that a change of the canvas reported from inside it
      // cannot enter again, and the recorded values come from the first report only.
      entered_ = true;
      setupDoneInside = window::SetupDone;
      queueBefore = window::KeyQueue;
      timeBefore = ModelTime;
      running_.Tick();
      queueAfter = window::KeyQueue;
      timeAfter = ModelTime;
    };
  }
  // Unhooks the handler, which would otherwise point to a destroyed object at the next drawing.
  ~NestedTick() { canvas_.OnChange = nullptr; }

  bool entered() const { return entered_; }
  bool setupDoneInside = false;
  std::string queueBefore, queueAfter;
  long double timeBefore = 0, timeAfter = 0;

 private:
  Animation& running_;
  graphics::Canvas& canvas_;
  bool entered_ = false;
};

TEST_F(FrameCycleTest, ATickInsideTheFirstSetUpDoesNothing) {
  Queue("x");
  {
    NestedTick nested(animation());
    animation().Tick();
    ASSERT_TRUE(nested.entered());
    EXPECT_FALSE(nested.setupDoneInside);
    EXPECT_EQ(nested.queueAfter, nested.queueBefore) << "no key taken inside the set-up";
    EXPECT_EQ(nested.timeAfter, nested.timeBefore) << "no step inside the set-up";
  }
  EXPECT_TRUE(window::SetupDone);
  EXPECT_EQ(ModelTime, After(kStart)) << "exactly one frame after the set-up";
}

// Unlike in the first set-up, SetupDone is already true here, so that flag alone cannot hold the
// nested tick back. AnimationSetup() is called directly and not through a tick, so no frame
// follows and the time is kStart itself.
TEST_F(FrameCycleTest, ATickInsideARestartDoesNothing) {
  animation().Tick();
  animation().Tick();
  Queue("x");
  {
    NestedTick nested(animation());
    Stopped = true;  // what the restart command does before it calls the set-up
    AnimationSetup();
    ASSERT_TRUE(nested.entered());
    EXPECT_TRUE(nested.setupDoneInside);
    EXPECT_EQ(nested.queueAfter, "x");
    EXPECT_EQ(nested.timeAfter, nested.timeBefore);
  }
  EXPECT_FALSE(Stopped);
  EXPECT_EQ(ModelTime, kStart) << "the restart set the time back";
}

// The exception comes out of the drawing in mid-restart. Stopped must stay true through it,
// because that is how the next tick knows a restart is still owed.
TEST_F(FrameCycleTest, ARestartThatFailedIsTakenUpByTheNextTick) {
  animation().Tick();
  canvas().OnChange = [](const graphics::PixelRect&) { throw std::runtime_error("Fehler beim Neustart"); };
  Stopped = true;
  window::TheMainWindow->OnTimer();  // as a tick whose restart fails: the set-up throws
  EXPECT_EQ(errors, std::vector<std::string>{"Fehler beim Neustart"});
  EXPECT_TRUE(Stopped);
  // Without this the retry would draw into the same throwing handler and fail again.
  canvas().OnChange = nullptr;
  animation().Tick();
  EXPECT_FALSE(Stopped) << "the animation does not stand still for ever";
  EXPECT_EQ(ModelTime, After(kStart)) << "the recovered restart draws its first frame";
}

// Both values differ from the defaults, 1 and 0, so a restart that loaded the defaults again would
// show. The next frame runs backwards from kStart, which proves that the kept direction is also
// used.
TEST_F(FrameCycleTest, RestartKeepsWhatLoadDefaultsSetOnce) {
  animation().Tick();
  TimeDirection = -1;
  PictureCount = 3;
  Stopped = true;
  AnimationSetup();
  EXPECT_EQ(TimeDirection, -1);
  EXPECT_EQ(PictureCount, 3);
  animation().Tick();
  EXPECT_EQ(ModelTime, kStart - TimeStep);
}

// The four keys take one tick each, and with the first frame that makes five. The Esc after n acts
// differently: its tick restarts and draws, so the time falls back to one frame past kStart.
TEST_F(FrameCycleTest, EscOnlyClosesTheHelpButRestartsFromAStop) {
  animation().Tick();
  Queue("iah\x1b");
  for (int i = 0; i < 4; ++i) animation().Tick();
  EXPECT_FALSE(HelpShown);
  EXPECT_EQ(ModelTime, After(kStart, 5)) << "Esc only closed the box; its tick went on";
  Queue("n\x1b");
  animation().Tick();
  ASSERT_TRUE(EventStop);
  animation().Tick();
  EXPECT_FALSE(EventStop) << "after a jump Esc ends the stop and restarts";
  EXPECT_FALSE(JumpEvent.has_value()) << "the restart forgets the jump";
  EXPECT_TRUE(ShowInfo) << "and keeps the overlays on";
  EXPECT_TRUE(ShowVenusView);
  EXPECT_EQ(ModelTime, After(kStart));
}

// The answers start as j, so that an n can only have come from LoadDefaults().
TEST_F(FrameCycleTest, DefaultsWithoutAnArgumentOrWithAMissingFileAnswerNo) {
  SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'j';
  LoadDefaults();
  EXPECT_EQ(SynodicAnswer, 'n');
  EXPECT_EQ(ShadowAnswer, 'n');
  EXPECT_EQ(LargeEarthAnswer, 'n');
  EXPECT_FALSE(Synodic);
  EXPECT_FALSE(ShowShadow);
  EXPECT_FALSE(LargeEarth);
  EXPECT_EQ(TimeDirection, 1);
  EXPECT_EQ(PictureCount, 0);
}

// The second StartUnits() replaces the arguments given in SetUp(). The file says n three times,
// yet the answers stay j: LoadDefaults() does not take them from the file. BaseName comes from the
// program's path without its folder.
TEST_F(FrameCycleTest, AnExistingParameterFileLeavesTheAnswersAlone) {
  const ScratchFolder scratch;
  const std::string file = (scratch.Path() / "venusbahn-parameters.txt").string();
  std::ofstream(file) << "n\nn\nn\n+\n";
  StartUnits({"./venusbahn", file});
  SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'j';
  LoadDefaults();
  EXPECT_EQ(SynodicAnswer, 'j');
  EXPECT_EQ(BaseName, "venusbahn");
}

}  // namespace
}  // namespace animation
