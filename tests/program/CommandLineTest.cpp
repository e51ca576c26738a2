// The command line's pure parts: the times of a film's frames against quadruple precision,
// why a command line could not be read, and the help text. (The whole command line through
// QCommandLineParser: CommandLineGuiTest.cpp.)
#include "program/CommandLine.h"

#include "TestHelpers.h"
#include "system/Language.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <sstream>
#include <string>
#include <vector>

namespace animation {
namespace {

struct TimesCase {
  const char* name;
  std::vector<std::string> options;  // name and value, in turn
  int frames;
  __float128 day, days;
  int direction;
};

void PrintTo(const TimesCase& c, std::ostream* out) { *out << c.name; }

class FrameTimes : public testing::TestWithParam<TimesCase> {};

// Frame k lies k D / N days after (or, backwards, before) the first; the frame after the
// last would be one whole length on.
TEST_P(FrameTimes, LieTheLengthOverTheFramesApart) {
  const TimesCase& c = GetParam();
  std::vector<GivenOption> given = {{"film", {"f.gif"}}};
  for (std::size_t i = 0; i + 1 < c.options.size(); i += 2) {
    given.push_back({c.options[i], {c.options[i + 1]}});
  }
  if (c.direction < 0) given.push_back({"backwards", {}});
  const CommandLine line = Interpret(given, {}, graphics::Language::German);
  ASSERT_EQ(line.message, "");
  ASSERT_EQ(line.frames, c.frames);
  for (const int k : {0, 1, c.frames / 2, c.frames - 1, c.frames}) {
    const __float128 exact = c.day + c.direction * (c.days * k / c.frames);
    const long double time = FrameTime(line, k);
    // The day and the length as read are the 80-bit values nearest to them, and the sum is
    // rounded once more: a few units in the last place of the time.
    EXPECT_TRUE(Near(time, static_cast<long double>(exact),
                     8 * std::numeric_limits<long double>::epsilon() *
                         (1 + static_cast<long double>(fabsq(exact)))))
        << "frame " << k;
  }
}

const TimesCase kTimes[] = {
    {"OneSynodicPeriodFromTheStart", {}, 292, 182.625Q, 2922.0Q / 5, 1},
    {"EightYearsDayByDay", {"step", "1", "length", "2922"}, 2922, 182.625Q, 2922, 1},
    {"BackwardsFromDay100", {"day", "100", "length", "40", "step", "2"}, 20, 100, 40, -1},
    {"ThirdsOfADay", {"day", "-3,5", "length", "10", "step", "3"}, 3, -3.5Q, 10, 1},
    {"AYearInTwentyThousandFrames", {"length", "365,25", "step", "0.0182625"}, 20000, 182.625Q,
     365.25Q, 1},
    // Frames of the largest step up to the last day allowed; the frame after the last would
    // lie beyond it.
    {"UpToTheLastDay", {"day", "999999998976", "length", "1024", "step", "102,4"}, 10,
     999999998976.0Q, 1024, 1},
    {"DownToTheFirstDay", {"day", "-999999999990", "length", "10", "step", "0,0005"}, 20000,
     -999999999990.0Q, 10, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, FrameTimes, testing::ValuesIn(kTimes), NameFromName());

TEST(FrameTimes, TheDefaultFilmHas292FramesTwoDaysAndABitApart) {
  const CommandLine line = Interpret({{"film", {"f.gif"}}}, {}, graphics::Language::German);
  EXPECT_EQ(line.frames, 292);
  EXPECT_TRUE(Near(line.spacing, static_cast<long double>(584.4Q / 292), 1e-17L));
  EXPECT_TRUE(Near(line.spacing, 2.0014L, 0.00005L));
}

struct UnreadableCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class Unreadable : public testing::TestWithParam<UnreadableCase> {};

TEST_P(Unreadable, SaysWhichOptionAndWhy) {
  EXPECT_EQ(WhyUnreadable(GetParam().arguments, graphics::Language::German), GetParam().message);
}

const UnreadableCase kUnreadable[] = {
    {"SwitchWithValue", {"--picture", "a.gif", "--synodic=1"}, "--synodic nimmt keinen Wert."},
    {"SingleDashSwitchWithValue", {"-shadow=", "--film", "a.gif"}, "--shadow nimmt keinen Wert."},
    {"ValueMissingAtTheEnd", {"--film", "a.gif", "--delay"}, "--delay: der Wert MS fehlt."},
    {"SingleDashValueMissing", {"-size"}, "--size: der Wert BxH fehlt."},
    {"AfterDashDashNothingIsAnOption", {"--", "--shadow=1", "--day"},
     "Die Befehlszeile ist nicht zu lesen."},
};

INSTANTIATE_TEST_SUITE_P(Table, Unreadable, testing::ValuesIn(kUnreadable), NameFromName());

// Whatever the header allows is refused with a German message, never a crash: options
// without the values they need, switches with values, names that are no option.
struct AllowedButWrong {
  const char* name;
  std::vector<GivenOption> given;
  std::string message;
};

void PrintTo(const AllowedButWrong& c, std::ostream* out) { *out << c.name; }

class InterpretRefuses : public testing::TestWithParam<AllowedButWrong> {};

TEST_P(InterpretRefuses, WithAGermanMessage) {
  const CommandLine line = Interpret(GetParam().given, {}, graphics::Language::German);
  EXPECT_EQ(line.task, Task::Error);
  EXPECT_EQ(line.message, GetParam().message);
}

const AllowedButWrong kAllowedButWrong[] = {
    {"PictureWithoutFile", {{"picture", {}}}, "--picture: der Dateiname fehlt."},
    {"FilmWithoutFile", {{"film", {}}}, "--film: der Dateiname fehlt."},
    {"SwitchWithValue", {{"picture", {"a.gif"}}, {"synodic", {"ja"}}},
     "--synodic nimmt keinen Wert."},
    {"DayWithoutValue", {{"picture", {"a.gif"}}, {"day", {}}},
     "--day: der Wert T fehlt."},
    {"EmptyName", {{"", {}}}, "Unbekannte Option --."},
    {"UnknownNameInUtf8", {{"gr\xC3\xB6\xC3\x9F" "e", {"2"}}},
     "Unbekannte Option --gr\xF6\xDF" "e."},
    {"StepOutsideTheKeysRange", {{"picture", {"a.gif"}}, {"step", {"0,00009"}}},
     "--step: \"0,00009\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."},
};

INSTANTIATE_TEST_SUITE_P(Table, InterpretRefuses, testing::ValuesIn(kAllowedButWrong),
                         NameFromName());

// The lines that --progress writes, and every other line that a film process may write to
// stderr (its warnings, its message), which is no progress; in each language, whose film
// process writes its own.
TEST(Progress, LinesAreReadBackAndNothingElseIs) {
  const struct {
    graphics::Language language;
    const char* word;  // what stands before the percentage
  } languages[] = {{graphics::Language::German, "Fortschritt: "},
                   {graphics::Language::English, "Progress: "}};
  for (const auto& l : languages) {
    for (const int percent : {0, 1, 37, 99, 100}) {
      EXPECT_EQ(ReadProgressLine(ProgressLine(percent, l.language), l.language), percent);
    }
    const std::string w = l.word;
    EXPECT_EQ(ProgressLine(37, l.language), w + "37 %");
    for (const std::string& line :
         {std::string(), w, w + " %", w + "101 %", w + "-1 %", w + "+5 %", w + "37%",
          w + "37 % ", w + "3x %", "venusbahn: " + w + "5 %", w + "99999999999 %"}) {
      EXPECT_EQ(ReadProgressLine(line, l.language), -1) << "\"" << line << "\"";
    }
  }
  EXPECT_EQ(ReadProgressLine("Progress: 5 %", graphics::Language::German), -1)
      << "a line of the other language";
  EXPECT_EQ(ReadProgressLine("Fortschritt: 5 %", graphics::Language::English), -1);
}

// The help fits a terminal of 80 columns and names every option with its value, in each
// language; the German one is the template's msgids, the English one its translations.
TEST(Help, NamesEveryOptionInLinesOfAtMost79Characters) {
  for (const graphics::Language language :
       {graphics::Language::German, graphics::Language::English}) {
    SCOPED_TRACE(graphics::LanguageCode(language));
    const std::string help = HelpText("venusbahn", language);
    std::istringstream lines(help);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_LE(line.size(), 79u) << line;  // code page 1252: a byte per character
    }
    EXPECT_GT(count, 30);
    for (const OptionInfo& option : kOptions) {
      std::string head = "  " + std::string(option.name == "help" ? "-h, " : "") + "--" +
                         std::string(option.name);
      if (!option.valueName.empty()) head += " " + graphics::Translate(language, option.valueName);
      EXPECT_NE(help.find("\n" + head + " "), std::string::npos) << head;
    }
  }
  const std::string english = HelpText("venusbahn", graphics::Language::English);
  EXPECT_EQ(english.substr(0, english.find('\n')),
            "Usage: venusbahn [--from-menu] [PARAMETER-FILE]");
  EXPECT_NE(english.find("\n  --picture FILE.gif    write a picture, without a window\n"),
            std::string::npos);
  EXPECT_NE(english.find("\nExamples:\n  venusbahn --picture sheet.gif"), std::string::npos);
}

}  // namespace
}  // namespace animation
