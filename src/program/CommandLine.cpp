/*
 * Turns the words of a command line into a CommandLine that says what to do, and writes the texts
 * that go with it: help, version, the arguments of a film process and its progress lines.
 * ReadCommandLine splits the words into options and positional arguments, puts the options in the
 * order of kOptions and hands them to Interpret, which checks them and works out time, size and
 * frames. The first fault noted becomes the message of a line with Task::Error. The program's
 * flags stay untouched until TakeSettings copies the result into them; FilmArguments goes the
 * other way, from the flags back to words.
 */
#include "program/CommandLine.h"

#include "model/Calendar.h"
#include "model/Configurations.h"
#include "picture/DrawState.h"
#include "system/CodePage1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace animation {
namespace {

using graphics::FillIn;
using graphics::ToTranslate;
using graphics::Translate;

#ifdef __EMSCRIPTEN__
// The browser's C++ library has no from_chars and to_chars for floating point. strtold reads
// what from_chars reads and more: hexadecimal and leading blanks, which are refused here.
std::from_chars_result FromChars(const char* first, const char* last, long double& value) {
  // strtold needs a terminated string, which the range from first to last need not be.
  const std::string text(first, last);
  if (text.empty() || text.find_first_of("xX \t\n\v\f\r") != std::string::npos) {
    return {first, std::errc::invalid_argument};
  }
  char* stop = nullptr;
  value = std::strtold(text.c_str(), &stop);
  // Carries the stopping place over from the copy to the caller's text. When nothing could be read
  // this is `first` without an error, so the caller has to compare it with the end, as Number
  // does.
  return {first + (stop - text.c_str()), std::errc()};
}

// The shortest form is not at hand: 36 digits read back to the same binary128 value.
std::string ToChars(long double value) {
  // A sign, 36 digits, a point and an exponent of up to four digits with its sign take fewer than
  // 50 characters.
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.36Lg", value);
  return std::string(text, static_cast<std::size_t>(length));
}
#else
std::from_chars_result FromChars(const char* first, const char* last, long double& value) {
  return std::from_chars(first, last, value);
}

std::string ToChars(long double value) {
  // Without a precision to_chars writes the shortest text that reads back to the same value. It
  // adds no terminating zero, so the length comes from the returned pointer.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}
#endif

// Gives the entry of the option table with exactly this name, without dashes, or null. The short
// form "h" is not resolved here: ReadCommandLine replaces it before asking.
const OptionInfo* Find(std::string_view name) {
  for (const OptionInfo& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The option's index in kOptions, which is also its index in CommandLine::on. The name must be in
// the table: with an unknown one Find gives null and the subtraction has no meaning.
std::size_t PlaceOf(std::string_view name) {
  return static_cast<std::size_t>(Find(name) - std::begin(kOptions));
}

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

// The language of the run: the last value of --language where it names one of ours, else
// `preferred`. A wrong value is told in `preferred`.
graphics::Language LanguageOf(const std::vector<GivenOption>& given,
                              graphics::Language preferred) {
  // Values that name no language are passed over here, so that there is a language in which
  // Interpret can complain about them.
  for (const GivenOption& option : given) {
    if (option.name != "language" || option.values.empty()) continue;
    if (const auto named = graphics::ParseLanguage(option.values.back())) return *named;
  }
  return preferred;
}

// A decimal number, with a point or a comma, all of the text: 182.625, 182,625, -3, +5, 1e3.
std::optional<long double> Number(std::string text) {
  // Commas become points only where the text has no point: "182,625" is read as 182.625, while
  // "1,000.5" keeps its comma, stops there and is refused. "1,2,3" becomes "1.2.3" and is refused
  // at the second point.
  if (text.find('.') == std::string::npos) std::replace(text.begin(), text.end(), ',', '.');
  // from_chars takes a minus but no plus; "+-3" stays unreadable.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
  long double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = FromChars(text.data(), end, value);
  // Reading must have used up the whole text, so "12abc" is no number. "inf" and "nan" can be read
  // as floating point and are turned away by isfinite.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Digits only, at most nine of them.
std::optional<int> Count(std::string_view text) {
  // Nine digits are at most 999999999, which fits an int of 32 bits, so no text that passes can
  // overflow. An empty text is no number.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts a leading minus for an int, so a sign is refused separately.
  if (error != std::errc() || stop != end || text.front() == '-' || text.front() == '+') {
    return std::nullopt;
  }
  return value;
}

// The days from t to the same date and time a year later (a 29 February to the 1 March).
long double DaysToTheSameDateAYearOn(long double t) {
  // From 29 February 2024 the year becomes 2025, whose February has 28 days; the date counts as 1
  // March and the result is 366 days.
  CivilTime date = DateAt(t);
  date.year += 1;
  return DaysSinceJ2000(date) - t;  // DaysSinceJ2000 counts a day 29 of a February of 28 on
}

// Collects the first failure, in the language of the run; later checks leave it as it is.
struct Checks {
  graphics::Language language;
  // Empty as long as no check has failed. The later stages of Interpret test this before they
  // calculate with values that may have been refused.
  std::string message;
  // The German text (ToTranslate) translated, its placeholders filled in with `values`.
  void Fail(std::string_view german, std::initializer_list<std::string_view> values = {}) {
    if (message.empty()) message = FillIn(Translate(language, german), values);
  }
};

}  // namespace

// Checks the options against the table, then against each other, then reads their values, and at
// last tests what follows from several values together. Checking goes on after a fault, but only
// the first is kept, so the order of the checks decides which message the user sees. Faults are
// not thrown: they come back as Task::Error with a message in code page 1252.
CommandLine Interpret(const std::vector<GivenOption>& given,
                      const std::vector<std::string>& positional, graphics::Language preferred) {
  CommandLine line;
  // Settled before any check, because every message below is written in this language.
  line.language = LanguageOf(given, preferred);
  const graphics::Language language = line.language;
  // What the user typed, as a message shows it.
  const auto typed = [](std::string_view text) { return graphics::Utf8ToCp1252(text); };
  Checks checks{language, {}};
  // The last value given for the option, or null when it is absent or has none. The pointer leads
  // into `given`.
  const auto value = [&](std::string_view name) -> const std::string* {
    for (const GivenOption& option : given) {
      if (option.name == name && !option.values.empty()) return &option.values.back();
    }
    return nullptr;
  };
  // True also for an option without a value, unlike value(): --film without a file name still
  // makes the task a film, which then reports the missing name.
  const auto isSet = [&](std::string_view name) {
    return std::any_of(given.begin(), given.end(),
                       [&](const GivenOption& option) { return option.name == name; });
  };
  // Help, and after it the version, win over every fault in the other options, so they are
  // answered before the checks begin.
  if (isSet("help")) {
    line.task = Task::Help;
    return line;
  }
  if (isSet("version")) {
    line.task = Task::Version;
    return line;
  }

  // Faults in the form of single options: an unknown name, a value too many or one missing. They
  // come before the values are read, so they are named before any fault in a value.
  for (const GivenOption& option : given) {
    const OptionInfo* info = Find(option.name);
    if (info == nullptr) {
      // As it was written: "-x" and "--x" are read alike. The name is UTF-8 as typed.
      const std::string name = graphics::Utf8ToCp1252(option.name);
      checks.Fail(ToTranslate("Unbekannte Option %s."), {(name.size() == 1 ? "-" : "--") + name});
    } else if (info->valueName.empty() && !option.values.empty()) {
      checks.Fail(ToTranslate("%s nimmt keinen Wert."), {Dashed(option.name)});
    } else if (!info->valueName.empty() && option.values.empty() && info->name != "picture" &&
               info->name != "film") {  // those two say that the file name is missing
      checks.Fail(ToTranslate("%s: der Wert %s fehlt."),
                  {Dashed(option.name), Translate(language, info->valueName)});
    } else if (!info->valueName.empty() && option.values.size() > 1) {
      checks.Fail(ToTranslate("%s ist mehr als einmal angegeben."), {Dashed(option.name)});
    }
  }
  const bool picture = isSet("picture");
  const bool film = isSet("film");
  const bool events = isSet("events");
  // Film goes before picture and picture before events. Where two of them are given, the checks
  // below turn the line into an error, but a task is needed until then for the checks that depend
  // on it.
  line.task = film      ? Task::Film
              : picture ? Task::Picture
              : events  ? Task::Events
                        : Task::Animation;
  if (picture && film) checks.Fail(ToTranslate("--picture und --film gehen nicht zusammen."));
  if (events && (picture || film)) {
    checks.Fail(ToTranslate("--events geht nicht zusammen mit --picture oder --film."));
  }
  // An option that the chosen task would ignore is a fault instead of being dropped silently.
  // Unknown names have been reported above and are skipped, since they have no scope and no place
  // in the table.
  for (const GivenOption& option : given) {
    const OptionInfo* info = Find(option.name);
    if (info == nullptr) continue;
    if (info->scope == Scope::Both && !picture && !film) {
      checks.Fail(ToTranslate("%s gilt nur mit --picture oder --film."), {Dashed(option.name)});
    } else if (info->scope == Scope::Film && !film) {
      checks.Fail(ToTranslate("%s gilt nur f\xFCr Filme (--film)."), {Dashed(option.name)});
    } else if (info->scope == Scope::FilmAndEvents && !film && !events) {
      checks.Fail(ToTranslate("%s gilt nur f\xFCr Filme (--film) und --events."),
                  {Dashed(option.name)});
    }
    // Notes the switches that stand for a flag of the program, for TakeSettings to copy.
    // "backwards" has no flag of its own, as it becomes the sign of TimeDirection, but it uses its
    // place in the same array.
    if (info->flag != nullptr || info->name == "backwards") line.on[PlaceOf(info->name)] = true;
  }
  line.backwards = line.on[PlaceOf("backwards")];
  line.fromMenu = isSet("from-menu");
  line.progress = isSet("progress");
  // A picture makes no steps; the value is still shown in its information lines, so it gets the
  // step that the animation starts with.
  if (line.task == Task::Picture) line.step = StartStep;
  // LanguageOf passed over the unknown value and chose another language, in which this is now
  // said.
  if (const std::string* code = value("language"); code && !graphics::ParseLanguage(*code)) {
    checks.Fail(ToTranslate("--language: \"%s\" geht nicht; erlaubt sind de und en."),
                {typed(*code)});
  }

  if (line.task == Task::Animation) {
    if (!positional.empty()) line.parameterFile = graphics::Utf8ToCp1252(positional.front());
  } else if (line.task == Task::Events) {
    if (!positional.empty()) {
      checks.Fail(ToTranslate("Mit --events wird keine Parameterdatei gelesen: \"%s\"."),
                  {typed(positional.front())});
    }
  } else {
    if (!positional.empty()) {
      checks.Fail(
          ToTranslate("Mit --picture oder --film wird keine Parameterdatei gelesen: \"%s\"."),
          {typed(positional.front())});
    }
    const std::string* named = value(picture ? "picture" : "film");
    // Both a missing value and an empty one, as in "--film=", end up as an empty name and get the
    // same message.
    const std::string target = named != nullptr ? *named : std::string();
    const std::string option = picture ? "--picture" : "--film";
    if (target.empty()) {
      checks.Fail(ToTranslate("%s: der Dateiname fehlt."), {option});
    } else if (target.size() > 1 && target.front() == '-') {
      // ReadCommandLine takes the next word as the value whatever it is, so "--picture --size
      // 800x600" arrives here with the target "--size". A single "-" is one character long and
      // passes: it stands for the standard output.
      checks.Fail(ToTranslate("%s: der Dateiname fehlt (\"%s\" ist eine Option)."),
                  {option, typed(target)});
    } else if (graphics::Cp1252ToUtf8(graphics::Utf8ToCp1252(target)) != target) {
      // The name is kept in code page 1252. Only if the way there and back gives the same bytes
      // does it hold nothing that would be lost or changed.
      checks.Fail(ToTranslate("%s: der Dateiname \"%s\" enth\xE4lt Zeichen, die das Programm nicht "
                              "schreiben kann."),
                  {option, typed(target)});
    }
    line.target = graphics::Utf8ToCp1252(target);
  }

  if (const std::string* text = value("day")) {
    const auto day = Number(*text);
    if (!day) {
      checks.Fail(ToTranslate("--day: \"%s\" ist keine Zahl von Tagen."), {typed(*text)});
    } else if (std::fabs(*day) > kMaxDay) {
      checks.Fail(
          ToTranslate("--day: \"%s\" geht nicht; erlaubt sind -10\xB9\xB2 bis 10\xB9\xB2 Tage."),
          {typed(*text)});
    }
    // After an unreadable number the default stays, so the later code has a value to work with;
    // the fault has been noted and decides the outcome.
    line.day = day.value_or(line.day);
  }
  if (const std::string* text = value("date")) {
    const DateReading reading = ReadDate(*text, checks.language);
    if (!reading.days) {
      // Does by hand what Fail does, because ReadDate was given the language and its text needs no
      // translation.
      if (checks.message.empty()) checks.message = "--date: " + reading.error;
    } else {
      line.realSky = true;
      line.day = *reading.days;
    }
  }
  if (isSet("day") && isSet("date")) {
    checks.Fail(ToTranslate("--day und --date gehen nicht zusammen: --day ist die Zeit des "
                            "Lehrmodells, --date die des wirklichen Himmels."));
  }
  // The table of events is the real sky's: from now unless a date is given.
  if (line.task == Task::Events && !line.realSky) {
    // Comes after --date has been read, so a given date is not overwritten by the present time.
    line.realSky = true;
    line.day = ClockTime();
  }
  if (const std::string* text = value("size")) {
    // Split at the first x: "1280x720" gives "1280" and "720". Without an x there is no height,
    // and in "1280x720x2" the height would be "720x2", which Count refuses.
    const std::size_t x = text->find_first_of("xX");
    const auto width = Count(std::string_view(*text).substr(0, x));
    const auto height =
        x == std::string::npos ? std::nullopt : Count(std::string_view(*text).substr(x + 1));
    if (!width || !height) {
      checks.Fail(ToTranslate("--size: \"%s\" ist keine Gr\xF6\xDF" "e wie 1280x720."),
                  {typed(*text)});
    } else if (*width < kMinWidth || *height < kMinHeight || *width > kMaxSide ||
               *height > kMaxSide) {
      checks.Fail(
          ToTranslate("--size: \"%s\" geht nicht; erlaubt sind 200x150 bis 8192x8192 Pixel."),
          {typed(*text)});
    } else {
      // Width and height are taken together or not at all, so a refused size leaves both defaults
      // in place.
      line.width = *width;
      line.height = *height;
    }
  }
  if (const std::string* text = value("scale")) {
    const auto scale = Number(*text);
    // Exact comparison works here, because 1.5 and the whole numbers have exact binary values:
    // "1,5" and "1.50" both read as precisely 1.5.
    if (!scale || (*scale != 1 && *scale != 1.5L && *scale != 2 && *scale != 3 && *scale != 4)) {
      checks.Fail(ToTranslate("--scale: \"%s\" geht nicht; erlaubt sind 1; 1,5; 2; 3 und 4."),
                  {typed(*text)});
    } else {
      line.scale = static_cast<double>(*scale);
    }
  }
  if (const std::string* text = value("step")) {
    const auto step = Number(*text);
    if (!step || *step <= 0) {
      checks.Fail(ToTranslate("--step: \"%s\" geht nicht; die Tage je Schritt sind eine Zahl "
                              "gr\xF6\xDF" "er als 0."),
                  {typed(*text)});
    } else if (*step < MinTimeStep || *step > MaxTimeStep) {
      // The range of the keys' halving and doubling, as the browser page has it.
      checks.Fail(
          ToTranslate("--step: \"%s\" geht nicht; erlaubt sind 0,0001 bis 102,4 Tage je Schritt."),
          {typed(*text)});
    }
    line.step = step.value_or(line.step);
  }
  // The table's default length depends on its start, so it is set once the date is known, and
  // before --length, which may replace it.
  if (line.task == Task::Events) line.days = DaysToTheSameDateAYearOn(line.day);
  if (const std::string* text = value("length")) {
    const auto days = Number(*text);
    if (!days || *days <= 0) {
      checks.Fail(line.task == Task::Events
                      ? ToTranslate("--length: \"%s\" geht nicht; die L\xE4nge der Tabelle ist "
                                    "eine Zahl von Tagen gr\xF6\xDF" "er als 0.")
                      : ToTranslate("--length: \"%s\" geht nicht; die L\xE4nge des Films ist "
                                    "eine Zahl von Tagen gr\xF6\xDF" "er als 0."),
                  {typed(*text)});
    }
    line.days = days.value_or(line.days);
  }
  if (const std::string* text = value("delay")) {
    const auto delay = Count(*text);
    // Only whole multiples of kDelayUnit are allowed, since Offscreen::Film divides the delay by
    // it as integers and would drop a remainder.
    if (!delay || *delay < kMinDelay || *delay > kMaxDelay || *delay % kDelayUnit != 0) {
      checks.Fail(
          ToTranslate("--delay: \"%s\" geht nicht; erlaubt sind 20 bis 655350 Millisekunden in "
                      "Schritten von 10."),
          {typed(*text)});
    }
    line.delay = delay.value_or(line.delay);
  }
  // Entered only without a fault so far: a step of 0 has been refused above and must not reach the
  // division.
  if (line.task == Task::Film && checks.message.empty()) {
    const long double ratio = line.days / line.step;
    // The limits are those of rounding: anything below kMaxFrames + 0.5 rounds to at most
    // kMaxFrames, and 0.5 itself rounds up to one frame. Testing before the conversion also keeps
    // a huge quotient away from the int.
    if (ratio >= kMaxFrames + 0.5L) {
      checks.Fail(ToTranslate("Der Film h\xE4tte mehr als 20000 Bilder (--length / --step)."));
    } else if (ratio < 0.5L) {
      checks.Fail(
          ToTranslate("Der Film h\xE4tte kein Bild: --length ist kleiner als die H\xE4lfte von "
                      "--step."));
    } else {
      line.frames = static_cast<int>(std::llround(ratio));
      // The length is kept and the step gives way: 10 days in steps of 3 give a ratio of 3.33, so
      // 3 frames that lie 3.33 days apart. A fourth would stand at day 10, where the film begins
      // again.
      line.spacing = line.days / line.frames;
    }
  }
  // The real sky's film and table lie within the dates that its elements cover: from the
  // first date's midnight to the minute after the last date's 23:59.
  const long double firstDay = DaysSinceJ2000(FirstDate);
  // One minute, as a fraction of a day, is added so that the whole last minute still belongs to
  // the range. The result is the first moment outside it.
  const long double lastDay = DaysSinceJ2000(LastDate) + 1.0L / (24 * 60);
  const std::string firstText = DateValue(firstDay).substr(0, 10);  // "0001-01-01"
  const std::string lastText = DateValue(DaysSinceJ2000(LastDate)).substr(0, 10);
  // A table runs forwards only, so its end is all there is to test. It may end exactly at lastDay.
  if (line.task == Task::Events && checks.message.empty() && line.day + line.days > lastDay) {
    checks.Fail(ToTranslate("Die Tabelle ginge \xFC" "ber den %s hinaus (--date und --length)."),
                {lastText});
  }
  if (line.task == Task::Film && line.realSky && checks.message.empty()) {
    // Frame times run steadily in one direction from line.day, so the last frame is the farthest
    // from the start. With --backwards it can fall before the first date, hence the test at both
    // ends. No fault so far means that there is at least one frame.
    const long double last = FrameTime(line, line.frames - 1);
    if (last < firstDay || last >= lastDay) {
      checks.Fail(ToTranslate("Der Film ginge \xFC" "ber die Daten vom %s bis %s hinaus (--date "
                              "und --length)."),
                  {firstText, lastText});
    }
  }
  // Every frame of a film lies within the days allowed, the last one too. With at most
  // 20000 frames of at most 102,4 days, a film spans no more than about 2 * 10^6 days.
  if (line.task == Task::Film && checks.message.empty()) {
    // The first frame is line.day itself, which was tested where --day was read; this tests the
    // other end of the film.
    const long double last = FrameTime(line, line.frames - 1);
    if (std::fabs(last) > kMaxDay) {
      checks.Fail(ToTranslate("Der Film ginge \xFC" "ber Tag %s hinaus (--day und --length)."),
                  {last < 0 ? "-10\xB9\xB2" : "10\xB9\xB2"});
    }
  }
  // The fields read so far stay as they are, but with this task only the message and its language
  // are meant to be used.
  if (!checks.message.empty()) {
    line.task = Task::Error;
    line.message = checks.message;
  }
  return line;
}

// Goes through the words a second time to find which one made ReadCommandLine give up, and words
// the reason as Interpret would. The arguments come without the program's name.
std::string WhyUnreadable(const std::vector<std::string>& arguments, graphics::Language language) {
  // Options are "--name", "-name" or either with "=value"; "--" ends them.
  const auto nameOf = [](std::string_view argument) -> std::string_view {
    // A word that is no option gets an empty name. "--size=800x600" and "-size" both give "size".
    if (argument.size() < 2 || argument.front() != '-') return {};
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    return argument.substr(0, argument.find('='));
  };
  for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    const OptionInfo* option = Find(nameOf(arguments[i]));
    if (option == nullptr) continue;
    if (option->valueName.empty() && arguments[i].find('=') != std::string::npos) {
      return FillIn(Translate(language, "%s nimmt keinen Wert."), {Dashed(option->name)});
    }
    // A value can be missing only after the very last word, since an option takes any word that
    // follows it as its value.
    if (!option->valueName.empty() && arguments[i].find('=') == std::string::npos &&
        i + 1 == arguments.size()) {
      return FillIn(Translate(language, "%s: der Wert %s fehlt."),
                    {Dashed(option->name), Translate(language, option->valueName)});
    }
  }
  return Translate(language, "Die Befehlszeile ist nicht zu lesen.");
}

// The time of frame k, counted from 0. Each is worked out from the start rather than from the
// frame before, so rounding errors do not add up. With day 100, a length of 10, 4 frames and
// --backwards, frame 3 is at 100 - 7.5 = 92.5. The number of frames must not be 0, so it is called
// once Interpret has set it.
long double FrameTime(const CommandLine& line, int k) {
  return line.day + (line.backwards ? -1 : 1) * (line.days * k / line.frames);
}

// Writes every flag in the table, also those not given, which are switched off: the settings of an
// earlier run do not shine through. The background is applied last, when the flags hold their new
// values.
void TakeSettings(const CommandLine& line) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (kOptions[i].flag != nullptr) *kOptions[i].flag = line.on[i];
  }
  TimeDirection = line.backwards ? -1 : 1;
  graphics::SizeScale = line.scale;
  // Empty for the teaching model, so a start time of the real sky left from before is removed.
  FirstRealSkyTime = line.realSky ? std::optional(line.day) : std::nullopt;
  UseBackground();
}

// Describes the scene as it stands now in the words that ReadCommandLine reads, for a process that
// writes the film to its standard output. Step, length and delay are not passed on, so the film
// gets the defaults of Interpret.
std::vector<std::string> FilmArguments(int width, int height) {
  std::vector<std::string> arguments = {
      "--film", "-", "--size", std::to_string(width) + "x" + std::to_string(height)};
  // One or the other, as Interpret refuses --day together with --date.
  if (RealSkyOn()) {
    arguments.insert(arguments.end(), {"--date", DateValue(ModelTime)});
  } else {
    // Written with enough digits to be read back as the same number, so the film starts at the
    // very time the animation shows.
    arguments.insert(arguments.end(), {"--day", ToChars(ModelTime)});
  }
  for (const OptionInfo& option : kOptions) {
    // Only the flags that are on need a word, because TakeSettings clears the others in the film
    // process.
    if (option.flag != nullptr && *option.flag) arguments.push_back(Dashed(option.name));
  }
  if (TimeDirection < 0) arguments.push_back("--backwards");
  if (graphics::SizeScale != 1) {
    // The command line reads a decimal point or comma alike.
    arguments.insert(arguments.end(),
                     {"--scale", FormatScale(graphics::SizeScale, graphics::Language::German)});
  }
  // The film process speaks the language of the run: its progress lines and its messages are
  // read and shown in it.
  arguments.insert(arguments.end(),
                   {"--language", std::string(graphics::LanguageCode(graphics::TextLanguage))});
  arguments.push_back("--progress");
  return arguments;
}

namespace {

// The progress line's text in the language; its %d is the percentage.
std::string ProgressPattern(graphics::Language language) {
  return Translate(language, "Fortschritt: %d %%");
}

}  // namespace

std::string ProgressLine(int percent, graphics::Language language) {
  return FillIn(ProgressPattern(language), {std::to_string(percent)});
}

// Reads back what ProgressLine wrote: of "Fortschritt: 37 %" the head "Fortschritt: " and the tail
// " %" are taken off, and 37 is returned. Any other line, or a number above 100, gives -1, so
// other output can be told apart. Both sides must use the same language, which is why
// FilmArguments passes it on.
int ReadProgressLine(std::string_view line, graphics::Language language) {
  // What stands before the percentage and after it, as ProgressLine writes them.
  const std::string pattern = ProgressPattern(language);
  // A translation has to keep the %d, wherever it stands, as the text is split there.
  const std::size_t at = pattern.find("%d");
  const std::string head = FillIn(pattern.substr(0, at), {});
  const std::string tail = FillIn(pattern.substr(at + 2), {});
  // The length is compared first, so that head and tail cannot overlap in a short line and more be
  // cut off than there is.
  if (line.size() < head.size() + tail.size() || !line.starts_with(head) ||
      !line.ends_with(tail)) {
    return -1;
  }
  line.remove_prefix(head.size());
  line.remove_suffix(tail.size());
  const auto percent = Count(line);
  return percent && *percent <= 100 ? *percent : -1;
}

namespace {

// The help's paragraphs in German (code page 1252), lines of at most 79 characters; the
// program's name is each %s.
constexpr std::string_view kHelpUsage = ToTranslate(
    "Aufruf: %s [--from-menu] [PARAMETERDATEI]\n"
    "        %s --picture DATEI.gif [EINSTELLUNGEN]\n"
    "        %s --film DATEI.gif [EINSTELLUNGEN]\n"
    "        %s --events [--date DATUM] [--length D]");
// Some literals are broken off after an escape, as in "\xFC" "ber": a hexadecimal escape takes in
// every hexadecimal digit that follows, so an a to f or a figure directly behind it would become
// part of the number. Before other letters, as in "\x84h", no break is needed.
constexpr std::string_view kHelpAnimation = ToTranslate(
    "Ohne Option zeigt %s die Animation \xFC" "ber den ganzen Bildschirm,\n"
    "mit Titelseite und Fragen; mit einer PARAMETERDATEI (vier Zeilen, siehe\n"
    "man %s) fragt es nichts. Eine Parameterdatei, die wie eine Option\n"
    "hei\xDFt, steht nach --. In der Animation zeigt \x84h\x93 alle Tasten, darunter\n"
    "\x84" "d\x93 (schwarzer Hintergrund) und \x84+\x93 (alles gr\xF6\xDF" "er); die rechte\n"
    "Maustaste \xF6" "ffnet ein Men\xFC mit allen Befehlen.");
constexpr std::string_view kHelpFiles = ToTranslate(
    "Mit --picture oder --film schreibt es ein Bild oder einen Film als GIF-Datei\n"
    "und endet, ohne ein Fenster zu \xF6" "ffnen; einen Bildschirm braucht es dazu\n"
    "nicht. Das Bild zeigt, was das Fenster in dieser Gr\xF6\xDF" "e mit diesen\n"
    "Einstellungen zeigt. Eine vorhandene Datei wird nie ersetzt; DATEI \x84-\x93 ist\n"
    "die Standardausgabe.");
constexpr std::string_view kHelpRealSky = ToTranslate(
    "Mit --date zeigt es den wirklichen Himmel: Venus und Erde auf ihren Bahnen\n"
    "(Ellipsen, f\xFCr das Auge kaum von Kreisen zu unterscheiden) an einem Datum\n"
    "vom Jahr 1 bis 3000, in Weltzeit (UT) als JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM;\n"
    "die Zeit l\xE4uft in Tagen wie sonst, die Info zeigt Datum und Uhrzeit. In\n"
    "der Animation schaltet \x84k\x93 ihn ein (ab jetzt) und aus. Mit --events\n"
    "schreibt es seine Ereignisse ab DATUM (ohne --date ab jetzt) f\xFCr D Tage\n"
    "(ohne --length ein Jahr) als Tabelle, eine Zeile je Ereignis.");
constexpr std::string_view kHelpFrames = ToTranslate(
    "Ein Film hat D / S Bilder (gerundet, h\xF6" "chstens 20000), die D / Bilderzahl\n"
    "Tage auseinanderliegen, und l\xE4uft in einer Endlosschleife. \xDC" "ber eine\n"
    "synodische Periode schlie\xDFt er synodisch ohne Sprung an seinen Anfang an\n"
    "(nur die Markierung der gro\xDF" "en Erde springt), \xFC" "ber acht Jahre\n"
    "(--length 2922) in jeder Darstellung. Zahlen d\xFCrfen einen Dezimalpunkt\n"
    "oder ein Dezimalkomma haben.");
// xgettext:no-c-format
constexpr std::string_view kHelpProgress = ToTranslate(
    "Mit --progress meldet ein Film auf der Standardfehlerausgabe jedes weitere\n"
    "Prozent seiner Bilder in einer Zeile wie \x84" "Fortschritt: 37 %\x93.");
// Each example holds one %s for the program's name. The last has no word to translate and is not
// marked for it.
constexpr std::string_view kHelpExamples[] = {
    ToTranslate("%s --picture blatt.gif --synodic --shadow --day 300 --size 1600x1200"),
    ToTranslate("%s --film folie.gif --synodic --shadow --size 1024x576"),
    ToTranslate("%s --picture heute.gif --date 2026-12-17T18:00 --info --venus-view"),
    "%s --events --date 2004-01-01 --length 3650",
};
constexpr std::string_view kHelpExitStatus = ToTranslate(
    "Exit-Status: 0 erledigt, 1 kein Bildschirm f\xFCr die Animation, 2 falsche\n"
    "Eingabe oder Datei nicht geschrieben (auch: Standardausgabe geschlossen oder\n"
    "nicht gelesen), 128 + n: Bild oder Film durch das Signal n abgebrochen\n"
    "(SIGINT, SIGTERM, SIGHUP), ohne eine Datei zu hinterlassen.");

}  // namespace

// Puts the help together from the translated paragraphs and the option table, so a new entry in
// kOptions appears under the heading of its scope without a change here. The result is in code
// page 1252 like the paragraphs.
std::string HelpText(const std::string& programName, graphics::Language language) {
  const auto say = [&](std::string_view german) { return Translate(language, german); };
  const auto options = [&](Scope scope, Scope also = Scope::Program) {
    std::string text;
    for (const OptionInfo& option : kOptions) {
      // Scope::Program as the second scope means that there is none; otherwise options of either
      // scope are listed, in the order of the table.
      if (option.scope != scope && (also == Scope::Program || option.scope != also)) continue;
      std::string head = (option.name == "help" ? "-h, " : "") + Dashed(option.name);
      if (!option.valueName.empty()) head += " " + say(option.valueName);
      // Pads the name to 22 characters so that the explanations line up, and keeps two blanks
      // after a longer one: "-h, --help" grows from 10 to 22, a head of 21 characters to 23.
      head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
      text += "  " + head + say(option.help) + "\n";
    }
    return text;
  };
  const std::string& p = programName;
  // The number of values matches the number of %s in each paragraph: four in the usage, two in the
  // next.
  std::string text = FillIn(say(kHelpUsage), {p, p, p, p}) + "\n\n";
  text += FillIn(say(kHelpAnimation), {p, p}) + "\n\n";
  text += say(kHelpFiles) + "\n\n";
  text += say(kHelpRealSky) + "\n\n";
  text += say(ToTranslate("Optionen:")) + "\n" + options(Scope::Program) + "\n";
  text += say(ToTranslate("F\xFCr Animation, Bild, Film und --events:")) + "\n" +
          options(Scope::Sky) + "\n";
  text += say(ToTranslate("Einstellungen f\xFCr Bild und Film (die Voreinstellung jeweils am "
                          "Ende):")) +
          "\n" + options(Scope::Both) + "\n";
  text += say(ToTranslate("Nur f\xFCr Filme (--length auch f\xFCr --events):")) + "\n" +
          options(Scope::Film, Scope::FilmAndEvents) + "\n";
  text += say(kHelpFrames) + "\n\n";
  // Not passed through FillIn: the text shows a plain percent sign, which is no placeholder.
  text += say(kHelpProgress) + "\n\n";
  text += say(ToTranslate("Beispiele:")) + "\n";
  for (const std::string_view example : kHelpExamples) {
    text += "  " + FillIn(say(example), {p}) + "\n";
  }
  text += "\n" + say(kHelpExitStatus) + "\n";
  return text;
}

// VENUSBAHN_VERSION must be a string literal, since it is joined to the one before it by the
// compiler.
std::string VersionText() { return "venusbahn " VENUSBAHN_VERSION; }

namespace {

// The desktop toolkit's own options, which its application takes out of the command line
// before the program reads it: with a value, and without.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "geometry", "qwindowicon",        "qwindowtitle",  "title",      "session",
    "display",  "name",               "style",         "stylesheet", "qmljsdebugger"};
constexpr std::string_view kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb",
                                                 "sync"};

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether an argument is one of the program's options, one of the toolkit's, or the "--"
// that ends them: what a toolkit option that takes the next argument as its value must not
// take.
bool IsAnOption(std::string_view argument) {
  // Words such as "-5" or "-" are not options, as their names are in none of the tables, so they
  // may serve as values.
  if (argument == "--") return true;
  if (argument.size() < 2 || argument.front() != '-') return false;
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  const std::string_view name = argument.substr(0, argument.find('='));
  return name == "h" || Find(name) != nullptr || IsOneOf(name, kToolkitOptionsWithValue) ||
         IsOneOf(name, kToolkitSwitches);
}

}  // namespace

// Sorts the words after the program's name into options with their values and positional
// arguments, leaving out those meant for the toolkit. Whether the values make sense is left to
// Interpret. Faults found on the way are only noted, because --help or --version may still follow
// and the language may be named last; what they lead to is decided after the loop.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                            graphics::Language preferred) {
  std::vector<GivenOption> given;
  std::vector<std::string> positional;
  std::vector<std::string> rest;  // what follows the program's name, for the messages
  std::string unknown;            // the first unknown option
  std::string swallowed;          // a toolkit option that took one of the options as its value
  std::string swallowedBy;        // and that option
  bool unreadable = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) rest.push_back(arguments[i]);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // Everything behind "--" is positional, even words that begin with a dash, so a parameter
      // file may be named like an option.
      positional.insert(positional.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        arguments.end());
      break;
    }
    // An empty word and a lone "-" count as positional arguments too.
    if (argument.size() < 2 || argument.front() != '-') {
      positional.push_back(argument);
      continue;
    }
    std::string_view word = argument;
    word.remove_prefix(word[1] == '-' ? 2 : 1);
    // Split at the first equals sign; later ones belong to the value, so "--picture=a=b.gif" names
    // the file "a=b.gif".
    const std::size_t equals = word.find('=');
    const std::string name(word.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    if (IsOneOf(name, kToolkitOptionsWithValue)) {
      // With "=value" the toolkit option is complete in one word and the next one is left alone.
      if (hasValue) continue;
      // The toolkit takes the next argument as the value, whatever it is: "-platform
      // --picture x.gif" would lose --picture to it and start the window.
      if (i + 1 < arguments.size() && IsAnOption(arguments[i + 1]) && swallowed.empty()) {
        swallowed = arguments[i];
        swallowedBy = arguments[i + 1];
      }
      // The value is skipped here as well, otherwise it would be taken for a parameter file.
      ++i;
      continue;
    }
    if (IsOneOf(name, kToolkitSwitches)) continue;
    const OptionInfo* option = Find(name == "h" ? "help" : name);
    if (option == nullptr) {
      // Goes on reading after an unknown option, since a later --help or --language still counts.
      // Its value, if it has one, cannot be recognised as such and lands among the positional
      // arguments.
      if (unknown.empty()) unknown = name;
      continue;
    }
    // One entry an option, with every value it was given, in order.
    auto entry = std::find_if(given.begin(), given.end(),
                              [&](const GivenOption& g) { return g.name == option->name; });
    if (entry == given.end()) entry = given.insert(given.end(), {std::string(option->name), {}});
    if (option->valueName.empty()) {
      // A switch given as "--info=yes" is still entered without a value; the flag makes sure that
      // the line is refused below.
      if (hasValue) unreadable = true;
      continue;
    }
    std::string value;
    if (hasValue) {
      value = std::string(word.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      // Taken whatever it looks like, so that "--day -3" works. The price is that an option can
      // end up as a value, which Interpret tests for the file names.
      value = arguments[++i];
    } else {
      unreadable = true;
      given.erase(entry);  // as if not given: a value is missing
      continue;
    }
    entry->values.push_back(std::move(value));
  }
  // In the table's order, so that of several faults the same one is named first.
  std::sort(given.begin(), given.end(), [](const GivenOption& a, const GivenOption& b) {
    // PlaceOf is defined for these names, as each was found in the table. An unknown option is
    // added only after sorting for that reason.
    return PlaceOf(a.name) < PlaceOf(b.name);
  });
  const bool helpOrVersion = std::any_of(given.begin(), given.end(), [](const GivenOption& g) {
    return g.name == "help" || g.name == "version";
  });
  CommandLine line;
  line.task = Task::Error;
  line.language = LanguageOf(given, preferred);
  // A request for help or the version is answered even then. Otherwise this fault goes first,
  // because the swallowed option may be the one that names the task.
  if (!swallowed.empty() && !helpOrVersion) {
    line.message =
        FillIn(Translate(line.language, "%s: der Wert fehlt (\"%s\" ist eine Option)."),
               {graphics::Utf8ToCp1252(swallowed), graphics::Utf8ToCp1252(swallowedBy)});
    return line;
  }
  if (!unknown.empty()) {
    // Placed at the front, without a value, so that Interpret meets it first and names it before
    // other faults. This way it also comes before an unreadable line, and after --help and
    // --version.
    given.insert(given.begin(), {unknown, {}});
  } else if (unreadable) {
    line.message = WhyUnreadable(rest, line.language);
    return line;
  }
  return Interpret(given, positional, preferred);
}

}  // namespace animation
