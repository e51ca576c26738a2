// Dates of the real sky: the proleptic Gregorian calendar (also before 1582, as ISO 8601 has
// it) in Universal Time, against the model time, days since J2000.0 (2000-01-01 12:00 UT).
// Reading the value of a date option and writing dates in the language asked for. Texts in
// code page 1252.
// Pure code: no Qt.
#pragma once

#include "system/Language.h"

#include <optional>
#include <string>
#include <string_view>

namespace animation {

// A date and time of day in UT, to the minute.
struct CivilTime {
  int year;    // 1 = 1 AD; 0 would be 1 BC
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
};

// The dates the real sky takes, both included: the four-digit years of the option's form,
// within the years that the long-range orbital elements cover (3000 BC to 3000 AD).
inline constexpr CivilTime FirstDate{1, 1, 1, 0, 0};
inline constexpr CivilTime LastDate{3000, 12, 31, 23, 59};

// The days in that month of that year (28 to 31); 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// The model time of a date: days since 2000-01-01 12:00 UT, the whole minutes counted
// exactly and divided once (a date gives the long double nearest to its true value).
long double DaysSinceJ2000(const CivilTime& date);

// The date of a model time, rounded to the nearest multiple of `minutes` minutes of the day
// (1: to the minute; 60: to the hour), half a unit up. The rounding carries into the day,
// the month and the year. Times beyond 10^15 minutes either way, and NaN, give the dates
// there (about 1.9 billion years), never an overflow.
CivilTime DateAt(long double t, int minutes = 1);

// A date option's value: "YYYY-MM-DD" (midnight UT) or "YYYY-MM-DDTHH:MM" (UT).
struct DateReading {
  std::optional<long double> days;  // the model time, when the value is a date we take
  std::string error;                // otherwise why not, in the language: names the value
                                    // and what is allowed; the caller puts the option first
};
DateReading ReadDate(std::string_view text, graphics::Language language);

// "17. Dezember 2026, 18:00 UT", "17 December 2026, 18:00 UT": to the minute.
std::string FormatDate(long double t, graphics::Language language);

// "am 10. Januar 2025, 1 Uhr UT", "on 10 January 2025 at 1:00 UT": the time of an event,
// to the hour (the real sky's events are good to about two hours, see RealSky.h).
std::string FormatEventDate(long double t, graphics::Language language);

// "2020-06-03 17:43 UT": to the minute, for tables.
std::string IsoDate(long double t);

// "2020-06-03T17:43": to the minute, as ReadDate reads it back.
std::string DateValue(long double t);

// The computer's clock (UTC, taken for UT: they differ by less than a second) as a model
// time.
long double ClockTime();

}  // namespace animation
