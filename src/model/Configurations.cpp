#include "model/Configurations.h"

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

std::string ConfigurationName(Configuration kind) {
  switch (kind) {
    case Configuration::SuperiorConjunction:
      return "obere Konjunktion";
    case Configuration::GreatestEasternElongation:
      return "gr\xF6\xDF" "te \xF6stliche Elongation";
    case Configuration::InferiorConjunction:
      return "untere Konjunktion";
    case Configuration::GreatestWesternElongation:
      return "gr\xF6\xDF" "te westliche Elongation";
  }
  return {};
}

namespace {

// |value| in units of the last figure shown, a whole number: what GermanNumber writes.
long double ShownUnits(long double value, int decimals) {
  const long double scaled = std::fabs(value) * std::pow(10.0L, decimals);
  return std::floor(scaled + 0.5L + 1e-9L);
}

}  // namespace

std::string GermanNumber(long double value, int decimals) {
  const long double rounded = ShownUnits(value, decimals);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0Lf", rounded);
  std::string figures = digits;
  if (static_cast<int>(figures.size()) <= decimals) {
    figures.insert(0, static_cast<size_t>(decimals) + 1 - figures.size(), '0');
  }
  std::string text = value < 0 && rounded > 0 ? "-" : "";
  text += figures.substr(0, figures.size() - static_cast<size_t>(decimals));
  if (decimals > 0) text += "," + figures.substr(figures.size() - static_cast<size_t>(decimals));
  return text;
}

std::string GermanStep(long double days) {
  const int magnitude = static_cast<int>(std::floor(std::log10(days)));
  std::string text = GermanNumber(days, std::max(1, 2 - magnitude));
  const size_t comma = text.find(',');
  while (text.size() > comma + 2 && text.back() == '0') text.pop_back();
  return text;
}

std::string GermanScale(double scale) {
  return GermanNumber(scale, scale == std::floor(scale) ? 0 : 1);
}

namespace {

// The information lines from what they say, each number already written.
std::string DayLine(const std::string& day) { return "Tag " + day; }

std::string StepLine(long double step, int direction, bool singleStep, double scale) {
  return "Schrittweite " + GermanStep(step) + " Tage \xB7 " +
         (direction > 0 ? "vorw\xE4rts" : "r\xFC" "ckw\xE4rts") +
         (singleStep ? " \xB7 Einzelschritt" : "") +
         (scale != 1 ? " \xB7 Vergr\xF6\xDF" "erung \xD7" + GermanScale(scale) : "");
}

// `side`: +1 east, -1 west, 0 too near the Sun to tell; `glare`: below the glare limit.
std::string ElongationLine(const std::string& degrees, int side, bool glare) {
  std::string line = "Elongation " + degrees + "\xB0";
  if (side != 0) line += side > 0 ? " \xF6stlich" : " westlich";
  if (glare) {
    line += " \xB7 nahe der Sonne, nicht zu sehen";
  } else {
    line += side > 0 ? " \xB7 Abendstern" : " \xB7 Morgenstern";
  }
  return line;
}

std::string EventLine(Configuration kind, const std::string& days) {
  return "n\xE4" "chstes Ereignis: " + ConfigurationName(kind) + " in " + days + " Tagen";
}

constexpr Configuration kConfigurations[] = {
    Configuration::SuperiorConjunction, Configuration::GreatestEasternElongation,
    Configuration::InferiorConjunction, Configuration::GreatestWesternElongation};

}  // namespace

std::array<std::string, 4> InfoLines(long double t, long double step, int direction,
                                     bool singleStep, double scale) {
  const ViewFromEarth view = Model().VenusFromEarth(t);
  const long double degrees = view.elongation * kDegreesPerRadian;
  // The words by the value shown, so that they never contradict it.
  const long double tenths = ShownUnits(degrees, 1);
  const int side = tenths >= 10 * kSideLimitDegrees ? (view.east ? 1 : -1) : 0;
  const ConfigurationEvent next = EventAhead(t, direction);
  return {
      DayLine(GermanNumber(t, 1)),
      StepLine(step, direction, singleStep, scale),
      ElongationLine(GermanNumber(degrees, 1), side, tenths < 10 * kGlareDegrees),
      EventLine(next.kind, GermanNumber(std::fabs(next.time - t), 1)),
  };
}

int ReservedDayFigures(long double t) {
  return std::max(5, static_cast<int>(GermanNumber(std::fabs(t), 0).size()) + 1);
}

std::vector<std::string> EventNames() {
  std::vector<std::string> names;
  for (const Configuration kind : kConfigurations) names.push_back(ConfigurationName(kind));
  return names;
}

std::array<std::vector<std::string>, 4> InfoLineForms(long double t, long double minStep,
                                                      long double maxStep, double scale) {
  std::array<std::vector<std::string>, 4> forms;
  // Each number in each figure: whichever the face draws widest. The day with a sign and
  // ReservedDayFigures figures; the elongation below 100 degrees, the days to the next event
  // below 1000 (a synodic period is 584 days).
  for (char figure = '0'; figure <= '9'; ++figure) {
    const auto figures = [&](int n) { return std::string(static_cast<std::size_t>(n), figure); };
    forms[0].push_back(DayLine("-" + figures(ReservedDayFigures(t)) + "," + figure));
    for (const int side : {1, -1}) {
      for (const bool glare : {false, true}) {
        forms[2].push_back(ElongationLine(figures(2) + "," + figure, side, glare));
      }
    }
    for (const Configuration kind : kConfigurations) {
      forms[3].push_back(EventLine(kind, figures(3) + "," + figure));
    }
  }
  for (long double step = minStep; step <= maxStep; step *= 2) {
    for (const int direction : {1, -1}) {
      for (const bool single : {false, true}) {
        forms[1].push_back(StepLine(step, direction, single, scale));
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
