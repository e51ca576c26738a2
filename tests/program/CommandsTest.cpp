// The key commands: what each code changes, the bounds of the step, the Earth-size switch
// erasing the old Earth, and the commands that act through the frame cycle (pause, single
// step, restart).
#include "AnimationFixture.h"
#include "TestHelpers.h"

#include "model/Calendar.h"
#include "model/Configurations.h"
#include "picture/Look.h"
#include "picture/Overlays.h"
#include "program/Animation.h"
#include "program/CommandLine.h"
#include "program/Commands.h"
#include "program/KeyCodes.h"
#include "program/WindowState.h"
#include "system/CodePage1252.h"
#include "system/Language.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace animation {
namespace {

// Everything a command may change.
struct State {
  long double timeStep;
  std::int32_t direction;
  bool synodic, shadow, largeEarth, singleStep, paused, stopped;
  std::int32_t earthRadius;
  long double modelTime;
  bool geocentric, trail, info, view, help, eventStop;
  std::optional<long double> jumpTime;
  bool dark;
  double scale;
  bool realSky;
  bool hideLegend;

  static State Now() {
    return {TimeStep,      TimeDirection,     Synodic,   ShowShadow, LargeEarth,
            SingleStep,    Paused,            Stopped,   EarthRadiusPx,
            ModelTime,     Geocentric,        ShowTrail, ShowInfo,
            ShowVenusView, HelpShown,         EventStop,
            JumpEvent ? std::optional(JumpEvent->time) : std::nullopt,
            Dark, graphics::SizeScale, RealSkyOn(), HideLegend};
  }
  auto Tie() const {
    return std::tie(timeStep, direction, synodic, shadow, largeEarth, singleStep, paused,
                    stopped, earthRadius, modelTime, geocentric, trail, info,
                    view, help, eventStop, jumpTime, dark, scale, realSky, hideLegend);
  }
  bool operator==(const State& other) const { return Tie() == other.Tie(); }
};

std::ostream& operator<<(std::ostream& out, const State& s) {
  return out << "step " << static_cast<double>(s.timeStep) << ", direction " << s.direction
             << ", synodic " << s.synodic << ", shadow " << s.shadow << ", large " << s.largeEarth
             << ", single " << s.singleStep << ", paused " << s.paused << ", stopped " << s.stopped
             << ", radius " << s.earthRadius
             << ", geocentric " << s.geocentric << ", trail " << s.trail << ", info "
             << s.info << ", view " << s.view << ", help " << s.help << ", stop "
             << s.eventStop << ", jump " << static_cast<double>(s.jumpTime.value_or(-1))
             << ", scale " << s.scale << ", real sky " << s.realSky;
}

struct CommandCase {
  int code;
  void (*change)(State&);  // what the command does to the state before it
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << "code " << c.code; }

void Nothing(State&) {}

const CommandCase kCommands[] = {
    {window::key::Left, [](State& s) { s.timeStep = s.timeStep * 0.5L; }},
    {window::key::Right, [](State& s) { s.timeStep = s.timeStep * 2; }},
    {45, [](State& s) { s.direction = -s.direction; }},
    {101, [](State& s) { s.singleStep = !s.singleStep; }},
    // Where the marker then runs: EarthSizeKeepsTheMarkerOnTheRimOfTheDrawnEarth.
    {103, [](State& s) {
       s.largeEarth = true;
       s.earthRadius = 25;
     }},
    {112, [](State& s) { s.paused = true; }},
    // The sizes that follow: ScaleTest.cpp.
    {'+', [](State& s) {
       s.scale = 1.5;
       s.earthRadius = 8;
     }},
    {114, [](State& s) { s.synodic = !s.synodic; }},
    {122, [](State& s) { s.shadow = !s.shadow; }},
    {98, [](State& s) { s.trail = !s.trail; }},
    {'i', [](State& s) { s.info = !s.info; }},
    {'a', [](State& s) { s.view = !s.view; }},
    {'h', [](State& s) { s.help = true; }},
    {'l', [](State& s) { s.hideLegend = !s.hideLegend; }},
    // The jumps only choose the event; the frame cycle's step lands on it.
    {'n', [](State& s) {
       s.eventStop = true;
       s.jumpTime = Model().NextConfiguration(s.modelTime).time;
     }},
    {'v', [](State& s) {
       s.eventStop = true;
       s.jumpTime = Model().PreviousConfiguration(s.modelTime).time;
     }},
    // No command: no key, upper case letters, the space bar, Enter, other codes.
    {0, Nothing}, {'E', Nothing}, {'G', Nothing}, {'P', Nothing}, {'R', Nothing},
    {'S', Nothing}, {'Z', Nothing}, {' ', Nothing}, {window::key::Enter, Nothing}, {'I', Nothing},
    {'N', Nothing}, {'V', Nothing}, {'A', Nothing}, {'H', Nothing}, {'x', Nothing},
    {15, Nothing}, {255, Nothing}, {'W', Nothing}, {'B', Nothing},
};

class CommandEffect : public AnimationTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(CommandEffect, ChangesExactlyItsPartOfTheState) {
  Step();
  State expected = State::Now();
  GetParam().change(expected);
  ApplyCommand(GetParam().code);
  EXPECT_EQ(State::Now(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandEffect, testing::ValuesIn(kCommands));

using Commands = AnimationTest;
using plotting::PixelToWorldX;

TEST_F(Commands, ArrowsHalveAndDoubleTheStepExactly) {
  for (int i = 0; i < 3; ++i) ApplyCommand(window::key::Left);
  EXPECT_EQ(TimeStep, 0.1L / 8);
  for (int i = 0; i < 2; ++i) ApplyCommand(window::key::Right);
  EXPECT_EQ(TimeStep, 0.1L / 2);
}

TEST_F(Commands, StepStaysWithinItsBounds) {
  for (int i = 0; i < 10; ++i) ApplyCommand(window::key::Left);
  EXPECT_EQ(TimeStep, MinTimeStep);
  for (int i = 0; i < 1000; ++i) ApplyCommand(window::key::Left);
  EXPECT_EQ(TimeStep, MinTimeStep) << "halving below the smallest step does nothing";
  EXPECT_GT(TimeStep, 0);
  ApplyCommand(window::key::Right);
  EXPECT_EQ(TimeStep, MinTimeStep * 2) << "and doubling from there works at once";

  SetUpOrbits();
  for (int i = 0; i < 10; ++i) ApplyCommand(window::key::Right);
  EXPECT_EQ(TimeStep, MaxTimeStep);
  EXPECT_NEAR(MaxTimeStep, 102.4L, 1e-15L);
  for (int i = 0; i < 20000; ++i) ApplyCommand(window::key::Right);
  EXPECT_EQ(TimeStep, MaxTimeStep) << "doubling above the largest step does nothing";
  ApplyCommand(window::key::Left);
  EXPECT_EQ(TimeStep, MaxTimeStep / 2);
}

TEST_F(Commands, MinusTwiceRestoresTheDirectionAndTimeRunsBack) {
  ApplyCommand('-');
  EXPECT_EQ(TimeDirection, -1);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(ModelTime, 181.625L, 1e-15L);
  ApplyCommand('-');
  EXPECT_EQ(TimeDirection, 1);
}

TEST_F(Commands, EarthSizeErasesTheOldEarthAtOnceAndTwiceRestoresIt) {
  const long double smallMarker = MarkerOrbitRadius;
  Step();
  ApplyCommand('g');
  EXPECT_EQ(Histogram()[graphics::LightBlue], 0) << "the small disc goes with the key";
  Step();
  const TestPoint earth = Pixel(EarthPos);
  EXPECT_EQ(At(earth.x() + 20, earth.y()), graphics::LightBlue);

  ApplyCommand('g');
  EXPECT_EQ(Histogram()[graphics::LightBlue], 0) << "the large disc goes with the key";
  EXPECT_FALSE(LargeEarth);
  EXPECT_EQ(EarthRadiusPx, 5);
  EXPECT_EQ(MarkerOrbitRadius, smallMarker);
  Step();
  EXPECT_EQ(At(earth.x() + 20, earth.y()), graphics::White);
  EXPECT_EQ(Histogram()[graphics::LightRed], 0) << "nor the marker after the next frame";
}

// Whatever the view and its scale, the marker runs on the rim of the Earth as drawn.
TEST_F(Commands, EarthSizeKeepsTheMarkerOnTheRimOfTheDrawnEarth) {
  for (const bool geocentric : {false, true}) {
    SCOPED_TRACE(geocentric ? "from the Earth" : "from the Sun");
    SetUp(false, false, false);
    if (geocentric) ApplyCommand('w');
    ApplyCommand('g');
    TimeStep = 1;  // one turn of the marker in about 30 frames
    for (int i = 0; i < 40; ++i) {
      Step();
      const TestPoint earth = Pixel(EarthPos), marker = Pixel(MarkerPos);
      // Both centres are rounded to whole pixels: at most half a pixel off in x and y each.
      EXPECT_NEAR(std::hypot(marker.x() - earth.x(), marker.y() - earth.y()), 25, 1.5) << i;
      EXPECT_EQ(At(marker), graphics::LightRed) << i;
      EXPECT_TRUE(Near(marker, graphics::LightBlue, 3)) << "beside the blue disc, frame " << i;
    }
    if (geocentric) ApplyCommand('w');
  }
}

// "w" maps the world anew at once: 1.9 units above and below the Earth, the marker's radius
// for the new scale, the positions less the Earth's; twice, everything as before.
TEST_F(Commands, ViewFromTheEarthChangesTheWindowAtOnceAndTwiceRestoresIt) {
  for (int i = 0; i < 3; ++i) Step();
  const long double smallMarker = MarkerOrbitRadius, time = ModelTime;
  const plotting::CartesianVector venus = VenusPos;
  const TestPoint venusPixel = Pixel(VenusPos);
  const std::string label = FrameLabel();
  ApplyCommand('w');
  EXPECT_TRUE(Geocentric);
  EXPECT_EQ(plotting::WorldYMax, 1.9L);
  EXPECT_EQ(plotting::WorldYMin, -1.9L);
  EXPECT_EQ(plotting::WorldXMin, 799 * (-1.9L / 799));
  EXPECT_EQ(MarkerOrbitRadius, PixelToWorldX(5) - PixelToWorldX(0));
  EXPECT_TRUE(::Near(MarkerOrbitRadius, smallMarker * 1.9L / 1.1L, 1e-15L));
  EXPECT_EQ(EarthPos.X, 0);
  EXPECT_EQ(EarthPos.Y, 0);
  EXPECT_EQ(ModelTime, time) << "the key itself takes no step";
  EXPECT_EQ(Histogram()[graphics::LightBlue], 0) << "the old shapes go with the key";
  EXPECT_EQ(At(venusPixel), graphics::White) << "Venus too";
  const int labelTop = 2 * graphics::TextWidthT - canvas().TextHeight(label);
  for (int y = labelTop; y < 2 * graphics::TextWidthT; ++y) {
    for (int x = 0; x < canvas().TextWidth(label); ++x) {
      ASSERT_EQ(At(x, y), graphics::White) << "and the label, at " << x << "," << y;
    }
  }
  Step();
  EXPECT_EQ(Pixel(EarthPos), TestPoint(400, 400));

  ApplyCommand('g');
  EXPECT_EQ(MarkerOrbitRadius, PixelToWorldX(25) - PixelToWorldX(0));
  ApplyCommand('g');
  ApplyCommand('w');
  EXPECT_FALSE(Geocentric);
  EXPECT_EQ(plotting::WorldYMax, 1.1L);
  EXPECT_EQ(SunX, 400);
  EXPECT_EQ(SunY, 400);
  EXPECT_EQ(MarkerOrbitRadius, smallMarker);
  UpdatePositions(time);
  EXPECT_EQ(VenusPos.X, venus.X);
  EXPECT_EQ(VenusPos.Y, venus.Y);
}

// The commands that act through the frame cycle: ticks of AnimationStep, each set-up counted
// by the host (a set-up asks it once whether the window is active).
class CommandCycle : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    Tick();  // the first set-up and the first frame
    ASSERT_TRUE(window::SetupDone);
    ASSERT_EQ(setups(), 1);
    firstFrame = Histogram();
  }

  void Tick(int key = -1) {
    if (key >= 0) window::QueueKey(key);
    animation().Tick();
  }

  int setups() { return host().setups; }
  bool stoppedAtSetup() { return host().stoppedAtSetup; }
  std::array<int, 17> firstFrame{};  // colours of the first frame on a cleared screen
};

TEST_F(CommandCycle, PauseFreezesThePictureUntilTheNextKeyWhichItSwallows) {
  Tick('p');
  EXPECT_EQ(ModelTime, After(StartTime, 2)) << "the tick of p still draws its frame";
  EXPECT_TRUE(Paused);
  const TestImage frozen = TestImage(canvas());
  const long double time = ModelTime;
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(ModelTime, time);
  EXPECT_EQ(TestImage(canvas()), frozen);
  Tick('z');
  EXPECT_FALSE(Paused);
  EXPECT_FALSE(ShowShadow) << "the key that ends the pause is no command";
  EXPECT_EQ(ModelTime, After(time, 1)) << "and the same tick goes on";
  Tick('p');
  Tick('p');
  EXPECT_FALSE(Paused) << "p during a pause only ends it";
}

TEST_F(CommandCycle, SingleStepAdvancesOneStepPerKey) {
  Tick('e');
  EXPECT_TRUE(SingleStep);
  long double time = ModelTime;
  EXPECT_EQ(time, After(StartTime, 2)) << "e advances when it switches on";
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(ModelTime, time);
  Tick(window::key::Right);
  EXPECT_EQ(TimeStep, 2 * StartStep);
  EXPECT_EQ(ModelTime, After(time, 1, 2 * StartStep)) << "one step with the doubled step";
  time = ModelTime;
  const State before = State::Now();
  Tick(' ');
  State expected = before;
  expected.modelTime = After(time, 1, 2 * StartStep);
  EXPECT_EQ(State::Now(), expected) << "a key without a command advances and does nothing else";
  Tick('e');
  EXPECT_FALSE(SingleStep);
  EXPECT_EQ(ModelTime, After(time, 2, 2 * StartStep)) << "e advances when it switches off";
  Tick();
  EXPECT_EQ(ModelTime, After(time, 3, 2 * StartStep)) << "and so does every tick again";
}

TEST_F(CommandCycle, EscRestartsThroughTheSetUpSlotAndKeepsTheDirection) {
  Tick(window::key::Right);
  Tick('-');
  Tick('e');
  Tick('r');
  ASSERT_NE(ModelTime, StartTime);
  Tick(window::key::Esc);
  EXPECT_EQ(setups(), 2);
  EXPECT_TRUE(stoppedAtSetup()) << "Stopped is set before the set-up runs";
  EXPECT_FALSE(Stopped);
  EXPECT_FALSE(SingleStep);
  EXPECT_EQ(TimeStep, StartStep);
  EXPECT_EQ(TimeDirection, -1);
  EXPECT_TRUE(Synodic) << "with a parameter file the flags stay as the keys left them";
  EXPECT_EQ(ModelTime, StartTime + (-1 * StartStep)) << "the tick ends with the first step";
  // The screen was cleared: one small Earth and one Venus, as in the first frame.
  const auto counts = Histogram();
  EXPECT_EQ(counts[graphics::LightBlue], firstFrame[graphics::LightBlue]);
  EXPECT_EQ(counts[graphics::Yellow], firstFrame[graphics::Yellow]);
}

TEST_F(CommandCycle, EscKeepsTheViewFromTheEarthAndTheTrailAndBeginsTheTrailAfresh) {
  Tick('w');
  Tick('b');
  for (int i = 0; i < 4; ++i) Tick(window::key::Right);
  for (int i = 0; i < 20; ++i) Tick();
  ASSERT_GT(TrailPixels(VenusTrail), 50u);
  Tick(window::key::Esc);
  EXPECT_EQ(setups(), 2);
  EXPECT_TRUE(Geocentric);
  EXPECT_TRUE(ShowTrail);
  EXPECT_EQ(plotting::WorldYMax, 1.9L);
  EXPECT_EQ(Pixel(EarthPos), TestPoint(400, 400));
  EXPECT_EQ(TrailPixels(VenusTrail), 1u) << "the first frame of the new run begins the trail";
  EXPECT_EQ(Histogram()[graphics::Magenta], 0) << "that pixel lies under Venus";
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_GT(Histogram()[graphics::Magenta], 0);
}

TEST_F(CommandCycle, DarkBackgroundSwitchesTheWholeScreenAndEscKeepsIt) {
  Tick('b');
  for (int i = 0; i < 4; ++i) Tick(window::key::Right);
  for (int i = 0; i < 20; ++i) Tick();
  const std::size_t trail = TrailPixels(VenusTrail);
  ASSERT_GT(trail, 50u);
  Tick('d');
  EXPECT_TRUE(Dark);
  auto counts = Histogram();
  EXPECT_GT(counts[graphics::Black], 800 * 800 * 9 / 10) << "the background";
  EXPECT_LT(counts[graphics::White], counts[graphics::Black] / 50) << "only the texts";
  EXPECT_EQ(At(0, 400), graphics::Black);
  EXPECT_EQ(At(SunX, SunY), graphics::Yellow);
  // The dark frame lays the help lines out whole, and the scene gives way: the trail is
  // carried into the scene's new place, where it is drawn smaller.
  EXPECT_GT(TrailPixels(VenusTrail), trail * 3 / 4) << "the trail goes on";
  EXPECT_GT(counts[graphics::Magenta], 0);
  Tick(window::key::Esc);
  EXPECT_EQ(setups(), 2);
  EXPECT_TRUE(Dark);
  EXPECT_EQ(At(0, 400), graphics::Black) << "cleared in the dark";
  Tick('d');
  EXPECT_FALSE(Dark);
  EXPECT_EQ(At(0, 400), graphics::White);
  counts = Histogram();
  EXPECT_EQ(counts[graphics::Brown], 0) << "no rim on white";
  EXPECT_EQ(counts[graphics::LightGray], 0) << "Venus black again";
}

// A click goes on after "p" and after a jump as a key without a command does; otherwise it
// does nothing, also while the help box stands.
TEST_F(CommandCycle, AClickOnlyGoesOnAfterAPauseOrAJump) {
  Click();
  EXPECT_FALSE(window::KeyPressed()) << "while the animation runs";
  Tick('p');
  const long double paused = ModelTime;
  Tick();
  Click();
  Tick();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(ModelTime, After(paused, 1));
  Tick('n');
  ASSERT_TRUE(EventStop);
  const long double event = ModelTime;
  Click();
  Tick();
  EXPECT_FALSE(EventStop);
  EXPECT_EQ(ModelTime, After(event, 1));
  const State before = State::Now();
  Tick('h');
  Click();
  EXPECT_FALSE(window::KeyPressed());
  Tick();
  EXPECT_TRUE(HelpShown) << "the help box stays";
  EXPECT_EQ(State::Now().Tie(), [&] {
    State expected = before;
    expected.modelTime = After(before.modelTime, 1);
    expected.help = true;
    return expected;
  }().Tie());
}

long double Date(int year, int month, int day, int hour = 0, int minute = 0) {
  return DaysSinceJ2000({year, month, day, hour, minute});
}

// "k": the real sky on at the computer's clock, and off again at the teaching model's start
// as a restart leaves it; the frame, the step and the trail's switch stay, the trail begins
// afresh, and the frame label says which sky it is.
TEST_F(CommandCycle, KSwitchesToTheRealSkyAtTheClocksTimeAndBack) {
  Tick('r');
  Tick('b');
  Tick(window::key::Right);
  for (int i = 0; i < 30; ++i) Tick();
  ASSERT_GT(TrailPixels(VenusTrail), 5u);
  const std::string teachingLabel = FrameLabel();
  const long double before = ClockTime();
  Tick('k');
  const long double after = ClockTime();
  EXPECT_TRUE(RealSkyOn());
  EXPECT_GE(ModelTime, After(before, 1));
  EXPECT_LE(ModelTime, After(after, 1)) << "the tick of k takes its step from the clock's time";
  EXPECT_TRUE(Synodic);
  EXPECT_TRUE(ShowTrail);
  EXPECT_EQ(TimeStep, 2 * StartStep);
  EXPECT_LE(TrailPixels(VenusTrail), 1u) << "the trail begins afresh";
  EXPECT_EQ(FrameLabel(), teachingLabel + ", wirklicher Himmel");
  // The picture is the real sky's: the Earth stands at her true distance from the Sun,
  // 0.983 to 1.017 AU.
  EXPECT_NE(EarthPolar.Radius, 1);
  EXPECT_NEAR(EarthPolar.Radius, 1, 0.0171L);
  const int shortEnd = canvas().TextWidth(teachingLabel);
  const auto inkBeyondTheShortLabel = [&] {
    int ink = 0;
    for (int y = 0; y < 2 * graphics::TextWidthT; ++y) {
      for (int x = shortEnd + 2; x < canvas().TextWidth(FrameLabel()) + 2; ++x) {
        ink += At(x, y) == graphics::Black ? 1 : 0;
      }
    }
    return ink;
  };
  EXPECT_GT(inkBeyondTheShortLabel(), 0);

  Tick('k');
  EXPECT_FALSE(RealSkyOn());
  EXPECT_EQ(ModelTime, After(StartTime, 1));
  EXPECT_EQ(EarthPolar.Radius, 1);
  EXPECT_TRUE(Synodic);
  EXPECT_EQ(TimeStep, 2 * StartStep);
  EXPECT_EQ(FrameLabel(), teachingLabel);
  EXPECT_EQ(inkBeyondTheShortLabel(), 0) << "the longer label went";
}

TEST_F(CommandCycle, EscAfterKStartsAgainWithTheTeachingModel) {
  Tick('k');
  ASSERT_TRUE(RealSkyOn());
  Tick(window::key::Esc);
  EXPECT_EQ(setups(), 2);
  EXPECT_FALSE(RealSkyOn());
  EXPECT_EQ(ModelTime, After(StartTime, 1));
}

// A start with a date (--date on the desktop, date= on the page): the animation runs in the
// real sky from there, "k" goes to the teaching model's start (not to the date's day count),
// and Esc starts at the date again.
TEST(StartAtADate, RunsTheRealSkyFromThereAndEscStartsThereAgain) {
  const long double date = Date(2012, 6, 5, 12, 0);
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "the page's address" : "the desktop's command line");
    RecordingHost host;
    StartOptions options;
    options.programPath = "/usr/bin/venusbahn";
    options.parameterFile = "/nonexistent/venusbahn-parameters";  // no questions
    if (!page) options.realSkyTime = date;
    Animation animation(host, 800, 600, options);
    host.animation = &animation;
    if (page) {
      const CommandLine line = ReadCommandLine(
          {"venusbahn", "--date=2012-06-05T12:00", "--info", "--picture", "-", "--size",
           "800x600"},
          graphics::Language::German);
      ASSERT_EQ(line.message, "");
      animation.TakeAddress(line, StartStep, true, false);
    }
    animation.Tick();
    EXPECT_TRUE(RealSkyOn());
    EXPECT_EQ(ModelTime, date + StartStep);
    animation.Key('k');
    animation.Tick();
    EXPECT_FALSE(RealSkyOn());
    EXPECT_EQ(ModelTime, StartTime + StartStep);
    animation.Key(window::key::Esc);
    animation.Tick();
    EXPECT_TRUE(RealSkyOn());
    EXPECT_EQ(ModelTime, date + StartStep);
    EXPECT_EQ(ShowInfo, page) << "the page's settings stay";
  }
}

// "n" and "v" go to the real events, and the row names them with their angle. The times and
// the angle are ERFA's (the oracle of tests/model/real_sky_erfa.py, oracle_events over 2020):
// the greatest eastern elongation 2020-03-24 22:12 UT at 46.08°, the inferior conjunction
// 2020-06-03 17:43 UT; the model is within 0.08 days of them.
TEST_F(CommandCycle, JumpsGoToTheRealEvents) {
  Tick('k');
  ModelTime = Date(2020, 5, 1);
  Tick('n');
  ASSERT_TRUE(EventStop);
  EXPECT_EQ(JumpEvent->kind, Configuration::InferiorConjunction);
  EXPECT_NEAR(ModelTime, Date(2020, 6, 3, 17, 43), 0.08L);
  EXPECT_EQ(RowTexts(ModelTime), std::vector<std::string>{"untere Konjunktion"});
  Tick('v');
  ASSERT_TRUE(EventStop);
  EXPECT_EQ(JumpEvent->kind, Configuration::GreatestEasternElongation);
  EXPECT_NEAR(ModelTime, Date(2020, 3, 24, 22, 12), 0.08L);
  EXPECT_EQ(RowTexts(ModelTime),
            std::vector<std::string>{"gr\xF6\xDF" "te \xF6stliche Elongation (46,1\xB0)"});
}

// The table of commands: every key code with a command once, each with its key, its menu
// label, its control-bar label and a line in the help box; the end last, without an action.
TEST(CommandTable, EveryCommandOnceWithEverythingTheFrontEndsShow) {
  std::vector<int> codes;
  for (const Command& command : animation::Commands()) {
    EXPECT_FALSE(command.key.empty()) << command.menuLabel;
    EXPECT_FALSE(command.menuLabel.empty()) << command.key;
    EXPECT_FALSE(command.barLabel.empty()) << command.key;
    codes.push_back(command.code);
    if (command.code > ' ' && command.code < 127) {
      EXPECT_EQ(command.key, std::string(1, static_cast<char>(command.code)));
      EXPECT_EQ(command.pageKey, command.key) << "the browser names a character by itself";
    }
  }
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(std::count(codes.begin(), codes.end(), code), HasCommand(code) ? 1 : 0)
        << "code " << code;
  }
  const Command& last = animation::Commands().back();
  EXPECT_EQ(last.menuLabel, "Beenden");
  EXPECT_EQ(last.code, kEndProgram);
  EXPECT_EQ(last.action, nullptr);
  EXPECT_TRUE(last.pageKey.empty());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kEndProgram), 1);
}

// The keys that are no character, as the browser names them, give the same key codes as the
// desktop's keys.
TEST(CommandTable, PageKeysOfNamedKeys) {
  const struct {
    int code;
    std::string_view pageKey;
  } kCases[] = {{window::key::Right, "ArrowRight"},
                {window::key::Left, "ArrowLeft"},
                {window::key::Esc, "Escape"}};
  for (const auto& test : kCases) {
    const auto command = std::find_if(animation::Commands().begin(), animation::Commands().end(),
                                      [&](const Command& c) { return c.code == test.code; });
    ASSERT_NE(command, animation::Commands().end()) << test.pageKey;
    EXPECT_EQ(command->pageKey, test.pageKey);
  }
}

TEST_F(CommandCycle, EscDuringAPauseOnlyEndsIt) {
  Tick('p');
  const long double time = ModelTime;
  Tick(window::key::Esc);
  EXPECT_FALSE(Paused);
  EXPECT_EQ(setups(), 1);
  EXPECT_EQ(ModelTime, After(time, 1));
  Tick(window::key::Esc);
  EXPECT_EQ(setups(), 2);
  EXPECT_EQ(ModelTime, After(StartTime, 1));
}

// A jump: the frame of the tick that takes "n" or "v" is drawn exactly at the event's
// time; the animation then stands still until a key.
TEST_F(CommandCycle, JumpLandsExactlyOnTheEventAndStandsStill) {
  Tick();
  const long double before = ModelTime;
  Tick('n');
  const ConfigurationEvent elongation = Model().NextConfiguration(before);
  EXPECT_EQ(ModelTime, elongation.time);
  EXPECT_NEAR(static_cast<double>(ModelTime), 220.862, 5e-4);
  EXPECT_EQ(VenusPolar.Longitude, VenusRate * ModelTime + VenusPhase)
      << "the frame shows the event's time";
  EXPECT_TRUE(EventStop);
  const TestImage frozen = TestImage(canvas());
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(ModelTime, elongation.time);
  EXPECT_EQ(TestImage(canvas()), frozen);

  Tick('n');  // jumps on while standing still
  EXPECT_NEAR(static_cast<double>(ModelTime), 292.2, 5e-4);
  EXPECT_EQ(JumpEvent->kind, Configuration::InferiorConjunction);
  Tick('v');
  EXPECT_EQ(ModelTime, elongation.time) << "and back to exactly the same time";
  EXPECT_TRUE(EventStop);

  Tick('x');
  EXPECT_FALSE(EventStop);
  EXPECT_EQ(ModelTime, After(elongation.time, 1)) << "a key without a command ends the stop";
}

// "n" jumps to the event that the information row names, the next one in the direction of
// time; "v" to the one before it in that direction. Backwards from day 182.6, the row names
// the superior conjunction at day 0; behind the time lies the greatest eastern elongation at
// day 220.9.
TEST_F(CommandCycle, JumpsFollowTheDirectionOfTime) {
  Tick('-');
  const std::string row =
      InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep, 1, graphics::Language::German)[3];
  EXPECT_EQ(row, "n\xE4" "chstes Ereignis: obere Konjunktion in 182,6 Tagen");
  Tick('n');
  EXPECT_EQ(JumpEvent->kind, Configuration::SuperiorConjunction);
  EXPECT_TRUE(::Near(ModelTime, 0, 1e-15L));
  EXPECT_EQ(TimeDirection, -1);
  Tick('n');  // on backwards: the western elongation of the period before
  EXPECT_EQ(JumpEvent->kind, Configuration::GreatestWesternElongation);
  EXPECT_NEAR(static_cast<double>(ModelTime), 363.538 - 584.4, 5e-4);
  Tick('v');
  EXPECT_TRUE(::Near(ModelTime, 0, 1e-15L)) << "and back";
  Tick('v');
  EXPECT_EQ(JumpEvent->kind, Configuration::GreatestEasternElongation);
  EXPECT_NEAR(static_cast<double>(ModelTime), 220.862, 5e-4);
  // Forwards, the same keys the other way.
  Tick('-');
  const long double east = JumpEvent->time;
  EXPECT_EQ(ModelTime, After(east, 1)) << "the direction changed at once";
  Tick('v');
  EXPECT_EQ(ModelTime, east);
  Tick('n');
  EXPECT_EQ(JumpEvent->kind, Configuration::InferiorConjunction);
  EXPECT_NEAR(static_cast<double>(ModelTime), 292.2, 5e-4);
}

// After a jump a key with a command ends the stop and does its command in the same tick, which
// then steps on as any tick does; a key without one only ends the stop (and the tick steps).
class CommandAfterAJump : public CommandCycle, public testing::WithParamInterface<CommandCase> {};

TEST_P(CommandAfterAJump, EndsTheStopAndDoesItsCommand) {
  Tick('n');
  ASSERT_TRUE(EventStop);
  const long double event = ModelTime;
  State expected = State::Now();
  GetParam().change(expected);
  expected.eventStop = false;
  expected.modelTime = After(event, 1, expected.direction * expected.timeStep);
  Tick(GetParam().code);
  EXPECT_EQ(State::Now(), expected);
  EXPECT_EQ(HasCommand(GetParam().code), GetParam().change != Nothing);
}

// Every key of the table but the jumps, which stand still again (JumpsFollowTheDirectionOfTime),
// and no key. (Esc: FrameCycleGuiTest.cpp.)
std::vector<CommandCase> CommandsAfterAJump() {
  std::vector<CommandCase> cases;
  for (const CommandCase& c : kCommands) {
    if (c.code != 'n' && c.code != 'v' && c.code != 0) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandAfterAJump, testing::ValuesIn(CommandsAfterAJump()));

// The keys with a command are those that change something (but "f" and "s", which write
// files, and Esc, which restarts, are named by hand).
TEST_F(CommandCycle, HasCommandNamesTheKeysThatDoSomething) {
  std::string withCommand;
  for (int code = 1; code < 256; ++code) {
    if (code == 'f' || code == 's' || code == window::key::Esc) continue;
    const State before = State::Now();
    ApplyCommand(code);
    const bool changed = !(State::Now() == before);
    EXPECT_EQ(HasCommand(code), changed) << "code " << code;
    if (changed) withCommand += static_cast<char>(code);
  }
  EXPECT_EQ(withCommand, std::string("\x0d\x0e+-abdeghiklnprvwz"));
  EXPECT_TRUE(HasCommand('f') && HasCommand('s') && HasCommand(window::key::Esc));
  EXPECT_FALSE(HasCommand(0));
}

TEST_F(CommandCycle, JumpInSingleStepShowsTheEventAndTheNextKeyOnlyEndsTheStop) {
  Tick('e');
  const long double before = ModelTime;
  Tick('n');
  const long double event = Model().NextConfiguration(before).time;
  EXPECT_EQ(ModelTime, event);
  Tick('x');
  EXPECT_FALSE(EventStop);
  EXPECT_EQ(ModelTime, event) << "the stop took the only key";
  Tick(' ');
  EXPECT_EQ(ModelTime, After(event, 1));
  // A pause ends as before: "n" then is only the key that ends it.
  Tick('p');
  Tick('n');
  EXPECT_FALSE(Paused);
  EXPECT_FALSE(EventStop);
  EXPECT_EQ(ModelTime, After(event, 2));
}

TEST_F(CommandCycle, HelpBoxStandsUntilTheNextKeyWhichItSwallows) {
  const long double before = ModelTime;
  Tick('h');
  EXPECT_TRUE(HelpShown);
  EXPECT_EQ(ModelTime, After(before, 1)) << "the tick of h still steps and draws";
  EXPECT_NE(At(SunX, SunY), graphics::Yellow) << "the box lies over the Sun";
  const TestImage frozen = TestImage(canvas());
  Tick();
  Tick();
  EXPECT_EQ(TestImage(canvas()), frozen);
  EXPECT_EQ(ModelTime, After(before, 1));
  Tick('z');
  EXPECT_FALSE(HelpShown);
  EXPECT_FALSE(ShowShadow) << "the key that closes the box is no command";
  EXPECT_EQ(ModelTime, After(before, 2));
  EXPECT_EQ(At(SunX, SunY), graphics::Yellow);
  Tick('h');
  Tick(window::key::Esc);
  EXPECT_FALSE(HelpShown);
  EXPECT_EQ(setups(), 1) << "Esc only closed the box";
}

TEST_F(CommandCycle, HelpBoxClosedInSingleStepGoesAtOnce) {
  Tick('e');
  Tick('h');
  ASSERT_NE(At(SunX, SunY), graphics::Yellow);
  const long double time = ModelTime;
  Tick('x');
  EXPECT_FALSE(HelpShown);
  EXPECT_EQ(ModelTime, time) << "no step without a further key";
  EXPECT_EQ(At(SunX, SunY), graphics::Yellow) << "the frame is drawn again without the box";
  const auto counts = Histogram();
  EXPECT_EQ(counts[graphics::LightBlue], firstFrame[graphics::LightBlue]);
}

// Every command of the table is named in the help box, at the start of a line or after
// another key there, in each language; the lines between the heading and the closing words
// come from the table, their texts from the eleventh column on. The browser page's box names
// its control bar and the key "Ende", which it has, in place of the menu and Ctrl+C.
TEST(HelpLines, NameEveryCommandOfTheTable) {
  const struct {
    graphics::Language language;
    bool page;
    const char* heading;
    const char* closing;
    const char* end;
  } cases[] = {
      {graphics::Language::German, false, "Tasten (alle auch im Men\xFC der rechten Maustaste)",
       "Eine beliebige Taste schlie\xDFt die Hilfe.", "Strg+C    Programm beenden"},
      {graphics::Language::English, false,
       "Keys (all of them also in the right mouse button's menu)", "Any key closes the help.",
       "Ctrl+C    quit the program"},
      {graphics::Language::German, true, "Tasten (alle auch als Kn\xF6pfe der Leiste unten)",
       "Eine beliebige Taste schlie\xDFt die Hilfe.", "Ende      Programm beenden"},
      {graphics::Language::English, true,
       "Keys (all of them also as buttons of the bar at the bottom)", "Any key closes the help.",
       "End       quit the program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    graphics::PageTexts = c.page;
    const std::vector<std::string> lines = HelpLines(c.language);
    graphics::PageTexts = false;
    for (const Command& command : animation::Commands()) {
      // The box is code page 1252, the arrows' keys are drawn as "->" and "<-".
      std::string key = graphics::Utf8ToCp1252(graphics::TranslateUtf8(c.language, command.key));
      if (command.code == window::key::Right) key = "->";
      if (command.code == window::key::Left) key = "<-";
      if (command.code == kEndProgram && c.page) {
        key = std::string(c.end).substr(0, std::string(c.end).find(' '));
      }
      const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        const std::string keys = line.substr(0, std::min<size_t>(line.size(), 10));
        return (" " + keys + " ").find(" " + key + " ") != std::string::npos;
      });
      EXPECT_TRUE(named) << key;
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), c.heading);
    EXPECT_EQ(lines.back(), c.closing);
    EXPECT_EQ(lines[lines.size() - 3], c.end);
  }
  EXPECT_EQ(HelpLines(graphics::Language::English)[2], "->  <-    faster, slower");
}

}  // namespace
}  // namespace animation
