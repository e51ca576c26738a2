// The command line as read and the checks of its values: a table of good
// command lines and what they set, a table of bad ones and their German messages, and the
// command line of the film of the running animation read back to the same run state.
#include "program/CommandLine.h"

#include "TestHelpers.h"
#include "picture/DrawState.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "program/Program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animation {
namespace {

// Puts argument lists through ReadCommandLine and compares the resulting CommandLine with tables
// of rows. This helper places a program path in front of a row's arguments and asks for German;
// rows of kGood are then checked field by field, rows of kBad by error task and exact message. The
// language cases call the reader directly, because they vary the language it is given. The film
// cases run a full circle: program-wide state is set from a row, FilmArguments turns it into
// arguments, and after reading, TakeSettings writes it back for comparison. As that state is
// shared by the tests of the process, those cases set it up first and reset parts of it
// themselves.
CommandLine Read(const std::vector<std::string>& arguments) {
  std::vector<std::string> list{"/usr/bin/venusbahn"};
  list.insert(list.end(), arguments.begin(), arguments.end());
  return ReadCommandLine(list, graphics::Language::German);
}

// Finds an option by its name without dashes and returns its index in kOptions. The same index
// selects the option's flag in CommandLine::on, so the tables can name switches and stay right
// when the options are reordered.
std::size_t Place(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    // The comparison is exact: no prefix matches, and a name written with its dashes would not be
    // found either.
    if (kOptions[i].name == name) return i;
  }
  // Records the failure and goes on, since GoogleTest's fatal assertions need a function returning
  // void. The index 0 returned afterwards keeps the caller's array access in range; the test has
  // already failed by then.
  ADD_FAILURE() << "no option " << name;
  return 0;
}

// What a good command line sets; the rest keeps the defaults.
struct Good {
  // Shown for a failing row by PrintTo. GoogleTest takes only letters, digits and underscores in
  // the name of a parameterized test and no duplicates, so a name that goes into one has to keep
  // to that.
  const char* name;
  // What is typed after the program's name; Read adds the path in front, so a row must not contain
  // it.
  std::vector<std::string> arguments;
  // Also decides how much of the row is compared: size, step, frames, spacing and delay count for
  // pictures and films only, the table's length for events only.
  Task task;
  std::string target = "";
  std::string parameterFile = "";
  // Names as in kOptions, without dashes. A row has to list every such switch it turns on, because
  // the test expects all other flags to be off. --progress and --from-menu have fields of their
  // own and do not belong here: the row AFilmWithItsProgress passes with an empty list.
  std::vector<std::string> switches = {};
  // Compared for pictures and films, and for any task when realSky is set. An animation or help
  // row without a date can leave the default, as nothing looks at it.
  long double day = 182.625L;
  int width = 1280, height = 720;
  // The film's defaults belong together: 584.4 days at 2 days a step make 292.2 frames, rounded to
  // 292.
  int frames = 292;
  // The whole length divided by the rounded number of frames, so it is not quite the step asked
  // for: 584.4 / 292 is about 2.0014 days, not 2. A film row that changes length or step has to
  // give both frames and spacing anew.
  long double spacing = 584.4L / 292;
  int delay = 40;
  // Compared for pictures only; a film's step shows in its frames and spacing. For a picture the
  // default 2 stands for "no --step given" and is checked as 0.1, so a picture row that sets a
  // step has to use a value other than 2.
  long double step = 2;  // for a picture: 0.1, the step at the start
  bool fromMenu = false;
  bool progress = false;
  // Compared for every task, so a row without --scale also proves that the scale stays 1.
  double scale = 1;
  bool realSky = false;  // --date: `day` is days since J2000.0
  long double days = 0;  // the table of events' length
};

// GoogleTest finds this overload through the namespace of its argument and prints the row's name
// in messages; without it a failing row would be shown as raw bytes. It therefore has to stay in
// the namespace of Good.
void PrintTo(const Good& c, std::ostream* out) { *out << c.name; }

class GoodCommandLine : public testing::TestWithParam<Good> {};

// Works from the general to the particular: first the fields that hold for any task, then the date
// and the events' length where they apply, then the settings of pictures and films. A new field of
// CommandLine needs a place on the right side of the early returns, or some rows will pass without
// looking at it.
TEST_P(GoodCommandLine, SetsWhatItSays) {
  const Good& c = GetParam();
  const CommandLine line = Read(c.arguments);
  // Fatal, because a message means the line was refused, and the comparisons below would only bury
  // its text under further failures.
  ASSERT_EQ(line.message, "");
  EXPECT_EQ(line.task, c.task);
  EXPECT_EQ(line.target, c.target);
  EXPECT_EQ(line.parameterFile, c.parameterFile);
  EXPECT_EQ(line.fromMenu, c.fromMenu);
  EXPECT_EQ(line.progress, c.progress);
  // Starts with all flags off and turns on those the row names, so comparing whole arrays also
  // catches a switch that was set without being asked for.
  std::array<bool, std::size(kOptions)> on{};
  for (const std::string& name : c.switches) on[Place(name)] = true;
  EXPECT_EQ(line.on, on);
  // The direction is held twice, as a flag and as a field of its own; both must agree, also when
  // --backwards is not given.
  EXPECT_EQ(line.backwards, on[Place("backwards")]);
  // Compared without tolerance: 1, 1.5, 2, 3 and 4 are all exact in binary, also when read from
  // "1,5" with a comma.
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.realSky, c.realSky);
  // Stands before the early return, so that the date is checked for the animation and for events
  // as well. A date without a time is midnight while the count starts at noon, hence the halves:
  // 2026-12-17 is day 9846.5, and at 18:00 it is 9847.25.
  if (c.realSky) {
    EXPECT_TRUE(Near(line.day, c.day, 0)) << "the date's model time, exactly";
  }
  // The length may come from a difference of dates or from a typed number, so a small tolerance is
  // left: 1e-9 days is less than a tenth of a millisecond.
  if (c.task == Task::Events) {
    EXPECT_TRUE(Near(line.days, c.days, 1e-9L)) << "the table's length";
  }
  // Help, version, events and the animation end here. Their rows still carry the struct's defaults
  // for size, frames and delay, which say nothing about those tasks.
  if (c.task != Task::Picture && c.task != Task::Film) return;
  EXPECT_TRUE(Near(line.day, c.day, 0)) << "the day as read, exactly";
  EXPECT_EQ(line.width, c.width);
  EXPECT_EQ(line.height, c.height);
  if (c.task == Task::Picture) {
    // A picture has one step and no frames, so the check ends after it. The 2 is the struct's
    // default and is replaced by 0.1 here.
    EXPECT_TRUE(Near(line.step, c.step == 2 ? 0.1L : c.step, 0));
    return;
  }
  EXPECT_EQ(line.frames, c.frames);
  // The spacing is the result of a division, for example 10 days in 3 frames, and may differ in
  // its last bits; the day above is only read, not calculated, and gets no such margin.
  EXPECT_TRUE(Near(line.spacing, c.spacing, 1e-18L));
  EXPECT_EQ(line.delay, c.delay);
}

// Plain rows fill Good's fields in their order, so a new field goes at its end, or those rows
// shift; rows that need only a late field name it. Frames are length / step rounded to nearest: 10
// / 3 gives 3 frames, 10000.2 / 0.5 = 20000.4 gives 20000, still allowed, and 1 / 2 = 0.5 gives
// one frame. A film's last frame lies frames - 1 spacings from the first: day 999999999991 with
// ten frames a day apart ends on 10^12, just inside the bound.
const Good kGood[] = {
    {"NothingIsTheAnimation", {}, Task::Animation},
    {"AParameterFile", {"stunde.txt"}, Task::Animation, "", "stunde.txt"},
    {"FurtherArgumentsAreIgnored", {"stunde.txt", "mehr"}, Task::Animation, "", "stunde.txt"},
    {"AParameterFileNamedLikeAnOptionAfterDashDash", {"--", "--shadow"}, Task::Animation, "",
     "--shadow"},
    {.name = "FromTheMenu", .arguments = {"--from-menu"}, .task = Task::Animation,
     .fromMenu = true},
    {.name = "FromTheMenuWithAParameterFile", .arguments = {"stunde.txt", "--from-menu"},
     .task = Task::Animation, .parameterFile = "stunde.txt", .fromMenu = true},
    {"QuestionMarkH", {"-h"}, Task::Help},
    {"Help", {"--help"}, Task::Help},
    {"HelpBeforeAnythingElse", {"--picture", "a.gif", "--bogus", "--help"}, Task::Help},
    {"Version", {"--version"}, Task::Version},
    {"APictureWithTheDefaults", {"--picture", "bild.gif"}, Task::Picture, "bild.gif"},
    {"APictureWithEverySetting",
     {"--picture=bild.gif", "--synodic", "--shadow", "--large-earth", "--geocentric", "--info",
      "--venus-view", "--backwards", "--step", "0,4", "--day", "300,5", "--size", "1600x1200"},
     Task::Picture, "bild.gif", "",
     {"synodic", "shadow", "large-earth", "geocentric", "info", "venus-view", "backwards"},
     300.5L, 1600, 1200, 292, 584.4L / 292, 40, 0.4L},
    {"SingleDashesAndEqualsSigns", {"-picture", "b.gif", "-day=-7.25", "-size=200X150"},
     Task::Picture, "b.gif", "", {}, -7.25L, 200, 150},
    {"TheLargestPicture", {"--picture", "b.gif", "--size", "8192x8192", "--day", "1e3"},
     Task::Picture, "b.gif", "", {}, 1000, 8192, 8192},
    {"ADayWithAPlus", {"--picture", "b.gif", "--day", "+5"}, Task::Picture, "b.gif", "", {}, 5},
    {"ADayWithAPlusAndAComma", {"--film", "f.gif", "--day=+182,625"}, Task::Film, "f.gif", "",
     {}, 182.625L},
    {"TheLastDayAllowed", {"--picture", "b.gif", "--day", "1e12"}, Task::Picture, "b.gif", "", {},
     1e12L},
    {"TheFirstDayAllowed", {"--film", "f.gif", "--day", "-1000000000000"}, Task::Film, "f.gif",
     "", {}, -1e12L},
    // The smallest step of the keys (0.1 / 1024 days) and the largest (102.4 days), even at
    // the last day allowed; 0.0001 is the smallest as written.
    {"TheSmallestStepAtTheLastDay",
     {"--picture", "b.gif", "--day", "1e12", "--step", "0.00009765625"}, Task::Picture, "b.gif",
     "", {}, 1e12L, 1280, 720, 292, 584.4L / 292, 40, 0.00009765625L},
    {"TheSmallestStepAsWritten", {"--picture", "b.gif", "--step", "0,0001"}, Task::Picture,
     "b.gif", "", {}, 182.625L, 1280, 720, 292, 584.4L / 292, 40, 0.0001L},
    {"TheLargestStep", {"--film", "f.gif", "--step", "102,4", "--length", "1024"}, Task::Film,
     "f.gif", "", {}, 182.625L, 1280, 720, 10, 102.4L},
    // The last frame, 9 days on, lies on the last day allowed; backwards, on the first.
    {"AFilmUpToTheLastDay",
     {"--film", "f.gif", "--day", "999999999991", "--length", "10", "--step", "1"}, Task::Film,
     "f.gif", "", {}, 999999999991.0L, 1280, 720, 10, 1},
    {"ABackwardsFilmDownToTheFirstDay",
     {"--film", "f.gif", "--day", "-999999999991", "--length", "10", "--step", "1",
      "--backwards"},
     Task::Film, "f.gif", "", {"backwards"}, -999999999991.0L, 1280, 720, 10, 1},
    // The toolkit's options are passed over with their values, which may begin with a dash
    // when they are no option ("-0+0": the window at the right edge).
    {"ToolkitOptionsWithTheirValues",
     {"-platform", "offscreen", "--display", ":1", "-geometry", "-0+0", "-platform=xcb",
      "-reverse", "--picture", "b.gif"},
     Task::Picture, "b.gif"},
    {"ToolkitOptionsBeforeAParameterFile", {"-style", "fusion", "stunde.txt"}, Task::Animation,
     "", "stunde.txt"},
    {"HelpAlsoWhenAToolkitOptionTakesAnOption", {"-platform", "--picture", "--help"},
     Task::Help},
    {"AFilmWithTheDefaults", {"--film", "film.gif"}, Task::Film, "film.gif"},
    {"AFilmToStandardOutput", {"--film", "-", "--synodic"}, Task::Film, "-", "", {"synodic"}},
    {.name = "AFilmWithItsProgress", .arguments = {"--film", "-", "--progress"},
     .task = Task::Film, .target = "-", .progress = true},
    {"EightYearsDayByDayBackwardsWithTrail",
     {"--film", "f.gif", "--step", "1", "--length", "2922", "--delay", "100", "--backwards",
      "--trail"},
     Task::Film, "f.gif", "", {"trail", "backwards"}, 182.625L, 1280, 720, 2922, 1, 100},
    {"FramesRoundedToNearest", {"--film", "f.gif", "--length", "10", "--step", "3"}, Task::Film,
     "f.gif", "", {}, 182.625L, 1280, 720, 3, 10.0L / 3},
    {"TwentyThousandFramesAtMost",
     {"--film", "f.gif", "--length", "10000,2", "--step", "0.5", "--delay", "20"}, Task::Film,
     "f.gif", "", {}, 182.625L, 1280, 720, 20000, 10000.2L / 20000, 20},
    {"OneFrame", {"--film", "f.gif", "--length", "1", "--step", "2", "--delay", "655350"},
     Task::Film, "f.gif", "", {}, 182.625L, 1280, 720, 1, 1, 655350},
    // The projector scales, with a decimal comma or point.
    {.name = "ScaleOne", .arguments = {"--picture", "b.gif", "--scale", "1"},
     .task = Task::Picture, .target = "b.gif", .scale = 1},
    {.name = "ScaleOneAndAHalfWithAComma", .arguments = {"--picture", "b.gif", "--scale", "1,5"},
     .task = Task::Picture, .target = "b.gif", .scale = 1.5},
    {.name = "ScaleOneAndAHalfWithAPoint", .arguments = {"--film", "f.gif", "--scale=1.5"},
     .task = Task::Film, .target = "f.gif", .scale = 1.5},
    {.name = "ScaleTwo", .arguments = {"--picture", "b.gif", "--scale", "2,0"},
     .task = Task::Picture, .target = "b.gif", .scale = 2},
    {.name = "ScaleThree", .arguments = {"--film", "f.gif", "-scale", "3"},
     .task = Task::Film, .target = "f.gif", .scale = 3},
    {.name = "ScaleFour", .arguments = {"--picture", "b.gif", "--scale", "4"},
     .task = Task::Picture, .target = "b.gif", .scale = 4},
    // Dates of the real sky, as days since 2000-01-01 12:00 UT counted by Python's datetime.
    {.name = "TheAnimationAtADate", .arguments = {"--date", "2026-12-17"},
     .task = Task::Animation, .day = 9846.5L, .realSky = true},
    {.name = "TheAnimationAtADateWithAParameterFile",
     .arguments = {"stunde.txt", "--date=2026-12-17T18:00"}, .task = Task::Animation,
     .parameterFile = "stunde.txt", .day = 9847.25L, .realSky = true},
    {.name = "APictureAtADateAndTime",
     .arguments = {"--picture", "b.gif", "--date", "2004-06-08T05:00", "--info"},
     .task = Task::Picture, .target = "b.gif", .switches = {"info"},
     .day = 2332380.0L / 1440, .realSky = true},
    {.name = "AFilmFromTheFirstDate", .arguments = {"--film", "f.gif", "--date", "0001-01-01"},
     .task = Task::Film, .target = "f.gif", .day = -730119.5L, .realSky = true},
    // The last frame, 19 days on, before the end of the last date.
    {.name = "AFilmUpToTheLastDate",
     .arguments = {"--film", "f.gif", "--date", "3000-12-01", "--length", "20", "--step", "1"},
     .task = Task::Film, .target = "f.gif", .day = 365576.5L, .frames = 20, .spacing = 1,
     .realSky = true},
    {.name = "EventsOfAYearByDefault", .arguments = {"--events", "--date", "2020-03-01"},
     .task = Task::Events, .day = 7364.5L, .realSky = true, .days = 7729.5L - 7364.5L},
    // To 2025-03-01: 2025 has no 29 February.
    {.name = "EventsOfAYearFromALeapDay", .arguments = {"--events", "--date", "2024-02-29"},
     .task = Task::Events, .day = 8824.5L, .realSky = true, .days = 9190.5L - 8824.5L},
    {.name = "EventsOfAGivenLength",
     .arguments = {"--events", "--date", "2020-01-01", "--length", "100,5"},
     .task = Task::Events, .day = 7304.5L, .realSky = true, .days = 100.5L},
    {.name = "EventsUpToTheEndOfTheLastDate",
     .arguments = {"--events", "--date", "3000-12-31T23:59", "--length", "0.0006"},
     .task = Task::Events, .day = 526474799.0L / 1440, .realSky = true, .days = 0.0006L},
};

// Makes every row a test of its own, so a fatal failure in one does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLine, testing::ValuesIn(kGood), NameFromName());

// Only the error task and the message are compared. What else the reader had filled in before it
// refused the line is left open.
struct Bad {
  const char* name;
  std::vector<std::string> arguments;
  // The exact bytes in code page 1252, so \xFC is one letter. Literals are split after some
  // escapes, as in "\xDF" "e" or "\xFC" "ber", because a hexadecimal escape takes in all hex
  // digits that follow: joined, the e or the b would become part of the number.
  std::string message;
};

void PrintTo(const Bad& c, std::ostream* out) { *out << c.name; }

class BadCommandLine : public testing::TestWithParam<Bad> {};

// The wording is compared byte for byte, so a changed message has to be changed in the table too.
// Both checks go on after a failure: a line that was wrongly accepted shows its task as well as
// its empty or different message.
TEST_P(BadCommandLine, IsRefusedWithAGermanMessage) {
  const CommandLine line = Read(GetParam().arguments);
  EXPECT_EQ(line.task, Task::Error);
  EXPECT_EQ(line.message, GetParam().message);
}

// Many rows lie just past a limit that a row of kGood just meets. Day 999999999992 with ten daily
// frames ends at 10^12 + 1; 0.9 / 2 = 0.45 rounds to no frame; 20000.5 frames round up past 20000;
// 32 daily frames from 3000-12-01 end on the following 1 January; 214.001 days from 3000-06-01
// pass the year's end, which is 214 days away. The smallest step is 0.1 / 1024 = 0.00009765625,
// shown rounded as 0,0001 in the message, so 0.0000976 is refused while 0.00009765625 is accepted.
const Bad kBad[] = {
    {"UnknownOption", {"--bogus"}, "Unbekannte Option --bogus."},
    {"UnknownShortOption", {"-x"}, "Unbekannte Option -x."},
    // One letter from --day is no option: a typo there must not pass as a film's length.
    {"DaysIsNoOption", {"--film", "a.gif", "--days", "20"}, "Unbekannte Option --days."},
    {"UnknownAmongGoodOnes", {"--picture", "a.gif", "--shadows"}, "Unbekannte Option --shadows."},
    // The name as typed (UTF-8) in the message's code page, which is shown in UTF-8 again;
    // a letter that code page 1252 lacks is a "?".
    {"UnknownWithUmlauts", {"--gr\xC3\xB6\xC3\x9F" "e", "800x600"},
     "Unbekannte Option --gr\xF6\xDF" "e."},
    {"UnknownShortWithAnUmlaut", {"-\xC3\xA4"}, "Unbekannte Option -\xE4."},
    {"UnknownOutsideCodePage1252", {"--\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"},
     "Unbekannte Option --????."},
    // A toolkit option takes the next argument as its value: one of the options there would
    // be lost to it.
    {"AToolkitOptionTakesPicture", {"-platform", "--picture", "x.gif"},
     "-platform: der Wert fehlt (\"--picture\" ist eine Option)."},
    {"AToolkitOptionTakesDashDash", {"--display", "--", "stunde.txt"},
     "--display: der Wert fehlt (\"--\" ist eine Option)."},
    {"AToolkitOptionTakesAnother", {"-style", "-platform", "xcb"},
     "-style: der Wert fehlt (\"-platform\" ist eine Option)."},
    {"AToolkitOptionTakesH", {"-stylesheet", "-h"},
     "-stylesheet: der Wert fehlt (\"-h\" ist eine Option)."},
    {"AToolkitOptionTakesAValueWithEquals", {"--film", "a.gif", "-platform", "--day=3"},
     "-platform: der Wert fehlt (\"--day=3\" ist eine Option)."},
    {"MissingTarget", {"--picture"}, "--picture: der Wert DATEI.gif fehlt."},
    {"MissingDay", {"--picture", "a.gif", "--day"}, "--day: der Wert T fehlt."},
    {"ASwitchWithAValue", {"--shadow=ja", "--picture", "a.gif"}, "--shadow nimmt keinen Wert."},
    {"PictureAndFilm", {"--picture", "a.gif", "--film", "b.gif"},
     "--picture und --film gehen nicht zusammen."},
    {"TwoTargets", {"--film", "a.gif", "--film", "b.gif"}, "--film ist mehr als einmal angegeben."},
    {"TwoDays", {"--film", "a.gif", "--day", "1", "--day", "2"},
     "--day ist mehr als einmal angegeben."},
    {"ASettingWithoutPictureOrFilm", {"--shadow"}, "--shadow gilt nur mit --picture oder --film."},
    {"ASizeWithoutPictureOrFilm", {"stunde.txt", "--size", "800x600"},
     "--size gilt nur mit --picture oder --film."},
    {"ADelayForAPicture", {"--picture", "a.gif", "--delay", "100"},
     "--delay gilt nur f\xFCr Filme (--film)."},
    {"ATrailForAPicture", {"--picture", "a.gif", "--trail"},
     "--trail gilt nur f\xFCr Filme (--film)."},
    {"ProgressForAPicture", {"--picture", "a.gif", "--progress"},
     "--progress gilt nur f\xFCr Filme (--film)."},
    {"ProgressWithAValue", {"--film", "a.gif", "--progress=ja"}, "--progress nimmt keinen Wert."},
    {"ParameterFileWithAPicture", {"--picture", "a.gif", "stunde.txt"},
     "Mit --picture oder --film wird keine Parameterdatei gelesen: \"stunde.txt\"."},
    {"EmptyTarget", {"--picture", ""}, "--picture: der Dateiname fehlt."},
    {"AnOptionAsTarget", {"--film", "--shadow"},
     "--film: der Dateiname fehlt (\"--shadow\" ist eine Option)."},
    {"ATargetOutsideCodePage1252", {"--film", "\xCF\x89.gif"},
     "--film: der Dateiname \"?.gif\" enth\xE4lt Zeichen, die das Programm nicht schreiben "
     "kann."},
    {"DayNoNumber", {"--picture", "a.gif", "--day", "morgen"},
     "--day: \"morgen\" ist keine Zahl von Tagen."},
    {"DayEmpty", {"--picture", "a.gif", "--day="}, "--day: \"\" ist keine Zahl von Tagen."},
    {"DayTooLarge", {"--picture", "a.gif", "--day", "1e5000"},
     "--day: \"1e5000\" ist keine Zahl von Tagen."},
    {"DayInfinite", {"--picture", "a.gif", "--day", "inf"},
     "--day: \"inf\" ist keine Zahl von Tagen."},
    {"DayNotANumber", {"--picture", "a.gif", "--day", "nan"},
     "--day: \"nan\" ist keine Zahl von Tagen."},
    {"DayWithTrailingText", {"--picture", "a.gif", "--day", "12 Tage"},
     "--day: \"12 Tage\" ist keine Zahl von Tagen."},
    {"DayWithPointAndComma", {"--picture", "a.gif", "--day", "1.000,5"},
     "--day: \"1.000,5\" ist keine Zahl von Tagen."},
    {"DayWithTwoSigns", {"--picture", "a.gif", "--day", "+-3"},
     "--day: \"+-3\" ist keine Zahl von Tagen."},
    {"DayWithTwoPlus", {"--picture", "a.gif", "--day", "++3"},
     "--day: \"++3\" ist keine Zahl von Tagen."},
    {"DayPlusInfinite", {"--picture", "a.gif", "--day", "+inf"},
     "--day: \"+inf\" ist keine Zahl von Tagen."},
    {"DayFiniteButHuge", {"--picture", "a.gif", "--day", "1e4000"},
     "--day: \"1e4000\" geht nicht; erlaubt sind -10\xB9\xB2 bis 10\xB9\xB2 Tage."},
    // Where a step of 0.1 days vanishes, and the elongation shows 13,9 for 13,8 degrees.
    {"DayBeyondTheModelsPrecision", {"--film", "a.gif", "--day", "-4.5e18"},
     "--day: \"-4.5e18\" geht nicht; erlaubt sind -10\xB9\xB2 bis 10\xB9\xB2 Tage."},
    {"DayJustBeyondTheBound", {"--picture", "a.gif", "--day", "1000000000000,1"},
     "--day: \"1000000000000,1\" geht nicht; erlaubt sind -10\xB9\xB2 bis 10\xB9\xB2 Tage."},
    // 10^12 lies in [2^39, 2^40): its times are 2^-24 days apart, and a step of less than
    // half of that would be lost. The step's range refuses such steps anywhere.
    {"AStepThatWouldVanishAtTheDay",
     {"--picture", "a.gif", "--day", "1e12", "--step", "2.9e-8"},
     "--step: \"2.9e-8\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    {"FilmFramesThatWouldVanishAtTheDay",
     {"--film", "a.gif", "--day", "-1e12", "--length", "1e-6", "--step", "1e-8"},
     "--step: \"1e-8\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    // A film's last frame, too, lies within the days allowed.
    {"AFilmPastTheLastDay", {"--film", "a.gif", "--day", "999999999992", "--length", "10",
                             "--step", "1"},
     "Der Film ginge \xFC" "ber Tag 10\xB9\xB2 hinaus (--day und --length)."},
    {"ABackwardsFilmPastTheFirstDay",
     {"--film", "a.gif", "--day", "-1e12", "--step", "0.5", "--length", "1", "--backwards"},
     "Der Film ginge \xFC" "ber Tag -10\xB9\xB2 hinaus (--day und --length)."},
    {"SizeTooSmall", {"--picture", "a.gif", "--size", "199x150"},
     "--size: \"199x150\" geht nicht; erlaubt sind 200x150 bis 8192x8192 Pixel."},
    {"SizeTooFlat", {"--picture", "a.gif", "--size", "800x149"},
     "--size: \"800x149\" geht nicht; erlaubt sind 200x150 bis 8192x8192 Pixel."},
    {"SizeTooLarge", {"--picture", "a.gif", "--size", "8193x600"},
     "--size: \"8193x600\" geht nicht; erlaubt sind 200x150 bis 8192x8192 Pixel."},
    {"SizeHuge", {"--picture", "a.gif", "--size", "99999999999x600"},
     "--size: \"99999999999x600\" ist keine Gr\xF6\xDF" "e wie 1280x720."},
    {"SizeWithoutHeight", {"--picture", "a.gif", "--size", "1280"},
     "--size: \"1280\" ist keine Gr\xF6\xDF" "e wie 1280x720."},
    {"SizeHalf", {"--picture", "a.gif", "--size", "1280x"},
     "--size: \"1280x\" ist keine Gr\xF6\xDF" "e wie 1280x720."},
    {"SizeNegative", {"--picture", "a.gif", "--size", "-800x600"},
     "--size: \"-800x600\" ist keine Gr\xF6\xDF" "e wie 1280x720."},
    {"SizeThreeNumbers", {"--picture", "a.gif", "--size", "800x600x2"},
     "--size: \"800x600x2\" ist keine Gr\xF6\xDF" "e wie 1280x720."},
    {"StepZero", {"--film", "a.gif", "--step", "0"},
     "--step: \"0\" geht nicht; die Tage je Schritt sind eine Zahl gr\xF6\xDF" "er als 0."},
    {"StepNegative", {"--film", "a.gif", "--step", "-2"},
     "--step: \"-2\" geht nicht; die Tage je Schritt sind eine Zahl gr\xF6\xDF" "er als 0."},
    {"StepNoNumber", {"--film", "a.gif", "--step", "zwei"},
     "--step: \"zwei\" geht nicht; die Tage je Schritt sind eine Zahl gr\xF6\xDF"
     "er als 0."},
    // The range of the keys' halving and doubling: 0.1 / 1024 to 0.1 * 1024 days.
    {"StepTooSmallToShow", {"--picture", "a.gif", "--info", "--step", "1e-300"},
     "--step: \"1e-300\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    {"StepJustBelowTheKeys", {"--picture", "a.gif", "--step", "0.0000976"},
     "--step: \"0.0000976\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    {"StepJustAboveTheKeys", {"--film", "a.gif", "--step", "102,41"},
     "--step: \"102,41\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    {"StepFiniteButHuge", {"--picture", "a.gif", "--step", "1e4000"},
     "--step: \"1e4000\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    // Ran without end: 3 frames of 10^22 days, past 2^64 periods of the events.
    {"AFilmOfHugeSteps",
     {"--film", "x.gif", "--size", "200x150", "--length", "3e22", "--step", "1e22", "--info"},
     "--step: \"1e22\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
    {"AHugeLength", {"--film", "x.gif", "--length", "3e22"},
     "Der Film h\xE4tte mehr als 20000 Bilder (--length / --step)."},
    {"LengthZero", {"--film", "a.gif", "--length", "0,0"},
     "--length: \"0,0\" geht nicht; die L\xE4nge des Films ist eine Zahl von Tagen gr\xF6\xDF"
     "er als 0."},
    {"DelayTooShort", {"--film", "a.gif", "--delay", "10"},
     "--delay: \"10\" geht nicht; erlaubt sind 20 bis 655350 Millisekunden in Schritten von 10."},
    {"DelayBetweenSteps", {"--film", "a.gif", "--delay", "45"},
     "--delay: \"45\" geht nicht; erlaubt sind 20 bis 655350 Millisekunden in Schritten von 10."},
    {"DelayTooLong", {"--film", "a.gif", "--delay", "655360"},
     "--delay: \"655360\" geht nicht; erlaubt sind 20 bis 655350 Millisekunden in Schritten von "
     "10."},
    {"DelayWithAFraction", {"--film", "a.gif", "--delay", "40.5"},
     "--delay: \"40.5\" geht nicht; erlaubt sind 20 bis 655350 Millisekunden in Schritten von "
     "10."},
    {"TooManyFrames", {"--film", "a.gif", "--length", "20000,5", "--step", "1"},
     "Der Film h\xE4tte mehr als 20000 Bilder (--length / --step)."},
    {"NoFrame", {"--film", "a.gif", "--length", "0.9", "--step", "2"},
     "Der Film h\xE4tte kein Bild: --length ist kleiner als die H\xE4lfte von --step."},
    {"ScaleBetweenTheSteps", {"--picture", "a.gif", "--scale", "2,5"},
     "--scale: \"2,5\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleBelowOne", {"--picture", "a.gif", "--scale", "0.5"},
     "--scale: \"0.5\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleZero", {"--picture", "a.gif", "--scale", "0"},
     "--scale: \"0\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleNegative", {"--film", "a.gif", "--scale", "-2"},
     "--scale: \"-2\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleAboveFour", {"--picture", "a.gif", "--scale", "5"},
     "--scale: \"5\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleNoNumber", {"--picture", "a.gif", "--scale", "doppelt"},
     "--scale: \"doppelt\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleEmpty", {"--picture", "a.gif", "--scale="},
     "--scale: \"\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleWithATimesSign", {"--picture", "a.gif", "--scale", "x2"},
     "--scale: \"x2\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."},
    {"ScaleMissing", {"--picture", "a.gif", "--scale"}, "--scale: der Wert F fehlt."},
    {"ScaleWithoutPictureOrFilm", {"--scale", "2"}, "--scale gilt nur mit --picture oder --film."},
    {"TwoScales", {"--picture", "a.gif", "--scale", "2", "--scale", "3"},
     "--scale ist mehr als einmal angegeben."},
    {"TheFirstFaultIsNamed", {"--film", "a.gif", "--step", "0", "--delay", "1"},
     "--step: \"0\" geht nicht; die Tage je Schritt sind eine Zahl gr\xF6\xDF" "er als 0."},
    // Dates (the calendar's own table of values: CalendarTest.cpp).
    {"DateNoDate", {"--date", "morgen"},
     "--date: \"morgen\" ist kein Datum; erwartet wird JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM in "
     "Weltzeit (UT), etwa 2026-12-17 oder 2026-12-17T18:00."},
    {"DateThirtiethOfFebruary", {"--picture", "a.gif", "--date", "2026-02-30"},
     "--date: \"2026-02-30\" geht nicht; der Februar 2026 hat die Tage 01 bis 28."},
    {"DateYear10000", {"--events", "--date", "10000-01-01"},
     "--date: \"10000-01-01\" geht nicht; erlaubt sind die Daten vom 0001-01-01 bis 3000-12-31 "
     "(so weit reichen die Bahnelemente)."},
    {"DateWithSeconds", {"--film", "a.gif", "--date", "2026-12-17T18:00:00"},
     "--date: \"2026-12-17T18:00:00\" ist kein Datum; erwartet wird JJJJ-MM-TT oder "
     "JJJJ-MM-TTTHH:MM in Weltzeit (UT), etwa 2026-12-17 oder 2026-12-17T18:00."},
    {"DateMissing", {"--film", "a.gif", "--date"}, "--date: der Wert DATUM fehlt."},
    {"TwoDates", {"--date", "2020-01-01", "--date", "2021-01-01"},
     "--date ist mehr als einmal angegeben."},
    {"DayAndDate", {"--picture", "a.gif", "--day", "3", "--date", "2020-01-01"},
     "--day und --date gehen nicht zusammen: --day ist die Zeit des Lehrmodells, --date die "
     "des wirklichen Himmels."},
    {"AFilmPastTheLastDate",
     {"--film", "a.gif", "--date", "3000-12-01", "--length", "32", "--step", "1"},
     "Der Film ginge \xFC" "ber die Daten vom 0001-01-01 bis 3000-12-31 hinaus (--date und "
     "--length)."},
    {"ABackwardsFilmBeforeTheFirstDate", {"--film", "a.gif", "--date", "0001-01-10", "--backwards"},
     "Der Film ginge \xFC" "ber die Daten vom 0001-01-01 bis 3000-12-31 hinaus (--date und "
     "--length)."},
    {"EventsWithAValue", {"--events=ja"}, "--events nimmt keinen Wert."},
    {"EventsAndAPicture", {"--events", "--picture", "a.gif"},
     "--events geht nicht zusammen mit --picture oder --film."},
    {"EventsAndAFilm", {"--film", "a.gif", "--events"},
     "--events geht nicht zusammen mit --picture oder --film."},
    {"EventsWithASetting", {"--events", "--synodic"},
     "--synodic gilt nur mit --picture oder --film."},
    {"EventsWithAParameterFile", {"--events", "stunde.txt"},
     "Mit --events wird keine Parameterdatei gelesen: \"stunde.txt\"."},
    {"EventsOfNoLength", {"--events", "--length", "0"},
     "--length: \"0\" geht nicht; die L\xE4nge der Tabelle ist eine Zahl von Tagen gr\xF6\xDF"
     "er als 0."},
    {"EventsOfAHugeLength", {"--events", "--length", "1e30"},
     "Die Tabelle ginge \xFC" "ber den 3000-12-31 hinaus (--date und --length)."},
    {"EventsPastTheLastDate", {"--events", "--date", "3000-06-01", "--length", "214,001"},
     "Die Tabelle ginge \xFC" "ber den 3000-12-31 hinaus (--date und --length)."},
    {"ALengthForTheAnimation", {"--length", "10"},
     "--length gilt nur f\xFCr Filme (--film) und --events."},
    {"ALengthForAPicture", {"--picture", "a.gif", "--length", "10"},
     "--length gilt nur f\xFCr Filme (--film) und --events."},
};

// The prefix Table can be used again, since the fixture's name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine, testing::ValuesIn(kBad), NameFromName());

// The language of the run: --language over the one the reader is given (the environment's),
// and every message in it; a wrong --language told in the language given.
TEST(CommandLineLanguage, LanguageDecidesOverTheOneGivenAndSpeaksIt) {
  using graphics::Language;
  // --language counts wherever it stands: in BadValueInEnglish it comes after the faulty size, and
  // the message is English all the same. The reader therefore has to settle the language before it
  // words a message about any other option. The codes are lower case only; "EN" is refused.
  const struct {
    const char* name;
    // The language the reader falls back on. It also words the complaint when --language itself
    // has a bad or missing value.
    Language given;
    std::vector<std::string> arguments;
    // Expected in the result even when the line is refused, so that whoever shows the message
    // knows its language.
    Language language;
    Task task;
    std::string message;
  } cases[] = {
      {"GermanAsGiven", Language::German, {"--picture", "a.gif"}, Language::German,
       Task::Picture, ""},
      {"EnglishAsGiven", Language::English, {"--picture", "a.gif"}, Language::English,
       Task::Picture, ""},
      {"EnglishOverGerman", Language::German, {"--language", "en"}, Language::English,
       Task::Animation, ""},
      {"GermanOverEnglish", Language::English, {"--language=de", "--film", "f.gif"},
       Language::German, Task::Film, ""},
      {"HelpInTheLanguageNamed", Language::German, {"--help", "--language", "en"},
       Language::English, Task::Help, ""},
      {"AnUnknownLanguage", Language::German, {"--language", "fr"}, Language::German,
       Task::Error, "--language: \"fr\" geht nicht; erlaubt sind de und en."},
      {"AnUnknownLanguageInEnglish", Language::English, {"--language", "EN"}, Language::English,
       Task::Error, "--language: \"EN\" is not possible; allowed are de and en."},
      {"NoLanguageAtTheEnd", Language::German, {"--language"}, Language::German, Task::Error,
       "--language: der Wert de|en fehlt."},
      {"UnknownOptionInEnglish", Language::German, {"--language", "en", "--bogus"},
       Language::English, Task::Error, "Unknown option --bogus."},
      {"BadValueInEnglish", Language::German,
       {"--picture", "a.gif", "--size", "100x100", "--language", "en"}, Language::English,
       Task::Error,
       "--size: \"100x100\" is out of range; allowed are 200x150 to 8192x8192 pixels."},
      {"MissingValueInEnglish", Language::English, {"--film", "a.gif", "--delay"},
       Language::English, Task::Error, "--delay: the value MS is missing."},
      {"TooFarInEnglish", Language::English,
       {"--film", "a.gif", "--day", "-999999999999", "--backwards"},
       Language::English, Task::Error,
       "The film would go beyond day -10\xB9\xB2 (--day and --length)."},
      {"SwallowedInEnglish", Language::English, {"-platform", "--picture", "a.gif"},
       Language::English, Task::Error,
       "-platform: the value is missing (\"--picture\" is an option)."},
  };
  for (const auto& c : cases) {
    // Adds the row's name to each failure reported until the end of this turn of the loop;
    // otherwise the message would not tell which row failed.
    SCOPED_TRACE(c.name);
    // Built here instead of through Read, which always gives German.
    std::vector<std::string> list{"/usr/bin/venusbahn"};
    list.insert(list.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = ReadCommandLine(list, c.given);
    // Non-fatal checks on purpose of the loop: a fatal one would leave the whole test and skip the
    // rows after the first failure.
    EXPECT_EQ(line.language, c.language);
    EXPECT_EQ(line.task, c.task);
    EXPECT_EQ(line.message, c.message);
  }
}

// The command line that "f" gives its film process, read back: the run state it was made
// from, the model time to the last bit.
struct StateCase {
  const char* name;
  long double time;
  // Five switches of one type, filled by position in kStates: two swapped values still compile but
  // describe another state.
  bool synodic, shadow, largeEarth, geocentric, trail;
  // 1 for forwards, -1 for backwards; on the command line only --backwards tells them apart.
  int direction;
  bool info = false, venusView = false;
  // Has to be one of the scales the command line accepts (1, 1.5, 2, 3, 4), as the value passes
  // through --scale on its way back.
  double scale = 1;
  bool realSky = false;  // `time`: days since J2000.0
  graphics::Language language = graphics::Language::German;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class FilmOfTheAnimation : public testing::TestWithParam<StateCase> {};

// A round trip through three functions: FilmArguments writes the state, ReadCommandLine reads it,
// TakeSettings applies it. The checks on the line in the middle tell a fault in writing or reading
// from one in applying. A setting that is added to the film needs a field in StateCase, an
// assignment before FilmArguments and a comparison after TakeSettings.
TEST_P(FilmOfTheAnimation, ReadsBackToTheSameRunState) {
  const StateCase& c = GetParam();
  // Comes before the row's values, which have to be the last word: FilmArguments is passed only
  // the size and takes the rest from this state.
  InitializeOrbits();
  ModelTime = c.time;
  Synodic = c.synodic;
  ShowShadow = c.shadow;
  LargeEarth = c.largeEarth;
  Geocentric = c.geocentric;
  ShowTrail = c.trail;
  ShowInfo = c.info;
  ShowVenusView = c.venusView;
  TimeDirection = c.direction;
  graphics::SizeScale = c.scale;
  UseRealSky(c.realSky);
  graphics::TextLanguage = c.language;
  // Whatever the film process's environment says: the arguments name the language.
  const graphics::Language other = c.language == graphics::Language::German
                                       ? graphics::Language::English
                                       : graphics::Language::German;
  // FilmArguments gives only what follows the program's name, so the path is put in front as for
  // any other command line.
  std::vector<std::string> arguments{"/usr/bin/venusbahn"};
  for (const std::string& argument : FilmArguments(1366, 768)) arguments.push_back(argument);
  const CommandLine line = ReadCommandLine(arguments, other);
  // Language and real sky are put back before the first fatal check. If that check ends the test,
  // the next one still starts in German and with the lesson model's time.
  graphics::TextLanguage = graphics::Language::German;
  UseRealSky(false);
  ASSERT_EQ(line.message, "");
  EXPECT_EQ(line.language, c.language) << "the film process speaks the run's language";
  EXPECT_EQ(line.task, Task::Film);
  // The dash sends the film to standard output instead of a file.
  EXPECT_EQ(line.target, "-");
  EXPECT_EQ(line.width, 1366);
  EXPECT_EQ(line.height, 768);
  EXPECT_EQ(line.realSky, c.realSky);
  // The real sky's time is a date to the minute.
  EXPECT_TRUE(Near(line.day, c.time, c.realSky ? 0.5L / 1440 : 0));
  // No row changes the film's length or step, so the defaults must come out in every state,
  // backwards and with the real sky too: 584.4 / 2 = 292.2, rounded to 292.
  EXPECT_EQ(line.frames, 292);
  EXPECT_TRUE(line.progress) << "the window shows it";
  // A fresh start between reading and applying. Without it the values assigned above would still
  // stand, and the comparisons below could pass even if TakeSettings did nothing.
  InitializeOrbits();
  graphics::SizeScale = 0;  // none of the scales: TakeSettings must set it
  TakeSettings(line);
  EXPECT_EQ(Synodic, c.synodic);
  EXPECT_EQ(ShowShadow, c.shadow);
  EXPECT_EQ(LargeEarth, c.largeEarth);
  EXPECT_EQ(Geocentric, c.geocentric);
  EXPECT_EQ(ShowTrail, c.trail);
  EXPECT_EQ(ShowInfo, c.info);
  EXPECT_EQ(ShowVenusView, c.venusView);
  EXPECT_EQ(TimeDirection, c.direction);
  EXPECT_EQ(graphics::SizeScale, c.scale);
  // Present exactly when the line carried a date. Only its presence is checked here; the time
  // itself was compared on the line above.
  EXPECT_EQ(FirstRealSkyTime.has_value(), c.realSky);
  // Leaves the ordinary scale for the tests that follow, since the rows go up to 4.
  graphics::SizeScale = 1;
}

// Times as the running animation makes them: sums of steps of 0.1, halved and doubled.
long double Steps(long double from, long double step, int n) {
  // Adds step by step instead of once n * step: 0.1 has no finite binary form, so each sum is
  // rounded and the last bits end up different. A day written with too few digits would then not
  // read back to the same value.
  for (int i = 0; i < n; ++i) from = from + step;
  return from;
}

// The times strain the writing of the day in different ways. Nine steps of -102.4 from day 3 give
// -918.6, so the value begins with a dash and must not be taken for an option; 100000 steps of
// 102.4 give about 10240182.6, with many digits before the point. The real sky passes only
// minutes: 18:00:20 comes back as 18:00, 20 seconds off and within the half minute allowed.
const StateCase kStates[] = {
    {"AtTheStart", 182.625L, false, false, false, false, false, 1},
    {"AfterManySmallSteps", Steps(182.625L, 0.1L, 12345), true, true, false, false, false, 1},
    {"SlowAndBackwards", Steps(182.625L, -0.1L / 1024, 777), false, false, true, true, true, -1,
     true, false},
    {"BeforeTheBeginning", Steps(3.0L, -102.4L, 9), true, true, true, true, false, -1},
    {"FarOn", Steps(182.625L, 102.4L, 100000), false, true, true, false, true, 1, false, true},
    {"OnTheProjector", 200, false, true, true, false, false, 1, true, true, 1.5},
    {"FourTimesOnTheLargestScreen", 200, true, false, false, true, true, -1, false, false, 4},
    // 2026-12-17 18:00:20 UT, the real sky's days since J2000.0.
    {"TheRealSky", 9847.25L + 20.0L / 86400, true, false, true, false, false, 1, true, true, 1,
     true},
    {"TheRealSkyBackwardsAtTheTransitOf2004", Steps(1619.7L, -0.1L / 64, 99), false, true,
     false, true, true, -1, true, false, 2, true},
    {"InEnglish", 300, true, true, false, false, false, 1, true, false, 2, false,
     graphics::Language::English},
};

// All rows share the program-wide state of one process, yet a filter may run any of them alone, so
// a row must not count on what another has left behind.
INSTANTIATE_TEST_SUITE_P(States, FilmOfTheAnimation, testing::ValuesIn(kStates),
                         NameFromName());

}  // namespace
}  // namespace animation
