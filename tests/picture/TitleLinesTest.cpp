// A title file's bytes to its lines in code page 1252, case by case.
#include "picture/TitleLines.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plotting {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

struct LinesCase {
  const char* what;
  std::string bytes;
  bool wholeFile;
  Lines expected;
};

class TitleLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(TitleLinesTable, SplitsAndDecodes) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(TitleLines(c.bytes, c.wholeFile), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TitleLinesTable,
    testing::Values(
        LinesCase{"empty file", "", true, {}},
        LinesCase{"one line without line end", "Venus", true, {"Venus"}},
        LinesCase{"LF", "a\nb\n", true, {"a", "b"}},
        LinesCase{"CR LF", "a\r\nb\r\n", true, {"a", "b"}},
        LinesCase{"a lone line end is one empty line", "\n", true, {""}},
        LinesCase{"empty lines keep their place", "a\n\nc\r\n\r\ne", true, {"a", "", "c", "", "e"}},
        LinesCase{"a CR inside a line stays", "a\rb\n", true, {"a\rb"}},
        // "Größe" in UTF-8 and in code page 1252 give the same 1252 bytes.
        LinesCase{"UTF-8 umlauts", "Gr\xC3\xB6\xC3\x9F" "e\n\xE2\x82\xAC", true, {"Gr\xF6\xDF" "e", "\x80"}},
        LinesCase{"code page 1252 umlauts", "Gr\xF6\xDF" "e\n\x80", true, {"Gr\xF6\xDF" "e", "\x80"}},
        LinesCase{"one invalid byte makes the whole file 1252", "\xC3\xB6\n\xF6", true, {"\xC3\xB6", "\xF6"}},
        LinesCase{"a character without a 1252 byte", "\xE2\x86\x92 Venus", true, {"? Venus"}},
        LinesCase{"UTF-8 byte order mark", "\xEF\xBB\xBFTitel\n", true, {"Titel"}},
        LinesCase{"binary bytes stay bytes", "\0\x01\xFF\n\x89PNG"s, true, {"\0\x01\xFF"s, "\x89PNG"}},
        // Bytes cut off after the first byte of a two-byte character: still UTF-8.
        LinesCase{"UTF-8 cut inside a character", "S\xC3\xBC" "d\nS\xC3", false, {"S\xFC" "d", "S"}},
        LinesCase{"a file ending in a 1252 umlaut", "S\xC3\xBC" "d\nS\xC3", true, {"S\xC3\xBC" "d", "S\xC3"}}),
    NameFromWhat());

}  // namespace
}  // namespace plotting
