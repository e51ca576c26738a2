// A strict reader of the GIF files the writer makes, written from the GIF format alone: it
// checks every header byte, the sub-block framing and each LZW code (its width; a clear code
// exactly when the table is full, that is, directly after the code with which the writer
// stored code 4095; the end code directly after the last pixel; the padding bits 0) and
// decodes the pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

struct GifFile {
  int width = 0;
  int height = 0;
  std::array<std::uint8_t, 768> colorTable{};
  std::vector<std::uint8_t> pixels;     // colour indices, row by row
  std::vector<std::size_t> blockSizes;  // the data sub-blocks' counts
  int clears = 0;                       // clear codes after the first one
  int finalNextCode = 0;                // the decoder's next free code at the end code
};

// Empty when the bytes are a file of the expected layout; else what is wrong, and where.
inline std::string ReadGif(const std::vector<std::uint8_t>& bytes, GifFile& file) {
  const auto word = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  const auto where = [](std::size_t at) { return " at byte " + std::to_string(at); };
  if (bytes.size() < 795) return "file too short: " + std::to_string(bytes.size());
  if (std::string(bytes.begin(), bytes.begin() + 6) != "GIF87a") return "no GIF87a signature";
  file.width = word(6);
  file.height = word(8);
  if (bytes[10] != 0xF7 || bytes[11] != 0 || bytes[12] != 0) return "screen descriptor flags";
  std::copy(bytes.begin() + 13, bytes.begin() + 781, file.colorTable.begin());
  if (bytes[781] != 0x2C) return "no image separator";
  if (word(782) != 0 || word(784) != 0) return "image not at 0, 0";
  if (word(786) != file.width || word(788) != file.height) return "image size differs";
  if (bytes[790] != 0) return "image descriptor flags";
  if (bytes[791] != 8) return "minimum code size not 8";

  // Sub-blocks: every one but the last holds 255 bytes, none is empty.
  std::vector<std::uint8_t> data;
  std::size_t at = 792;
  file.blockSizes.clear();
  for (;;) {
    if (at >= bytes.size()) return "data ends without terminator";
    const std::size_t count = bytes[at];
    if (count == 0) break;
    if (!file.blockSizes.empty() && file.blockSizes.back() != 255) {
      return "a sub-block of " + std::to_string(file.blockSizes.back()) + " is not the last" +
             where(at);
    }
    if (at + 1 + count > bytes.size()) return "sub-block runs past the end" + where(at);
    data.insert(data.end(), bytes.begin() + at + 1, bytes.begin() + at + 1 + count);
    file.blockSizes.push_back(count);
    at += 1 + count;
  }
  if (at + 2 != bytes.size() || bytes[at + 1] != 0x3B) return "no trailer directly after data";

  // LZW codes, least significant bit first.
  const std::size_t totalBits = data.size() * 8;
  std::size_t bit = 0;
  const auto bitsAt = [&](std::size_t from, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      const std::size_t b = from + i;
      if (b < totalBits && (data[b / 8] >> (b % 8) & 1)) value |= 1u << i;
    }
    return value;
  };
  // The table: each code's prefix code, last pixel, first pixel and length in pixels.
  std::vector<std::uint32_t> prefixOf(4096), lengthOf(4096, 1);
  std::vector<std::uint8_t> suffixOf(4096), firstOf(4096);
  for (int c = 0; c < 256; ++c) suffixOf[c] = firstOf[c] = static_cast<std::uint8_t>(c);
  const std::size_t pixelCount = static_cast<std::size_t>(file.width) * file.height;
  file.pixels.clear();
  file.pixels.reserve(pixelCount);
  file.clears = 0;
  int width = 9;
  std::uint32_t nextCode = 258;
  std::int32_t previous = -1;  // no code yet since the clear
  bool first = true;
  for (;;) {
    const std::size_t start = bit;
    const auto here = [start] { return " (code at bit " + std::to_string(start) + ")"; };
    const std::uint32_t code = bitsAt(bit, width);
    if (first && code != 256) return "the data does not start with a clear code";
    if (nextCode == 4095 && code != 256 && code != 257) {
      return "no clear code after code 4094 was added" + here();
    }
    if (code == 257) {
      if (file.pixels.size() != pixelCount) {
        return "end code after " + std::to_string(file.pixels.size()) + " of " +
               std::to_string(pixelCount) + " pixels" + here();
      }
      // The writer raises its code size only after the next code is stored; at 512, 1024
      // and 2048 it wrote the end code one bit narrower than this reader reads it.
      const bool narrower = nextCode == 512 || nextCode == 1024 || nextCode == 2048;
      const std::size_t end = bit + static_cast<std::size_t>(width - (narrower ? 1 : 0));
      if (data.size() != (end + 7) / 8) {
        return "data has " + std::to_string(data.size()) + " bytes, the end code ends at bit " +
               std::to_string(end);
      }
      for (std::size_t b = end; b < totalBits; ++b) {
        if (data[b / 8] >> (b % 8) & 1) return "padding bit " + std::to_string(b) + " is 1";
      }
      file.finalNextCode = static_cast<int>(nextCode);
      return "";
    }
    if (bit + static_cast<std::size_t>(width) > totalBits) {
      return "data ends inside a code" + here();
    }
    bit += static_cast<std::size_t>(width);
    if (code == 256) {
      if (!first && nextCode != 4095) {
        return "clear code with next code " + std::to_string(nextCode) + here();
      }
      if (!first) ++file.clears;
      first = false;
      width = 9;
      nextCode = 258;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code > 255) return "first code after a clear is not a pixel" + here();
    } else {
      if (code > nextCode) return "code " + std::to_string(code) + " not yet defined" + here();
      const auto before = static_cast<std::uint32_t>(previous);
      prefixOf[nextCode] = before;
      suffixOf[nextCode] = firstOf[code < nextCode ? code : before];
      firstOf[nextCode] = firstOf[before];
      lengthOf[nextCode] = lengthOf[before] + 1;
      ++nextCode;
      if (nextCode == (1u << width) && width < 12) ++width;
    }
    if (file.pixels.size() + lengthOf[code] > pixelCount) {
      return "a code runs past the last pixel" + here();
    }
    file.pixels.resize(file.pixels.size() + lengthOf[code]);
    std::size_t to = file.pixels.size();
    for (std::uint32_t c = code;; c = prefixOf[c]) {
      file.pixels[--to] = suffixOf[c];
      if (c < 256) break;
    }
    previous = static_cast<std::int32_t>(code);
  }
}

}  // namespace giftest
