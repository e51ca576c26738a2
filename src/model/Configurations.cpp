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

std::string EventName(const ConfigurationEvent& event) {
  std::string name = ConfigurationName(event.kind);
  if (!RealSkyOn()) return name;
  const EventDetails details = TheRealSky().Details(event);
  if (event.kind == Configuration::GreatestEasternElongation ||
      event.kind == Configuration::GreatestWesternElongation) {
    name += " (" + GermanNumber(details.elongation * kDegreesPerRadian, 1) + "\xB0)";
  } else if (details.transit) {
    name += " (Venustransit)";
  }
  return name;
}

std::vector<std::string> EventTable(long double from, long double to) {
  // The longest name, "größte westliche Elongation", sets the column of the angles.
  constexpr std::size_t kNameColumn = 27;
  const RealSkyModel& sky = TheRealSky();
  std::vector<std::string> lines;
  for (ConfigurationEvent e = sky.NextConfiguration(from); e.time < to;
       e = sky.NextConfiguration(e.time)) {
    const EventDetails details = sky.Details(e);
    std::string more;
    if (e.kind == Configuration::GreatestEasternElongation ||
        e.kind == Configuration::GreatestWesternElongation) {
      more = GermanNumber(details.elongation * kDegreesPerRadian, 1) + "\xB0";
    } else if (details.transit) {
      more = "Venustransit";
    }
    std::string line = IsoDate(e.time) + "  " + ConfigurationName(e.kind);
    if (!more.empty()) {
      line.resize(IsoDate(e.time).size() + 2 + kNameColumn, ' ');
      line += "  " + more;
    }
    lines.push_back(line);
  }
  return lines;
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

std::array<std::string, 4> InfoLines(long double t, long double step, int direction,
                                     bool singleStep, double scale) {
  const ViewFromEarth view = Model().VenusFromEarth(t);
  const long double degrees = view.elongation * kDegreesPerRadian;
  std::string elongation = "Elongation " + GermanNumber(degrees, 1) + "\xB0";
  // The words by the value shown, so that they never contradict it.
  const long double tenths = ShownUnits(degrees, 1);
  if (tenths >= 10 * kSideLimitDegrees) elongation += view.east ? " \xF6stlich" : " westlich";
  if (tenths < 10 * kGlareDegrees) {
    elongation += " \xB7 nahe der Sonne, nicht zu sehen";
  } else {
    elongation += view.east ? " \xB7 Abendstern" : " \xB7 Morgenstern";
  }
  const ConfigurationEvent next = EventAhead(t, direction);
  const bool real = RealSkyOn();
  return {
      real ? GermanDate(t) : "Tag " + GermanNumber(t, 1),
      "Schrittweite " + GermanStep(step) + " Tage \xB7 " +
          (direction > 0 ? "vorw\xE4rts" : "r\xFC" "ckw\xE4rts") +
          (singleStep ? " \xB7 Einzelschritt" : "") +
          (scale != 1 ? " \xB7 Vergr\xF6\xDF" "erung \xD7" + GermanScale(scale) : ""),
      elongation,
      "n\xE4" "chstes Ereignis: " +
          (real ? EventName(next) + " " + GermanEventDate(next.time)
                : ConfigurationName(next.kind) + " in " +
                      GermanNumber(std::fabs(next.time - t), 1) + " Tagen"),
  };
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
