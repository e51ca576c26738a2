#include "model/Configurations.h"

#include "model/Calendar.h"
#include "model/RealSky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace animation {
namespace {

constexpr long double kDegreesPerRadian = 180 / VenusPhase;  // VenusPhase is π

// Below this elongation the display names no side: Venus stands in the Sun's glare.
constexpr long double kSideLimitDegrees = 1;
// Below this elongation Venus cannot be seen in the Sun's glare, neither as the morning nor as
// the evening star.
constexpr long double kGlareDegrees = 10;

// An event's name with what the real sky tells of it: "größte östliche Elongation (47,2°)".
std::string WithDetail(const std::string& name, const std::string& detail) {
  return name + " (" + detail + ")";
}

}  // namespace

ConfigurationEvent EventAhead(long double t, int direction) {
  const OrbitModel& model = Model();
  const auto beside = [&](long double from) {
    return direction > 0 ? model.NextConfiguration(from) : model.PreviousConfiguration(from);
  };
  const ConfigurationEvent e = beside(t);
  // Events lie more than 71 days apart: the one after a passed-over event is far enough.
  return std::fabs(e.time - t) > EventRounding ? e : beside(e.time);
}

ConfigurationEvent EventBehind(long double t, int direction) {
  return direction < 0 ? Model().NextConfiguration(t) : Model().PreviousConfiguration(t);
}

std::optional<ConfigurationEvent> EventAt(long double t) {
  // Events lie more than 71 days apart, so at most one is this near: the last strictly
  // before t, or the first after that one, which is an event at t itself or the next.
  const ConfigurationEvent before = Model().PreviousConfiguration(t);
  const ConfigurationEvent from = Model().NextConfiguration(before.time);
  for (const ConfigurationEvent& e : {from, before}) {
    if (std::fabs(e.time - t) <= EventRounding) return e;
  }
  return std::nullopt;
}

std::string ConfigurationName(Configuration kind, graphics::Language language) {
  switch (kind) {
    case Configuration::SuperiorConjunction:
      return graphics::Translate(language, "obere Konjunktion");
    case Configuration::GreatestEasternElongation:
      return graphics::Translate(language, "gr\xF6\xDF" "te \xF6stliche Elongation");
    case Configuration::InferiorConjunction:
      return graphics::Translate(language, "untere Konjunktion");
    case Configuration::GreatestWesternElongation:
      return graphics::Translate(language, "gr\xF6\xDF" "te westliche Elongation");
  }
  return {};
}

std::string EventName(const ConfigurationEvent& event, graphics::Language language) {
  std::string name = ConfigurationName(event.kind, language);
  if (!RealSkyOn()) return name;
  const EventDetails details = TheRealSky().Details(event);
  if (event.kind == Configuration::GreatestEasternElongation ||
      event.kind == Configuration::GreatestWesternElongation) {
    return WithDetail(name,
                      FormatNumber(details.elongation * kDegreesPerRadian, 1, language) + "\xB0");
  }
  return details.transit ? WithDetail(name, graphics::Translate(language, "Venustransit")) : name;
}

std::vector<std::string> EventTable(long double from, long double to,
                                    graphics::Language language) {
  // The longest name sets the column of the angles.
  std::size_t nameColumn = 0;
  for (const Configuration kind :
       {Configuration::SuperiorConjunction, Configuration::GreatestEasternElongation,
        Configuration::InferiorConjunction, Configuration::GreatestWesternElongation}) {
    nameColumn = std::max(nameColumn, ConfigurationName(kind, language).size());
  }
  const RealSkyModel& sky = TheRealSky();
  std::vector<std::string> lines;
  for (ConfigurationEvent e = sky.NextConfiguration(from); e.time < to;
       e = sky.NextConfiguration(e.time)) {
    const EventDetails details = sky.Details(e);
    std::string more;
    if (e.kind == Configuration::GreatestEasternElongation ||
        e.kind == Configuration::GreatestWesternElongation) {
      more = FormatNumber(details.elongation * kDegreesPerRadian, 1, language) + "\xB0";
    } else if (details.transit) {
      more = graphics::Translate(language, "Venustransit");
    }
    std::string line = IsoDate(e.time) + "  " + ConfigurationName(e.kind, language);
    if (!more.empty()) {
      line.resize(IsoDate(e.time).size() + 2 + nameColumn, ' ');
      line += "  " + more;
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// |value| in units of the last figure shown, a whole number: what FormatNumber writes.
long double ShownUnits(long double value, int decimals) {
  const long double scaled = std::fabs(value) * std::pow(10.0L, decimals);
  return std::floor(scaled + 0.5L + 1e-9L);
}

// The mark between a number's whole part and its decimals.
char DecimalMark(graphics::Language language) {
  return language == graphics::Language::English ? '.' : ',';
}

}  // namespace

std::string FormatNumber(long double value, int decimals, graphics::Language language) {
  const long double rounded = ShownUnits(value, decimals);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0Lf", rounded);
  std::string figures = digits;
  if (static_cast<int>(figures.size()) <= decimals) {
    figures.insert(0, static_cast<size_t>(decimals) + 1 - figures.size(), '0');
  }
  std::string text = value < 0 && rounded > 0 ? "-" : "";
  text += figures.substr(0, figures.size() - static_cast<size_t>(decimals));
  if (decimals > 0) {
    text += DecimalMark(language) + figures.substr(figures.size() - static_cast<size_t>(decimals));
  }
  return text;
}

std::string FormatStep(long double days, graphics::Language language) {
  const int magnitude = static_cast<int>(std::floor(std::log10(days)));
  std::string text = FormatNumber(days, std::max(1, 2 - magnitude), language);
  const size_t mark = text.find(DecimalMark(language));
  while (text.size() > mark + 2 && text.back() == '0') text.pop_back();
  return text;
}

std::string FormatScale(double scale, graphics::Language language) {
  return FormatNumber(scale, scale == std::floor(scale) ? 0 : 1, language);
}

namespace {

using graphics::FillIn;
using graphics::Translate;

// The information lines from what they say, each number already written, in the language.
std::string DayLine(const std::string& day, graphics::Language language) {
  return FillIn(Translate(language, "Tag %s"), {day});
}

std::string StepLine(long double step, int direction, bool singleStep, double scale,
                     graphics::Language language) {
  std::string line =
      FillIn(Translate(language, "Schrittweite %s Tage"), {FormatStep(step, language)}) +
      " \xB7 " +
      (direction > 0 ? Translate(language, "vorw\xE4rts")
                     : Translate(language, "r\xFC" "ckw\xE4rts"));
  if (singleStep) line += " \xB7 " + Translate(language, "Einzelschritt");
  if (scale != 1) {
    line += " \xB7 " + FillIn(Translate(language, "Vergr\xF6\xDF" "erung \xD7%s"),
                              {FormatScale(scale, language)});
  }
  return line;
}

// `side`: +1 east, -1 west, 0 too near the Sun to tell; `glare`: below the glare limit.
std::string ElongationLine(const std::string& degrees, int side, bool glare,
                           graphics::Language language) {
  std::string line = FillIn(Translate(language, "Elongation %s\xB0"), {degrees});
  if (side != 0) {
    line += " " + (side > 0 ? Translate(language, "\xF6stlich") : Translate(language, "westlich"));
  }
  line += " \xB7 ";
  if (glare) {
    line += Translate(language, "nahe der Sonne, nicht zu sehen");
  } else {
    line += side > 0 ? Translate(language, "Abendstern") : Translate(language, "Morgenstern");
  }
  return line;
}

// The next event's line: in the teaching model with the days until it, with the real sky
// on with its name as EventName gives it and its time (FormatEventDate).
std::string EventLine(Configuration kind, const std::string& days, graphics::Language language) {
  return FillIn(Translate(language, "n\xE4" "chstes Ereignis: %s in %s Tagen"),
                {ConfigurationName(kind, language), days});
}

std::string RealEventLine(const std::string& name, const std::string& time,
                          graphics::Language language) {
  return FillIn(Translate(language, "n\xE4" "chstes Ereignis: %s %s"), {name, time});
}

constexpr Configuration kConfigurations[] = {
    Configuration::SuperiorConjunction, Configuration::GreatestEasternElongation,
    Configuration::InferiorConjunction, Configuration::GreatestWesternElongation};

}  // namespace

std::array<std::string, 4> InfoLines(long double t, long double step, int direction,
                                     bool singleStep, double scale, graphics::Language language) {
  const ViewFromEarth view = Model().VenusFromEarth(t);
  const long double degrees = view.elongation * kDegreesPerRadian;
  // The words by the value shown, so that they never contradict it.
  const long double tenths = ShownUnits(degrees, 1);
  const int side = tenths >= 10 * kSideLimitDegrees ? (view.east ? 1 : -1) : 0;
  const ConfigurationEvent next = EventAhead(t, direction);
  const bool real = RealSkyOn();
  return {
      real ? FormatDate(t, language) : DayLine(FormatNumber(t, 1, language), language),
      StepLine(step, direction, singleStep, scale, language),
      ElongationLine(FormatNumber(degrees, 1, language), side, tenths < 10 * kGlareDegrees,
                     language),
      real ? RealEventLine(EventName(next, language), FormatEventDate(next.time, language),
                           language)
           : EventLine(next.kind, FormatNumber(std::fabs(next.time - t), 1, language), language),
  };
}

int ReservedDayFigures(long double t) {
  return std::max(
      5, static_cast<int>(FormatNumber(std::fabs(t), 0, graphics::Language::German).size()) + 1);
}

std::vector<std::string> EventNames(graphics::Language language) {
  std::vector<std::string> names;
  for (const Configuration kind : kConfigurations) {
    const std::string name = ConfigurationName(kind, language);
    names.push_back(name);
    if (!RealSkyOn()) continue;
    // With the real sky: a greatest elongation's angle in each figure, a transit.
    for (char figure = '0'; figure <= '9'; ++figure) {
      const std::string angle = std::string(2, figure) + DecimalMark(language) + figure;
      names.push_back(WithDetail(name, angle + "\xB0"));
    }
    names.push_back(WithDetail(name, Translate(language, "Venustransit")));
  }
  return names;
}

std::array<std::vector<std::string>, 4> InfoLineForms(long double t, long double minStep,
                                                      long double maxStep, double scale,
                                                      graphics::Language language) {
  std::array<std::vector<std::string>, 4> forms;
  const char mark = DecimalMark(language);
  // Each number in each figure: whichever the face draws widest. The day with a sign and
  // ReservedDayFigures figures; the elongation below 100 degrees, the days to the next event
  // below 1000 (a synodic period is 584 days).
  for (char figure = '0'; figure <= '9'; ++figure) {
    const auto figures = [&](int n) { return std::string(static_cast<std::size_t>(n), figure); };
    if (!RealSkyOn()) {
      forms[0].push_back(DayLine("-" + figures(ReservedDayFigures(t)) + mark + figure, language));
    }
    for (const int side : {1, -1}) {
      for (const bool glare : {false, true}) {
        forms[2].push_back(ElongationLine(figures(2) + mark + figure, side, glare, language));
      }
    }
    if (!RealSkyOn()) {
      for (const Configuration kind : kConfigurations) {
        forms[3].push_back(EventLine(kind, figures(3) + mark + figure, language));
      }
    }
  }
  if (RealSkyOn()) {
    // The date in each month, with two figures of the day and four of the year; the next
    // event by each of its names at such a date.
    for (int month = 1; month <= 12; ++month) {
      const long double date = DaysSinceJ2000({2888, month, 28, 18, 0});
      forms[0].push_back(FormatDate(date, language));
      for (const std::string& name : EventNames(language)) {
        forms[3].push_back(RealEventLine(name, FormatEventDate(date, language), language));
      }
    }
  }
  for (long double step = minStep; step <= maxStep; step *= 2) {
    for (const int direction : {1, -1}) {
      for (const bool single : {false, true}) {
        forms[1].push_back(StepLine(step, direction, single, scale, language));
      }
    }
  }
  return forms;
}

std::vector<std::string> RowPieces(const std::string& line) {
  std::vector<std::string> pieces;
  bool lastNumber = false;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    const bool number = word.find_first_of("0123456789") != std::string::npos;
    if (pieces.empty() || number != lastNumber) {
      pieces.push_back(" " + word);
    } else {
      pieces.back() += " " + word;
    }
    lastNumber = number;
    start = end + 1;
  }
  pieces.back() += " ";
  return pieces;
}

}  // namespace animation
