// What the rows, the jumps' names and the table of events say with the real sky on: their
// German and English forms, checked at a few dates whose events ERFA's ephemeris gives (the values over
// whole centuries: tests/model/real_sky_erfa.py), and that the teaching model's rows stay as
// they were with it off.
#include "model/Calendar.h"
#include "model/Configurations.h"
#include "model/RealSky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace animation {
namespace {

constexpr graphics::Language kGerman = graphics::Language::German;
constexpr graphics::Language kEnglish = graphics::Language::English;

long double Date(int year, int month, int day, int hour = 0, int minute = 0) {
  return DaysSinceJ2000({year, month, day, hour, minute});
}

// Whether `text` has the form of `pattern`, where each "9" stands for a digit.
bool Shaped(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

class RealSkyRows : public testing::Test {
 protected:
  void SetUp() override { UseRealSky(true); }
  void TearDown() override { UseRealSky(false); }
};

// ERFA's events of 2020 (oracle_events of real_sky_erfa.py): the greatest eastern elongation
// 2020-03-24 22:12 UT at 46.08°, the inferior conjunction 2020-06-03 17:43 UT; on 2020-06-01
// 12:00 UT Venus stands 3.69° east of the Sun. The model is within 0.08 days and 0.035°.
TEST_F(RealSkyRows, ReadAsTheClassSeesThem) {
  const long double t = Date(2020, 6, 1, 12, 0);
  const std::array<std::string, 4> forwards = InfoLines(t, 0.1L, 1, false, 1, kGerman);
  EXPECT_EQ(forwards[0], "1. Juni 2020, 12:00 UT");
  EXPECT_EQ(forwards[1], "Schrittweite 0,1 Tage \xB7 vorw\xE4rts");
  EXPECT_TRUE(forwards[2] == "Elongation 3,7\xB0 \xF6stlich \xB7 nahe der Sonne, nicht zu sehen" ||
              forwards[2] == "Elongation 3,6\xB0 \xF6stlich \xB7 nahe der Sonne, nicht zu sehen")
      << forwards[2];
  EXPECT_EQ(forwards[3], "n\xE4" "chstes Ereignis: untere Konjunktion am 3. Juni 2020, 18 Uhr UT");
  EXPECT_EQ(InfoLines(t, 0.4L, -1, true, 1, kGerman)[3],
            "n\xE4" "chstes Ereignis: gr\xF6\xDF" "te \xF6stliche Elongation (46,1\xB0) am "
            "24. M\xE4rz 2020, 22 Uhr UT");
  UseRealSky(false);
  EXPECT_EQ(InfoLines(t, 0.1L, 1, false, 1, kGerman)[0], "Tag 7457,0") << "the teaching model's day";
}

// The transit of 2012 (ERFA: the inferior conjunction 2012-06-06 01:10 UT, the centres 554"
// apart, less than the Sun's radius) and the conjunction of 2020 without one.
TEST_F(RealSkyRows, AnInferiorConjunctionWithATransitSaysSo) {
  const ConfigurationEvent transit = TheRealSky().NextConfiguration(Date(2012, 5, 1));
  ASSERT_EQ(transit.kind, Configuration::InferiorConjunction);
  EXPECT_EQ(EventName(transit, kGerman), "untere Konjunktion (Venustransit)");
  EXPECT_EQ(InfoLines(Date(2012, 6, 1), 0.1L, 1, false, 1, kGerman)[3],
            "n\xE4" "chstes Ereignis: untere Konjunktion (Venustransit) am 6. Juni 2012, "
            "1 Uhr UT");
  const ConfigurationEvent none = TheRealSky().NextConfiguration(Date(2020, 5, 1));
  ASSERT_EQ(none.kind, Configuration::InferiorConjunction);
  EXPECT_EQ(EventName(none, kGerman), "untere Konjunktion");
  UseRealSky(false);
  EXPECT_EQ(EventName(transit, kGerman), "untere Konjunktion")
      << "the teaching model names no transit";
}

// The same readings in English: the date in the English order, the hour of an event with
// its minutes, the transit and the angle named in English, numbers with a decimal point.
TEST_F(RealSkyRows, InEnglish) {
  const long double t = Date(2020, 6, 1, 12, 0);
  const std::array<std::string, 4> rows = InfoLines(t, 0.1L, 1, false, 1, kEnglish);
  EXPECT_EQ(rows[0], "1 June 2020, 12:00 UT");
  EXPECT_EQ(rows[3], "next event: inferior conjunction on 3 June 2020 at 18:00 UT");
  EXPECT_EQ(InfoLines(t, 0.4L, -1, true, 1, kEnglish)[3],
            "next event: greatest eastern elongation (46.1\xB0) on 24 March 2020 at 22:00 UT");
  const ConfigurationEvent transit = TheRealSky().NextConfiguration(Date(2012, 5, 1));
  EXPECT_EQ(EventName(transit, kEnglish), "inferior conjunction (transit of Venus)");
  const std::vector<std::string> table =
      EventTable(Date(2012, 5, 1), Date(2012, 9, 1), kEnglish);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_TRUE(Shaped(table[0], "2012-06-06 99:99 UT  inferior conjunction         "
                               "transit of Venus"))
      << table[0];
  EXPECT_TRUE(Shaped(table[1], "2012-08-99 99:99 UT  greatest western elongation  99.9\xB0"))
      << table[1];
}

// A line an event, in time order, within the span; the angles in one column; the transits
// of 2004 and 2012 and no other.
TEST(EventTable, OneLineAnEventInTimeOrder) {
  const std::vector<std::string> lines = EventTable(Date(2004, 1, 1), Date(2013, 1, 1), kGerman);
  // Four events in 584 days: 22 or 23 in nine years.
  ASSERT_GE(lines.size(), 22u);
  ASSERT_LE(lines.size(), 23u);
  // What follows the time: the name, and the angle or the transit in the column after the
  // longest name.
  const std::string forms[] = {
      "obere Konjunktion", "untere Konjunktion", "untere Konjunktion           Venustransit",
      "gr\xF6\xDF" "te \xF6stliche Elongation   99,9\xB0",
      "gr\xF6\xDF" "te westliche Elongation  99,9\xB0"};
  std::vector<std::string> transits;
  std::string last;
  for (const std::string& line : lines) {
    ASSERT_GT(line.size(), 21u) << line;
    const std::string time = line.substr(0, 16), rest = line.substr(21);
    EXPECT_TRUE(Shaped(time, "9999-99-99 99:99")) << line;
    EXPECT_EQ(line.substr(16, 5), " UT  ") << line;
    EXPECT_TRUE(std::any_of(std::begin(forms), std::end(forms),
                            [&](const std::string& form) { return Shaped(rest, form); }))
        << line;
    EXPECT_GT(time, last) << line;
    last = time;
    if (rest.ends_with("Venustransit")) transits.push_back(time.substr(0, 10));
  }
  EXPECT_GE(lines.front(), "2004-01-01");
  EXPECT_LT(lines.back(), "2013-01-01");
  EXPECT_EQ(transits, (std::vector<std::string>{"2004-06-08", "2012-06-06"}));
  // A month without an event.
  EXPECT_TRUE(EventTable(Date(2020, 4, 1), Date(2020, 5, 1), kGerman).empty());
}

}  // namespace
}  // namespace animation
