// The parameter file's bytes to the four run parameters, case by case.
#include "program/RunParameterFile.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace animation {
namespace {

using namespace std::string_literals;

// One row of the table: the raw bytes of a file and the four values they must give. The bytes are
// a std::string because a row may hold a zero byte, and timeDirection is 1 for forwards or -1 for
// backwards.
struct ParseCase {
  const char* what;
  std::string bytes;
  bool synodic, largeEarth, showShadow;
  int timeDirection;
};

class ParseRunParametersTable : public testing::TestWithParam<ParseCase> {};

// Passing true marks the bytes as the complete file, so a missing line has a definite meaning and
// all four values must be set, even for an empty file.
TEST_P(ParseRunParametersTable, GivesTheFourParameters) {
  const ParseCase& c = GetParam();
  const RunParameterLines got = ParseRunParameters(c.bytes, true);
  // This has to be an ASSERT: the lines below dereference the optionals, which is undefined when
  // one is empty.
  ASSERT_TRUE(got.synodic && got.largeEarth && got.showShadow && got.timeDirection);
  EXPECT_EQ(*got.synodic, c.synodic) << c.what;
  EXPECT_EQ(*got.largeEarth, c.largeEarth) << c.what;
  EXPECT_EQ(*got.showShadow, c.showShadow) << c.what;
  EXPECT_EQ(*got.timeDirection, c.timeDirection) << c.what;
}

// In the row of binary bytes the s suffix keeps the leading zero byte; a plain literal would end
// there and repeat the empty file. Its lines begin with \0, \x1A and \xFF, so three times no, and
// the missing fourth line gives -1.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseRunParametersTable,
    testing::Values(
        ParseCase{"j n j + gives synodic, small Earth, shadow, forwards", "j\nn\nj\n+\n", true, false, true, 1},
        ParseCase{"the same with CR LF", "j\r\nn\r\nj\r\n+\r\n", true, false, true, 1},
        ParseCase{"line 2 is the Earth and line 3 the shadow", "n\nj\nn\n+\n", false, true, false, 1},
        ParseCase{"all yes, no line end at the end", "j\nj\nj\n+", true, true, true, 1},
        ParseCase{"only the first character counts", "ja bitte\njawohl\njein\n+ vorwaerts\n", true, true, true, 1},
        ParseCase{"a capital J means no", "J\nJ\nJ\n+\n", false, false, false, 1},
        ParseCase{"a blank before the j means no", " j\nj\nj\n-\n", false, true, true, -1},
        ParseCase{"any other direction character is backwards", "j\nj\nj\nx\n", true, true, true, -1},
        ParseCase{"two lines: no shadow, backwards", "j\nj\n", true, true, false, -1},
        ParseCase{"empty file", "", false, false, false, -1},
        ParseCase{"further lines are ignored", "n\nn\nn\n+\nj\nj\n", false, false, false, 1},
        // An empty line is a line of its own, with either line end.
        ParseCase{"empty first line, LF", "\nj\nj\n+\n", false, true, true, 1},
        ParseCase{"empty first line, CR LF", "\r\nj\r\nj\r\n+\r\n", false, true, true, 1},
        ParseCase{"empty lines in the middle, LF", "j\n\n\n+\n", true, false, false, 1},
        ParseCase{"empty last line, LF", "j\nj\nj\n\n", true, true, true, -1},
        ParseCase{"a lone line end", "\n", false, false, false, -1},
        ParseCase{"a UTF-8 byte order mark before line 1", "\xEF\xBB\xBFj\nj\nj\n+\n", true, true, true, 1},
        ParseCase{"binary bytes", "\0j\x89PNG\r\n\x1A\n\xFF\xFEj"s, false, false, false, -1},
        ParseCase{"a long first line", std::string(100000, 'j') + "\nn\nj\n+\n", true, false, true, 1}),
    NameFromWhat());

TEST(ParseRunParameters, BytesCutShortGiveOnlyTheLinesBegun) {
  // A read that failed: lines whose first character was read count, the rest is unknown.
  RunParameterLines got = ParseRunParameters("j\nj", false);
  // An empty optional equals neither true nor false, so this checks presence and value together.
  EXPECT_EQ(got.synodic, true);
  EXPECT_EQ(got.largeEarth, true);
  EXPECT_FALSE(got.showShadow.has_value());
  EXPECT_FALSE(got.timeDirection.has_value());

  got = ParseRunParameters("j\nn\n", false);
  EXPECT_EQ(got.synodic, true);
  EXPECT_EQ(got.largeEarth, false);
  EXPECT_FALSE(got.showShadow.has_value());

  // Complete, the same empty bytes would give no and backwards.
  got = ParseRunParameters("", false);
  EXPECT_FALSE(got.synodic.has_value());
}

}  // namespace
}  // namespace animation
