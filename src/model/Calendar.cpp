/*
 * Converts between calendar dates in universal time and a long double count of days since J2000.0.
 * Both directions pass through whole minutes counted from 1970-01-01: DaysSinceJ2000 builds them
 * with DayNumber, DateAt rounds to them and splits them with DateOfDay. ReadDate checks a text
 * step by step and yields either such a day count or a message in the chosen language; the
 * formatting functions all start from DateAt. No state is kept between calls.
 */
#include "model/Calendar.h"

#include "system/CodePage1252.h"
#include "system/Language.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace animation {
namespace {

constexpr long long kMinutesPerDay = 1440;
// 2000-01-01 counted from 1970-01-01 (the day count's origin below), and J2000.0 is its noon.
constexpr long long kJ2000Day = 10957;
constexpr long long kJ2000Minute = kJ2000Day * kMinutesPerDay + 720;

// a / b rounded down, for b > 0.
long long FloorDivide(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }

// The days from 1970-01-01 to a date of the proleptic Gregorian calendar. The year is taken
// from March, so that the leap day ends it; 400 Gregorian years are 146097 days.
long long DayNumber(long long year, int month, int day) {
  // January and February count to the year before: 2000-01-01 has y = 1999, era 4, yearOfEra 399
  // and dayOfYear 306, which makes 10957, the value of kJ2000Day.
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = FloorDivide(y, 400);
  const long long yearOfEra = y - era * 400;                           // 0 to 399
  const long long monthFromMarch = (month + 9) % 12;                   // March 0 ... February 11
  // Five months from March on have 153 days, and the integer division spreads them as 31, 30, 31,
  // 30, 31: April (1) starts at day 31, May (2) at 61.
  const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // 0 to 365
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;  // 719468: 0000-03-01 to 1970-01-01
}

// The inverse of DayNumber.
CivilTime DateOfDay(long long dayNumber) {
  const long long z = dayNumber + 719468;
  const long long era = FloorDivide(z, 146097);
  const long long dayOfEra = z - era * 146097;  // 0 to 146096
  // Takes out the leap days so that 365 divides evenly. The last two terms matter at the edges:
  // for day 146096 the sum is 146096 - 100 + 4 - 1 = 145999, still year 399, where 146000 would
  // give 400.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula of DayNumber: day 306 gives 1532 / 153 = 10, January, and the next
  // line then finds day 1.
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month =
      static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day, 0, 0};
}

using graphics::FillIn;
using graphics::ToTranslate;
using graphics::Translate;

// Indexed by month - 1, so the month must be checked to be 1 to 12 first. The names stand here in
// German and are translated where they are used.
constexpr std::string_view kMonths[] = {
    ToTranslate("Januar"),    ToTranslate("Februar"), ToTranslate("M\xE4rz"),
    ToTranslate("April"),     ToTranslate("Mai"),     ToTranslate("Juni"),
    ToTranslate("Juli"),      ToTranslate("August"),  ToTranslate("September"),
    ToTranslate("Oktober"),   ToTranslate("November"), ToTranslate("Dezember")};

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value of a run of at most nine digits.
int Value(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Compares field by field from the year down; equal times give false, so ReadDate accepts
// FirstDate and LastDate themselves.
bool Before(const CivilTime& a, const CivilTime& b) {
  const int x[] = {a.year, a.month, a.day, a.hour, a.minute};
  const int y[] = {b.year, b.month, b.day, b.hour, b.minute};
  for (int i = 0; i < 5; ++i) {
    if (x[i] != y[i]) return x[i] < y[i];
  }
  return false;
}

std::string Iso(const CivilTime& d, bool time) {
  char text[40];
  if (time) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  }
  return text;
}

// "17. Dezember 2026": the day, the month's name and the year, in the language's order.
std::string DayText(const CivilTime& d, graphics::Language language) {
  return FillIn(Translate(language, "%1$s. %2$s %3$s"),
                {std::to_string(d.day), Translate(language, kMonths[d.month - 1]),
                 std::to_string(d.year)});
}

}  // namespace

// A month outside 1 to 12 gives 0 days. Century years are leap years only when 400 divides them:
// 1900 has 28 days in February, 2000 has 29.
int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
  }
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

long double DaysSinceJ2000(const CivilTime& date) {
  // The sum stays in whole minutes until the one division, so only that step can round: 2000-01-01
  // 12:00 gives 0, midnight after it 720 / 1440 = 0.5.
  const long long minutes = DayNumber(date.year, date.month, date.day) * kMinutesPerDay +
                            date.hour * 60 + date.minute - kJ2000Minute;
  return static_cast<long double>(minutes) / kMinutesPerDay;
}

CivilTime DateAt(long double t, int minutes) {
  // Rounds to the nearest multiple of `minutes` counted from J2000.0, halves upward. Since that is
  // a noon, steps of 60 fall on full hours: t = 0.49 is 705.6 minutes, 11.76 hours, and becomes
  // 12, the next midnight.
  long double units = std::floor(t * kMinutesPerDay / minutes + 0.5L);
  // Far beyond any date (and NaN): the ends of a range in which nothing overflows.
  const long double limit = 1e15L / minutes;
  // The negated comparison is also true for NaN, which so becomes the lower end; a plain units <
  // -limit would let it through to the cast, where it is undefined. At 1e15 minutes the year is
  // about 1.9 billion and still fits an int.
  if (!(units >= -limit)) units = -limit;
  if (!(units <= limit)) units = limit;
  const long long minute = static_cast<long long>(units) * minutes + kJ2000Minute;
  // Rounding down keeps the minute of the day at 0 to 1439 before 1970 too: minute -1 is 23:59 of
  // day -1.
  const long long day = FloorDivide(minute, kMinutesPerDay);
  const long long ofDay = minute - day * kMinutesPerDay;
  CivilTime date = DateOfDay(day);
  date.hour = static_cast<int>(ofDay / 60);
  date.minute = static_cast<int>(ofDay % 60);
  return date;
}

// The checks run from the form to the single fields, and the first that fails decides the message;
// later steps rely on what earlier ones have established.
DateReading ReadDate(std::string_view text, graphics::Language language) {
  const std::string value = graphics::Utf8ToCp1252(text);
  // The value first, then what the text names besides.
  const auto fail = [&](std::string_view german, std::string_view second = {},
                        std::string_view third = {}, std::string_view fourth = {}) {
    return DateReading{std::nullopt,
                       FillIn(Translate(language, german), {value, second, third, fourth})};
  };
  const std::string_view date = text.substr(0, text.find('T'));
  const bool hasTime = date.size() < text.size();
  const std::string_view time = hasTime ? text.substr(date.size() + 1) : std::string_view();
  // Year (four or more digits), month and day, each field's digits alone.
  const std::size_t dash = date.find('-');
  // Without a first dash the search is skipped, as npos + 1 would wrap to 0.
  const std::size_t dash2 = dash == std::string_view::npos ? dash : date.find('-', dash + 1);
  // The positions are tested before the fields are cut out, so no substr starts beyond the text.
  // "2026-12-17" has dashes at 4 and 7 and size 10. A trailing 'T' leaves an empty time, which
  // fails the size test.
  const bool shaped =
      dash != std::string_view::npos && dash >= 4 && dash2 == dash + 3 &&
      date.size() == dash2 + 3 && Digits(date.substr(0, dash)) &&
      Digits(date.substr(dash + 1, 2)) && Digits(date.substr(dash2 + 1)) &&
      (!hasTime || (time.size() == 5 && time[2] == ':' && Digits(time.substr(0, 2)) &&
                    Digits(time.substr(3))));
  if (!shaped) {
    return fail(ToTranslate("\"%s\" ist kein Datum; erwartet wird JJJJ-MM-TT oder "
                            "JJJJ-MM-TTTHH:MM in Weltzeit (UT), etwa 2026-12-17 oder "
                            "2026-12-17T18:00."));
  }
  const auto outOfRange = [&] {
    return fail(ToTranslate("\"%s\" geht nicht; erlaubt sind die Daten vom %s bis %s (so weit "
                            "reichen die Bahnelemente)."),
                Iso(FirstDate, false), Iso(LastDate, false));
  };
  // From here on the year has exactly four digits, so the fixed offsets 0, 5 and 8 hold and Value
  // cannot overflow.
  if (dash > 4) return outOfRange();
  CivilTime d{Value(date.substr(0, 4)), Value(date.substr(5, 2)), Value(date.substr(8, 2)), 0, 0};
  // Tested before month and day, so that a year out of range is reported as such even when the
  // month is wrong too.
  if (d.year < FirstDate.year || d.year > LastDate.year) return outOfRange();
  if (hasTime) {
    d.hour = Value(time.substr(0, 2));
    d.minute = Value(time.substr(3, 2));
  }
  if (d.month < 1 || d.month > 12) {
    return fail(ToTranslate("\"%s\" geht nicht; die Monate gehen von 01 bis 12."));
  }
  const int days = DaysInMonth(d.year, d.month);
  // The month has passed its check by now, so both the day count and the index into kMonths are
  // valid.
  if (d.day < 1 || d.day > days) {
    return fail(ToTranslate("\"%s\" geht nicht; der %s %s hat die Tage 01 bis %s."),
                Translate(language, kMonths[d.month - 1]), std::to_string(d.year),
                std::to_string(days));
  }
  if (d.hour > 23 || d.minute > 59) {
    return fail(ToTranslate("\"%s\" geht nicht; die Uhrzeit geht von 00:00 bis 23:59."));
  }
  // The year test above lets through dates in the first and last year that lie outside the exact
  // limits; this one compares down to the minute.
  if (Before(d, FirstDate) || Before(LastDate, d)) return outOfRange();
  return {DaysSinceJ2000(d), {}};
}

std::string FormatDate(long double t, graphics::Language language) {
  const CivilTime d = DateAt(t);
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", d.hour, d.minute);
  return DayText(d, language) + ", " + clock + " UT";
}

std::string FormatEventDate(long double t, graphics::Language language) {
  // Rounding happens before the split into fields, so 23:40 becomes 0 Uhr of the following day,
  // with month and year carried along.
  const CivilTime d = DateAt(t, 60);
  return FillIn(Translate(language, "am %s, %s Uhr UT"),
                {DayText(d, language), std::to_string(d.hour)});
}

std::string IsoDate(long double t) { return Iso(DateAt(t), true) + " UT"; }

std::string DateValue(long double t) {
  std::string text = Iso(DateAt(t), true);
  // Iso with a time always writes one space, so find succeeds; the 'T' gives the form that
  // ReadDate takes.
  text[text.find(' ')] = 'T';
  return text;
}

long double ClockTime() {
  // The system clock counts from 1970-01-01 00:00 UTC, without leap seconds.
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // The epoch is subtracted in whole microseconds, before the conversion to long double, so the
  // large 1970 count costs no precision.
  const long long micro = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  constexpr long long kMicroPerMinute = 60'000'000;
  return static_cast<long double>(micro - kJ2000Minute * kMicroPerMinute) /
         (kMinutesPerDay * kMicroPerMinute);
}

}  // namespace animation
