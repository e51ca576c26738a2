// Venus's configurations as the display and the jumps take them from the orbit model in use,
// and the texts about them in the language asked for: names, numbers, the information's
// lines. Days, radians, world units; texts in code page 1252. Pure code: no Qt.
#pragma once

#include "model/OrbitModel.h"
#include "system/Language.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace animation {

// The days to an event are shown to a tenth: an event no more than this near is passed over
// as the next one, so the display never says "in 0,0 Tagen".
inline constexpr long double EventRounding = 0.05L;

// The events of the model in use (Model()), as the display and the jumps take them.

// The next event in the direction of time (+1 or -1) that lies more than EventRounding away:
// the one that the information display names, and where "n" jumps.
ConfigurationEvent EventAhead(long double t, int direction);
// The last event strictly behind t in the direction of time: where "v" jumps.
ConfigurationEvent EventBehind(long double t, int direction);

// The event that t stands on as the display shows it: the nearest one, if it lies no more
// than EventRounding away (the days to it would read 0,0). The rows then name it, and
// EventAhead passes it over.
std::optional<ConfigurationEvent> EventAt(long double t);

// Texts in code page 1252, in the language asked for.

// "obere Konjunktion", "größte östliche Elongation", ...
std::string ConfigurationName(Configuration kind, graphics::Language language);

// An event as the rows name it: its ConfigurationName, and with the real sky on what it
// really was: a greatest elongation with its angle ("größte östliche Elongation (47,2°)"),
// an inferior conjunction at which Venus crosses the Sun's disc with "(Venustransit)".
std::string EventName(const ConfigurationEvent& event, graphics::Language language);

// The real sky's events after `from` and before `to` (days since J2000.0) as a table, a line
// each in time order: the time in UT to the minute, the name, and the angle of a greatest
// elongation ("46,1°") or "Venustransit":
// "2020-06-03 17:43 UT  untere Konjunktion".
std::vector<std::string> EventTable(long double from, long double to,
                                    graphics::Language language);

// The value with `decimals` figures after the language's decimal mark (a comma in German, a
// point in English), rounded half away from zero (as taught at school; a value within
// 10^-9 of a tie, as sums of steps give, counts as the tie). Never "-0,0": the sign goes
// with a rounded value of zero.
std::string FormatNumber(long double value, int decimals, graphics::Language language);

// A time step: three significant figures, at least one decimal, trailing zeros dropped
// ("0,1", "102,4", "0,0125", "0,0000977").
std::string FormatStep(long double days, graphics::Language language);

// A projector scale: "1,5", "2".
std::string FormatScale(double scale, graphics::Language language);

// The four lines of the information display for model time t: day, step and direction (and
// the projector scale when it is not 1), elongation with the side and the star Venus is, or
// below 10 degrees that she is lost in the Sun's glare, the next event in the direction of
// time (EventAhead) and the days until it. The words go by the elongation as the line shows
// it, to a tenth of a degree: "10,0°" is a morning or evening star, "1,0°" has its side.
// With the real sky on, the date and time in UT stand in the place of the day
// ("17. Dezember 2026, 18:00 UT"), and the next event is named by EventName with its date
// ("am 10. Januar 2025, 1 Uhr UT").
std::array<std::string, 4> InfoLines(long double t, long double step, int direction,
                                     bool singleStep, double scale, graphics::Language language);

// The figures before the comma that the day's line is laid out for at model time t: one more
// than t has, and at least 5 (27 years of days).
int ReservedDayFigures(long double t);

// The four events' names in the language; with the real sky on also with each form of what
// EventName adds (an angle in each figure, the transit).
std::vector<std::string> EventNames(graphics::Language language);

// Every form that each information line can take while the animation runs from model time
// t at steps from minStep to maxStep (each the double of the last) at `scale`, as far as
// its width goes: each number in each of its figures, the day to ReservedDayFigures(t); with
// the real sky on the date in each month and the next event by each name at such a date. The
// widest of them, in whatever face, is as wide as the line ever is. In the language.
std::array<std::vector<std::string>, 4> InfoLineForms(long double t, long double minStep,
                                                      long double maxStep, double scale,
                                                      graphics::Language language);

// The pieces in which a row under the frame label is written, so that a number that changes
// from frame to frame is written alone: the runs of words with figures and of words without.
// Each piece but the first begins with the blank before it; the line gets a blank at either
// end, which keeps what its glyphs draw beyond their letters' cells inside its cells.
std::vector<std::string> RowPieces(const std::string& line);

}  // namespace animation
