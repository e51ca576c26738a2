/*
 * Checks the conversions between code page 1252, Unicode and UTF-8: chosen characters against a
 * table, all 256 bytes there and back, and strings with characters or bytes that have no direct
 * counterpart.
 */
#include "system/CodePage1252.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

struct CodeCase {
  char32_t unicode;
  int cp1252;
};

TEST(CodePage1252, UnicodeToCp1252MapsTheCodePage) {
  // The euro sign takes byte 0x80, so U+0080 has no byte and gives -1, while U+0081 keeps 0x81,
  // which the code page leaves unassigned.
  const CodeCase cases[] = {
      {U'a', 97},      {U'\u00E4', 228}, {U'\u00DF', 223}, {U'\u20AC', 0x80},
      {U'\u201E', 0x84}, {U'\u0178', 0x9F}, {U'\u00FF', 255}, {U'\u0081', 0x81},
      {U'\u0080', -1},   {U'\u2603', -1},   {U'\U0001F600', -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeToCp1252(c.unicode), c.cp1252) << "U+" << std::hex << int(c.unicode);
  }
}

TEST(CodePage1252, EveryByteRoundTripsThroughUnicodeAndUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    // Holds only if no two bytes share a character, unassigned bytes included.
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
    all += static_cast<char>(b);
  }
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(CodePage1252, Utf8ToCp1252ReplacesWhatItLacks) {
  EXPECT_EQ(Utf8ToCp1252("gro\xC3\x9F \xE2\x82\xAC"), "gro\xDF \x80");
  // The three bytes of U+2603 are one character, hence a single question mark.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83!"), "?!");
  // Bytes that are no UTF-8 are taken as 1252 one by one.
  EXPECT_EQ(Utf8ToCp1252("gro\xDF"), "gro\xDF");
}

TEST(CodePage1252, IsValidUtf8RejectsBrokenSequences) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Erde \xC3\xA4"));
  EXPECT_FALSE(IsValidUtf8("\xE4rde"));          // a 1252 umlaut
  EXPECT_FALSE(IsValidUtf8("\xC3"));             // cut short
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
}

}  // namespace
}  // namespace graphics
