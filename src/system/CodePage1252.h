// Windows-1252 ("ANSI") text: the program keeps every string as 8-bit code page 1252 bytes
// and converts only where text meets Qt or the file system (UTF-8 on Linux).
// Pure code: no Qt.
#pragma once

#include <string>
#include <string_view>

namespace graphics {

// What editors that write UTF-8 may put first in a file; it belongs to no line.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The code page 1252 byte of a Unicode code point, or -1 where 1252 has none. The five
// bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 ... as
// on the original platform, so every byte round-trips.
int UnicodeToCp1252(char32_t codePoint);

// The Unicode code point of a code page 1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);

std::string Cp1252ToUtf8(std::string_view cp1252);

// UTF-8 to code page 1252; a character without a 1252 byte becomes '?', and an invalid
// UTF-8 sequence is taken byte by byte as 1252.
std::string Utf8ToCp1252(std::string_view utf8);

// True when the bytes form valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace graphics
