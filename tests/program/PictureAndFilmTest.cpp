// Pictures and films written by the program itself without a display: every frame of a film
// read back through giflib equals the picture that --picture writes for its day, the loop
// and the delays read back, standard output holds the same film, and bad input or a target
// that cannot be written leaves no file. Runs the built program (VENUSBAHN_PROGRAM).
#include "FilmReader.h"
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filmtest::Bytes;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
  int code = -1;
  Bytes out;
  std::string errors;
};

// The program in `folder` with the arguments, as on a machine without a display, speaking
// German whatever the tester's environment says.
Outcome Program(const std::vector<std::string>& arguments, const fs::path& folder) {
  const ScratchFolder streams;
  std::string command = "cd " + Quote(folder.string()) +
                        " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE "
                        "-u LC_ALL -u LC_MESSAGES -u LANG " +
                        Quote(VENUSBAHN_PROGRAM);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " >" + Quote((streams.Path() / "out").string()) + " 2>" +
             Quote((streams.Path() / "err").string());
  const int status = std::system(command.c_str());
  Outcome run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(streams.Path() / "out");
  const Bytes errors = ReadBytes(streams.Path() / "err");
  run.errors.assign(errors.begin(), errors.end());
  return run;
}


std::vector<std::uint32_t> Still(const std::vector<std::string>& settings, const std::string& day,
                                 const fs::path& folder) {
  fs::remove(folder / "still.gif");
  std::vector<std::string> arguments = {"--picture", "still.gif", "--day", day};
  arguments.insert(arguments.end(), settings.begin(), settings.end());
  const Outcome run = Program(arguments, folder);
  EXPECT_EQ(run.code, 0) << run.errors;
  std::string error;
  const std::vector<std::uint32_t> pixels =
      filmtest::ReadStill(ReadBytes(folder / "still.gif"), error);
  EXPECT_EQ(error, "");
  return pixels;
}

struct FilmCase {
  const char* name;
  std::vector<std::string> settings;  // for the pictures too
  std::vector<std::string> filmOnly;  // what pictures do not take
  int frames;
  int firstDay, daysApart;              // frame k lies at firstDay + k daysApart
};

void PrintTo(const FilmCase& c, std::ostream* out) { *out << c.name; }

class FilmAgainstPictures : public testing::TestWithParam<FilmCase> {};

TEST_P(FilmAgainstPictures, EveryFrameIsThePictureOfItsDay) {
  const FilmCase& c = GetParam();
  const ScratchFolder folder;
  std::vector<std::string> arguments = {"--film", "film.gif", "--day",
                                        std::to_string(c.firstDay)};
  arguments.insert(arguments.end(), c.settings.begin(), c.settings.end());
  arguments.insert(arguments.end(), c.filmOnly.begin(), c.filmOnly.end());
  const Outcome run = Program(arguments, folder.Path());
  ASSERT_EQ(run.code, 0) << run.errors;
  const filmtest::Film film = filmtest::ReadFilm(ReadBytes(folder.Path() / "film.gif"));
  ASSERT_EQ(film.error, "");
  EXPECT_EQ(film.loops, 0);
  ASSERT_EQ(static_cast<int>(film.frames.size()), c.frames);
  for (int k = 0; k < c.frames; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    EXPECT_EQ(film.frames[k].delay, 4) << "40 ms";
    const std::string day = std::to_string(c.firstDay + k * c.daysApart);
    EXPECT_TRUE(film.frames[k].screen == Still(c.settings, day, folder.Path()))
        << "differs from the picture of day " << day;
  }
}

const FilmCase kFilms[] = {
    {"SiderealLargeEarth", {"--large-earth", "--size", "400x300"},
     {"--length", "40", "--step", "2"}, 20, 100, 2},
    {"SynodicShadowBackwards", {"--synodic", "--shadow", "--size", "320x240"},
     {"--length", "30", "--step", "3", "--backwards"}, 10, 50, -3},
    {"FromTheEarthWithShadowAndLargeEarth",
     {"--geocentric", "--shadow", "--large-earth", "--size", "300x200"},
     {"--length", "36", "--step", "4"}, 9, 0, 4},
    // The information lines show the step and the direction: the pictures take them too.
    {"InformationAndVenusFromTheEarthBackwards",
     {"--info", "--venus-view", "--synodic", "--backwards", "--step", "2", "--size", "640x400"},
     {"--length", "20"}, 10, 200, -2},
};

INSTANTIATE_TEST_SUITE_P(Table, FilmAgainstPictures, testing::ValuesIn(kFilms), NameFromName());

// One synodic period later Venus, the Sun and the Earth stand as they stood in the synodic
// frame, and the film goes on from its first frame without a jump; in the sidereal frame
// the Earth has gone on by 0.6 of her orbit.
TEST(FilmOfTheProgram, OneSynodicPeriodLoopsInTheSynodicFrameOnly) {
  const ScratchFolder folder;
  for (const bool synodic : {true, false}) {
    SCOPED_TRACE(synodic ? "synodic" : "sidereal");
    std::vector<std::string> settings = {"--size", "300x200", "--shadow"};
    if (synodic) settings.push_back("--synodic");
    std::vector<std::string> arguments = {"--film", "film.gif", "--delay", "100"};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    fs::remove(folder.Path() / "film.gif");
    const Outcome run = Program(arguments, folder.Path());
    ASSERT_EQ(run.code, 0) << run.errors;
    const filmtest::Film film = filmtest::ReadFilm(ReadBytes(folder.Path() / "film.gif"));
    ASSERT_EQ(film.error, "");
    ASSERT_EQ(film.frames.size(), 292u);
    for (const filmtest::Frame& frame : film.frames) ASSERT_EQ(frame.delay, 10);
    EXPECT_TRUE(film.frames[0].screen == Still(settings, "182.625", folder.Path()));
    // 182.625 + 2922 / 5 days
    const bool loops = film.frames[0].screen == Still(settings, "767.025", folder.Path());
    EXPECT_EQ(loops, synodic);
  }
}

// Eight years on every body stands where it stood, so the picture is the same in every view
// and with either Earth: also from the days 0 and 182.625, where a coordinate of the Earth
// lies half-way between two pixels and both times must round it the same way.
TEST(PictureOfTheProgram, EightYearsLaterIsTheSamePicture) {
  const ScratchFolder folder;
  const struct {
    const char* day;
    const char* later;  // 2922 days on
  } days[] = {{"0", "2922"}, {"182.625", "3104.625"}};
  const std::vector<std::string> settings[] = {
      {"--size", "800x600"},
      {"--size", "800x600", "--large-earth", "--shadow"},
      {"--size", "3840x2160", "--large-earth"},
      {"--size", "3840x2160"},
      {"--size", "1366x768", "--synodic", "--geocentric", "--large-earth"},
  };
  for (const auto& d : days) {
    for (const std::vector<std::string>& s : settings) {
      SCOPED_TRACE(testing::Message() << "day " << d.day << ", " << s[1] << " " << s.back());
      EXPECT_TRUE(Still(s, d.day, folder.Path()) == Still(s, d.later, folder.Path()));
    }
  }
}

// The real sky's film: every frame is the picture of its date, two days apart, with the
// rows and the view of Venus, which name the dates and the days before the transit of 2012.
TEST(FilmOfTheProgram, TheRealSkysFramesAreThePicturesOfTheirDates) {
  const ScratchFolder folder;
  // The rows show the step: the pictures take it too.
  const std::vector<std::string> settings = {"--info", "--venus-view", "--shadow", "--step",
                                             "2",      "--size",       "640x400"};
  std::vector<std::string> arguments = {"--film", "film.gif", "--date", "2012-05-20T06:30",
                                        "--length", "20"};
  arguments.insert(arguments.end(), settings.begin(), settings.end());
  const Outcome run = Program(arguments, folder.Path());
  ASSERT_EQ(run.code, 0) << run.errors;
  const filmtest::Film film = filmtest::ReadFilm(ReadBytes(folder.Path() / "film.gif"));
  ASSERT_EQ(film.error, "");
  ASSERT_EQ(film.frames.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    const int day = 20 + 2 * k;  // 20 May to 7 June
    const std::string date = day <= 31 ? "2012-05-" + std::to_string(day) + "T06:30"
                                       : "2012-06-0" + std::to_string(day - 31) + "T06:30";
    fs::remove(folder.Path() / "still.gif");
    std::vector<std::string> picture = {"--picture", "still.gif", "--date", date};
    picture.insert(picture.end(), settings.begin(), settings.end());
    ASSERT_EQ(Program(picture, folder.Path()).code, 0) << date;
    std::string error;
    EXPECT_TRUE(film.frames[k].screen ==
                filmtest::ReadStill(ReadBytes(folder.Path() / "still.gif"), error))
        << "frame " << k << " differs from the picture of " << date;
    EXPECT_EQ(error, "");
  }
}

// The table of events on standard output, in UTF-8; nothing on stderr.
TEST(EventsOfTheProgram, ATableOnStandardOutput) {
  const ScratchFolder folder;
  const Outcome run = Program({"--events", "--date", "2012-01-01", "--length", "366"},
                              folder.Path());
  ASSERT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::string table(run.out.begin(), run.out.end());
  EXPECT_NE(table.find(" UT  gr\xC3\xB6\xC3\x9F" "te \xC3\xB6stliche Elongation   "),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("2012-06-06 01:"), std::string::npos) << table;
  EXPECT_NE(table.find(" UT  untere Konjunktion           Venustransit\n"), std::string::npos)
      << table;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST(FilmOfTheProgram, StandardOutputHoldsTheSameFilm) {
  const ScratchFolder folder;
  const std::vector<std::string> settings = {"--synodic", "--size", "240x180", "--length", "20"};
  std::vector<std::string> arguments = {"--film", "film.gif"};
  arguments.insert(arguments.end(), settings.begin(), settings.end());
  ASSERT_EQ(Program(arguments, folder.Path()).code, 0);
  arguments[1] = "-";
  const Outcome run = Program(arguments, folder.Path());
  ASSERT_EQ(run.code, 0) << run.errors;
  EXPECT_TRUE(run.out == ReadBytes(folder.Path() / "film.gif"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"film.gif"});
}

struct BadCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;  // what stderr says, UTF-8
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, ExitsWithCode2AndLeavesNoFile) {
  const BadCase& c = GetParam();
  const ScratchFolder folder;
  fs::create_directory(folder.Path() / "Stunde");
  { std::ofstream(folder.Path() / "alt.gif") << "ein Bild der letzten Stunde"; }
  const Outcome run = Program(c.arguments, folder.Path());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.errors.find("venusbahn: " + c.message), std::string::npos) << run.errors;
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Stunde", "alt.gif"}));
  EXPECT_TRUE(fs::is_empty(folder.Path() / "Stunde"));
  const Bytes old = ReadBytes(folder.Path() / "alt.gif");
  EXPECT_EQ(std::string(old.begin(), old.end()), "ein Bild der letzten Stunde");
  EXPECT_TRUE(run.out.empty());
}

const BadCase kBad[] = {
    {"UnknownOption", {"--film", "neu.gif", "--schatten"}, "Unbekannte Option --schatten."},
    {"SizeTooSmall", {"--picture", "neu.gif", "--size", "100x100"},
     "--size: \"100x100\" geht nicht"},
    {"StepZero", {"--film", "neu.gif", "--step", "0"}, "--step: \"0\" geht nicht"},
    {"TooManyFrames", {"--film", "neu.gif", "--length", "50000", "--step", "1"},
     "Der Film hätte mehr als 20000 Bilder"},
    {"ATargetThatExists", {"--picture", "alt.gif"},
     "\"alt.gif\" gibt es schon; eine vorhandene Datei wird nie ersetzt."},
    {"AFilmOverAFileThatExists", {"--film", "alt.gif", "--length", "10"},
     "\"alt.gif\" gibt es schon"},
    {"AFolderThatIsMissing", {"--picture", "Ferien/neu.gif"},
     "Das Bild \"Ferien/neu.gif\" konnte nicht im Ordner"},
    {"AFolderAsTarget", {"--film", "Stunde", "--length", "10"},
     "\"Stunde\" ist ein Ordner; geschrieben wird nur eine neue Datei."},
    {"AFolderWithASlashAsTarget", {"--picture", "Stunde/"},
     "\"Stunde/\" ist ein Ordner; geschrieben wird nur eine neue Datei."},
    {"ADayWithoutTheModelsPrecision", {"--picture", "neu.gif", "--day", "4.5e18"},
     "--day: \"4.5e18\" geht nicht"},
    // Dates of the real sky, also for the animation and the table of events.
    {"AFilmOnTomorrow", {"--film", "neu.gif", "--date", "morgen"},
     "--date: \"morgen\" ist kein Datum"},
    {"APictureOfAYearTooFar", {"--picture", "neu.gif", "--date", "10000-01-01"},
     "--date: \"10000-01-01\" geht nicht"},
    {"TheAnimationInAThirteenthMonth", {"--date", "2026-13-01"},
     "--date: \"2026-13-01\" geht nicht; die Monate gehen von 01 bis 12."},
    {"EventsOnTheThirtiethOfFebruary", {"--events", "--date", "2026-02-30"},
     "--date: \"2026-02-30\" geht nicht; der Februar 2026 hat die Tage 01 bis 28."},
    {"EventsOfNoLength", {"--events", "--length", "-5"}, "--length: \"-5\" geht nicht"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(kBad), NameFromName());

// A folder that no one may write to, not even root: sysfs.
TEST(UnwritableTarget, LeavesNoFile) {
  const ScratchFolder folder;
  const Outcome run = Program({"--picture", "/sys/venusbahn-test.gif"}, folder.Path());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.errors.find("venusbahn: Das Bild \"/sys/venusbahn-test.gif\" konnte nicht im "
                            "Ordner \"/sys\" gespeichert werden: "),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists("/sys/venusbahn-test.gif"));
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
