// The real sky's calendar: dates against minutes counted by Python's datetime (proleptic
// Gregorian), round trips over the whole range, leap years, the option's good and bad
// values with their messages, the German and English forms of a date, the date value that
// reads back, and the computer's clock.
#include "model/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace animation {
namespace {

// Passed to the calls that make text for the user. IsoDate and DateValue are called without a
// language.
constexpr graphics::Language kGerman = graphics::Language::German;
constexpr graphics::Language kEnglish = graphics::Language::English;

// Equality down to the minute, the finest unit the tests compare in a CivilTime.
bool Same(const CivilTime& a, const CivilTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute;
}

// The date as text for failure messages. Five fields of ordinary size need 16 characters. Should a
// field hold an extreme number, snprintf cuts the text at the buffer's 40 bytes instead of writing
// past it.
std::string Show(const CivilTime& d) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute);
  return text;
}

// Minutes from 2000-01-01 12:00, from
//   python3 -c "import datetime as d; print((d.datetime(Y,M,D,h,m)
//               - d.datetime(2000,1,1,12)).total_seconds() // 60)"
struct Known {
  CivilTime date;
  // Whole minutes, negative before noon on 2000-01-01. Kept as an integer so that the table itself
  // carries no rounding; the tests divide by 1440 to get days.
  long long minutes;
};
const Known kKnown[] = {
    {{2000, 1, 1, 12, 0}, 0},
    {{2000, 1, 1, 0, 0}, -720},
    {{2026, 12, 17, 18, 0}, 14180040},
    {{2020, 6, 3, 17, 43}, 10741303},
    {{1900, 3, 1, 0, 0}, -52510320},       // 1900 has no 29 February
    {{1600, 2, 29, 6, 30}, -210295050},    // 1600 has one
    {{2100, 2, 28, 23, 59}, 52680239},
    {{2024, 2, 29, 12, 0}, 12708000},
    {{1582, 10, 15, 0, 0}, -219433680},    // proleptic: no days left out in 1582
    {{1582, 10, 4, 0, 0}, -219449520},
    {{1, 1, 1, 0, 0}, -1051372080},
    {{3000, 12, 31, 23, 59}, 526474799},
};

TEST(Calendar, DatesAgainstMinutesCountedByPython) {
  for (const Known& k : kKnown) {
    // Compared exactly, without a tolerance: DaysSinceJ2000 has to give the very long double that
    // one division of the whole minutes by 1440 gives. For 2000-01-01 00:00 that is -720 / 1440 =
    // -0.5.
    EXPECT_EQ(DaysSinceJ2000(k.date), static_cast<long double>(k.minutes) / 1440)
        << Show(k.date);
    EXPECT_TRUE(Same(DateAt(static_cast<long double>(k.minutes) / 1440), k.date))
        << Show(k.date) << " came back as " << Show(DateAt(k.minutes / 1440.0L));
  }
}

TEST(Calendar, EveryDayOfTheRangeRoundTrips) {
  // Day by day from the first date (-1051372080 minutes, from the table above), the minute
  // going round the day with the day count, so that every minute of the day is met.
  CivilTime expected = FirstDate;
  // Counts the days gone by since FirstDate. It sets the minute of the day, the expected value
  // and, at the end, the length of the whole range.
  long long days = 0;
  // Runs until the year passes LastDate.year, so the last day tested is 31 December of that year.
  for (; expected.year <= LastDate.year; ++days) {
    // Day 61 is tested at 01:01, day 1439 at 23:59 and day 1440 at 00:00 again.
    const int minute = static_cast<int>(days % 1440);
    expected.hour = minute / 60;
    expected.minute = minute % 60;
    const long double at = DaysSinceJ2000(expected);
    // The sum is in whole minutes and exact; only the division rounds. For days = 1 it is
    // -1051372080 + 1440 + 1 = -1051370639, which is 0001-01-02 00:01. ASSERT rather than EXPECT,
    // since one wrong rule would otherwise fail on every later day too.
    ASSERT_EQ(at, (-1051372080 + days * 1440 + minute) / 1440.0L) << Show(expected);
    ASSERT_TRUE(Same(DateAt(at), expected)) << Show(expected) << " came back as "
                                            << Show(DateAt(at));
    // The next day by the calendar's own rules.
    if (++expected.day > DaysInMonth(expected.year, expected.month)) {
      // The day goes back to 1 before the month is carried, and the year moves on only after month
      // 12. Hour and minute are left alone, as the next round sets them afresh.
      expected.day = 1;
      if (++expected.month > 12) expected.month = 1, ++expected.year;
    }
  }
  // The Gregorian count for 3000 years, in integer division: 1095000 + 750 - 30 + 7 = 1095727
  // days. It catches a DaysInMonth that is wrong in a way the conversions share.
  EXPECT_EQ(days, 365 * 3000 + 3000 / 4 - 3000 / 100 + 3000 / 400);
}

TEST(Calendar, LeapYears) {
  const struct {
    int year;
    int days;
  } cases[] = {{1900, 28}, {2000, 29}, {2023, 28}, {2024, 29}, {2100, 28}, {1600, 29},
               {4, 29},    {100, 28},  {400, 29},  {3000, 28}};
  // Every fourth year is a leap year, except the full centuries, unless 400 divides them: 1900,
  // 2100 and 3000 have 28 days, 1600 and 2000 have 29.
  for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.year, 2), c.days) << c.year;
  EXPECT_EQ(DaysInMonth(2026, 1), 31);
  EXPECT_EQ(DaysInMonth(2026, 4), 30);
  EXPECT_EQ(DaysInMonth(2026, 12), 31);
  // A month outside 1 to 12 has 0 days, so no day number from 1 up fits into it.
  EXPECT_EQ(DaysInMonth(2026, 0), 0);
  EXPECT_EQ(DaysInMonth(2026, 13), 0);
}

TEST(Calendar, RoundingCarriesIntoDayMonthAndYear) {
  const long double lastMinute = DaysSinceJ2000({2026, 12, 31, 23, 59});
  // DateAt rounds to the nearest minute, and an exact half goes up: 0.4 of a minute past 23:59
  // stays there, 0.5 carries through day, month and year.
  EXPECT_TRUE(Same(DateAt(lastMinute + 0.4L / 1440), {2026, 12, 31, 23, 59}));
  EXPECT_TRUE(Same(DateAt(lastMinute + 0.5L / 1440), {2027, 1, 1, 0, 0}));
  // The second argument is the rounding step in minutes. With 60, 23:59 goes to the full hour,
  // which is 00:00 of the next day.
  EXPECT_TRUE(Same(DateAt(lastMinute, 60), {2027, 1, 1, 0, 0}));
  EXPECT_TRUE(Same(DateAt(DaysSinceJ2000({2024, 2, 28, 23, 29}), 60), {2024, 2, 28, 23, 0}));
  EXPECT_TRUE(Same(DateAt(DaysSinceJ2000({2024, 2, 28, 23, 30}), 60), {2024, 2, 29, 0, 0}));
  // A half before the epoch must go up as well. This time is -12.5 hours from J2000.0 and has to
  // become -12, midnight; rounding halves away from zero would give -13, or 23:00.
  EXPECT_TRUE(Same(DateAt(DaysSinceJ2000({1999, 12, 31, 23, 30}), 60), {2000, 1, 1, 0, 0}));
}

TEST(Calendar, FarBeyondAnyDateNothingOverflows) {
  // 1e30 days are about 2.7e27 years, more than a 64-bit integer holds, and NaN has no date at
  // all. DateAt must still return a real month, and FormatDate some text.
  for (const long double t : {1e30L, -1e30L, static_cast<long double>(INFINITY),
                              static_cast<long double>(-INFINITY), static_cast<long double>(NAN)}) {
    const CivilTime d = DateAt(t);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_FALSE(FormatDate(t, kGerman).empty());
  }
  // The exact year is left open; it only has to be huge and keep the sign of the time.
  EXPECT_GT(DateAt(1e30L).year, 1000000000);
  EXPECT_LT(DateAt(-1e30L).year, -1000000000);
}

TEST(Calendar, GoodValues) {
  const struct {
    const char* text;
    CivilTime date;
  } cases[] = {
      {"2026-12-17", {2026, 12, 17, 0, 0}},       {"2026-12-17T18:00", {2026, 12, 17, 18, 0}},
      {"2000-01-01T12:00", {2000, 1, 1, 12, 0}},  {"2000-02-29", {2000, 2, 29, 0, 0}},
      {"1600-02-29T23:59", {1600, 2, 29, 23, 59}}, {"0001-01-01", {1, 1, 1, 0, 0}},
      {"3000-12-31T23:59", {3000, 12, 31, 23, 59}}, {"1639-12-04T15:00", {1639, 12, 4, 15, 0}},
  };
  for (const auto& c : cases) {
    const DateReading r = ReadDate(c.text, kGerman);
    // Ends the test when there is no value, because reading an empty optional below would be
    // undefined behaviour.
    ASSERT_TRUE(r.days.has_value()) << c.text << ": " << r.error;
    // A value without a time means 00:00 of that day, as the dates in the table show.
    EXPECT_EQ(*r.days, DaysSinceJ2000(c.date)) << c.text;
    EXPECT_TRUE(r.error.empty()) << c.text;
  }
  EXPECT_EQ(*ReadDate("2000-01-01T12:00", kGerman).days, 0);
}

TEST(Calendar, BadValuesNameTheValueAndWhatIsAllowed) {
  // The message for text of the wrong shape. Missing leading zeros, a sign, seconds, a zone
  // letter, a blank or a small t in place of T all count as that.
  const std::string form = " ist kein Datum; erwartet wird JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM in "
                           "Weltzeit (UT), etwa 2026-12-17 oder 2026-12-17T18:00.";
  // The message for a year outside 1 to 3000. The year is judged before the day, so 3001-02-30
  // gets this message and not the one about February. Five digits in 10000 still count as a year,
  // while the three in 226 do not.
  const std::string range =
      " geht nicht; erlaubt sind die Daten vom 0001-01-01 bis 3000-12-31 (so weit reichen "
      "die Bahnelemente).";
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {"2026-02-30", "\"2026-02-30\" geht nicht; der Februar 2026 hat die Tage 01 bis 28."},
      {"2024-02-30", "\"2024-02-30\" geht nicht; der Februar 2024 hat die Tage 01 bis 29."},
      {"2100-02-29", "\"2100-02-29\" geht nicht; der Februar 2100 hat die Tage 01 bis 28."},
      {"2026-04-31", "\"2026-04-31\" geht nicht; der April 2026 hat die Tage 01 bis 30."},
      {"2026-03-00", "\"2026-03-00\" geht nicht; der M\xE4rz 2026 hat die Tage 01 bis 31."},
      {"2026-13-01", "\"2026-13-01\" geht nicht; die Monate gehen von 01 bis 12."},
      {"2026-00-10", "\"2026-00-10\" geht nicht; die Monate gehen von 01 bis 12."},
      {"2026-12-17T24:00", "\"2026-12-17T24:00\" geht nicht; die Uhrzeit geht von 00:00 bis "
                           "23:59."},
      {"2026-12-17T12:60", "\"2026-12-17T12:60\" geht nicht; die Uhrzeit geht von 00:00 bis "
                           "23:59."},
      {"10000-01-01", "\"10000-01-01\"" + range},
      {"3001-01-01", "\"3001-01-01\"" + range},
      {"3001-02-30", "\"3001-02-30\"" + range},
      {"0000-12-31", "\"0000-12-31\"" + range},
      {"morgen", "\"morgen\"" + form},
      {"\xC3\xBC" "bermorgen", "\"\xFC" "bermorgen\"" + form},  // UTF-8 in, code page 1252 out
      {"", "\"\"" + form},
      {"2026-12-17 18:00", "\"2026-12-17 18:00\"" + form},
      {"2026-12-17T18:00:00", "\"2026-12-17T18:00:00\"" + form},
      {"2026-12-17T1800", "\"2026-12-17T1800\"" + form},
      {"2026-12-17T", "\"2026-12-17T\"" + form},
      {"2026-1-17", "\"2026-1-17\"" + form},
      {"226-01-17", "\"226-01-17\"" + form},
      {"+2026-01-17", "\"+2026-01-17\"" + form},
      {"-0500-01-01", "\"-0500-01-01\"" + form},
      {"17.12.2026", "\"17.12.2026\"" + form},
      {"2026-12-17t18:00", "\"2026-12-17t18:00\"" + form},
      {"2026-12-17T18:00Z", "\"2026-12-17T18:00Z\"" + form},
  };
  for (const auto& c : cases) {
    const DateReading r = ReadDate(c.text, kGerman);
    EXPECT_FALSE(r.days.has_value()) << c.text;
    // The whole message is compared, so a change to its wording has to be made here too.
    EXPECT_EQ(r.error, c.message) << c.text;
  }
}

TEST(Calendar, GermanForms) {
  EXPECT_EQ(FormatDate(DaysSinceJ2000({2026, 12, 17, 18, 0}), kGerman),
            "17. Dezember 2026, 18:00 UT");
  EXPECT_EQ(FormatDate(DaysSinceJ2000({2025, 3, 3, 6, 5}), kGerman),
            "3. M\xE4rz 2025, 06:05 UT");
  // The year is written without leading zeros here, unlike in IsoDate.
  EXPECT_EQ(FormatDate(DaysSinceJ2000({1, 1, 1, 0, 0}), kGerman), "1. Januar 1, 00:00 UT");
  // 0.7 of a minute past 23:59 rounds up, and the date shown has to move on with the time.
  EXPECT_EQ(FormatDate(DaysSinceJ2000({2026, 12, 31, 23, 59}) + 0.7L / 1440, kGerman),
            "1. Januar 2027, 00:00 UT");
  // In code page 1252 like the program's texts. The escape \xE4 ends by itself before the r, which
  // is no hexadecimal digit.
  const char* const months[] = {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni",
                                "Juli", "August", "September", "Oktober", "November",
                                "Dezember"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(FormatDate(DaysSinceJ2000({2030, m, 9, 9, 9}), kGerman),
              std::string("9. ") + months[m - 1] + " 2030, 09:09 UT");
  }
  // Events are given to the nearest full hour: 00:50 becomes 1 Uhr, 23:30 becomes 0 Uhr of the
  // following day, and 17:29 stays at 17 Uhr.
  EXPECT_EQ(FormatEventDate(DaysSinceJ2000({2025, 1, 10, 0, 50}), kGerman),
            "am 10. Januar 2025, 1 Uhr UT");
  EXPECT_EQ(FormatEventDate(DaysSinceJ2000({2025, 1, 10, 23, 30}), kGerman),
            "am 11. Januar 2025, 0 Uhr UT");
  EXPECT_EQ(FormatEventDate(DaysSinceJ2000({2020, 6, 3, 17, 29}), kGerman),
            "am 3. Juni 2020, 17 Uhr UT");
  EXPECT_EQ(IsoDate(DaysSinceJ2000({2020, 6, 3, 17, 43})), "2020-06-03 17:43 UT");
  // IsoDate fills the year up to four digits.
  EXPECT_EQ(IsoDate(DaysSinceJ2000({800, 2, 1, 0, 0})), "0800-02-01 00:00 UT");
}

TEST(Calendar, EnglishForms) {
  EXPECT_EQ(FormatDate(DaysSinceJ2000({2026, 12, 17, 18, 0}), kEnglish),
            "17 December 2026, 18:00 UT");
  EXPECT_EQ(FormatDate(DaysSinceJ2000({2025, 3, 3, 6, 5}), kEnglish), "3 March 2025, 06:05 UT");
  const char* const months[] = {"January", "February", "March",     "April",   "May",
                                "June",    "July",     "August",    "September", "October",
                                "November", "December"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(FormatDate(DaysSinceJ2000({2030, m, 9, 9, 9}), kEnglish),
              std::string("9 ") + months[m - 1] + " 2030, 09:09 UT");
  }
  // The hour has no leading zero here, whereas FormatDate writes 06:05.
  EXPECT_EQ(FormatEventDate(DaysSinceJ2000({2025, 1, 10, 0, 50}), kEnglish),
            "on 10 January 2025 at 1:00 UT");
  EXPECT_EQ(FormatEventDate(DaysSinceJ2000({2020, 6, 3, 17, 29}), kEnglish),
            "on 3 June 2020 at 17:00 UT");
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"2026-02-30", "\"2026-02-30\" is not possible; February 2026 has the days 01 to 28."},
      {"morgen", "\"morgen\" is not a date; expected is YYYY-MM-DD or YYYY-MM-DDTHH:MM in "
                 "Universal Time (UT), such as 2026-12-17 or 2026-12-17T18:00."},
      {"10000-01-01", "\"10000-01-01\" is not possible; the dates allowed are 0001-01-01 to "
                      "3000-12-31 (as far as the orbital elements reach)."},
  };
  for (const auto& c : bad) EXPECT_EQ(ReadDate(c.text, kEnglish).error, c.message) << c.text;
}

// The date that the film of the running animation is given: read back to the minute.
TEST(Calendar, DateValuesReadBack) {
  // Times between two minutes, both ends of the allowed range, and one just short of a full
  // minute: 3.999999 is 0.0864 seconds before 2000-01-05 12:00 and reads back as that. The ends
  // matter because ReadDate refuses anything beyond them.
  for (const long double t : {DaysSinceJ2000({2026, 12, 17, 18, 0}) + 0.2L / 1440,
                              DaysSinceJ2000({1, 1, 1, 0, 0}), -0.5L, 3.999999L,
                              DaysSinceJ2000({3000, 12, 31, 23, 59})}) {
    const DateReading back = ReadDate(DateValue(t), kGerman);
    ASSERT_TRUE(back.days) << DateValue(t);
    // DateValue keeps whole minutes, so rounding may move the time by up to half a minute either
    // way.
    EXPECT_NEAR(*back.days, t, 0.5L / 1440) << DateValue(t);
  }
  EXPECT_EQ(DateValue(DaysSinceJ2000({2004, 6, 8, 5, 13})), "2004-06-08T05:13");
}

// The clock against the C library's: seconds since 1970-01-01 00:00 UTC, which is 10957.5
// days before J2000.0.
TEST(Calendar, ClockTimeIsTheComputersTime) {
  // The clock is read between two calls of std::time, so its value must lie between theirs however
  // long the test takes.
  const long double before = static_cast<long double>(std::time(nullptr));
  const long double t = ClockTime();
  // std::time drops the fraction of a second, which ClockTime may include; one second more keeps
  // this an upper bound.
  const long double after = static_cast<long double>(std::time(nullptr)) + 1;
  // 1970 to 2000 is 30 * 365 + 7 leap days = 10957 days, and the half day leads on to noon.
  EXPECT_GE(t, before / 86400 - 10957.5L);
  EXPECT_LE(t, after / 86400 - 10957.5L);
}

}  // namespace
}  // namespace animation
