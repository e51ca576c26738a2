#include "export/GIF.h"

#include "picture/DrawState.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace exporting {

using graphics::ByteSink;

namespace {

// With a minimum code size m, pixel values are below 2^m, the clear code is 2^m, the end
// code 2^m + 1, new strings get the codes from 2^m + 2 on, and codes start m + 1 bits wide.
constexpr int kLargestCodeSize = 12;
constexpr int kMinimumCodeSize = 8;  // a picture's pixel values are 8 bits
constexpr std::uint32_t kFewestFirstFreeCode = (1u << 2) + 2;  // with the smallest m, 2

// The strings stored since the last clear code, looked up by (prefix code, pixel value).
// Open addressing over 2^13 slots; at most 3838 strings are stored between clears, so the
// table is never more than 47 % full. A slot's key is generation << 20 | prefix << 8 |
// pixel: keys of an older generation count as empty, so a clear only counts the generation
// up. Which slot a string occupies never shows in the file; only the codes do.
constexpr int kHashBits = 13;
constexpr std::uint32_t kHashMask = (1u << kHashBits) - 1;
constexpr std::uint32_t kGenerationShift = 20;
constexpr std::uint32_t kGenerations = 1u << (32 - kGenerationShift);
std::array<std::uint32_t, 1u << kHashBits> slotKey{};
std::array<std::uint16_t, 1u << kHashBits> slotCode{};
std::uint32_t generation = 0;

void ClearTable() {
  if (++generation == kGenerations) {
    slotKey.fill(0);
    generation = 1;
  }
}

inline std::uint32_t Hash(std::uint32_t prefixAndPixel) {
  return (prefixAndPixel * 0x9E3779B1u) >> (32 - kHashBits);
}

// Compressed bytes on their way to the sink in data sub-blocks: a count byte 1 to 255 and
// that many bytes; every sub-block but the last holds 255. Codes are packed least
// significant bit first from bit 0 of each byte.
constexpr std::size_t kSubBlock = 255;
constexpr std::size_t kDataCapacity = kSubBlock * 64;
std::array<std::uint8_t, kDataCapacity + 8> data;
std::array<std::uint8_t, (kDataCapacity / kSubBlock + 1) * (kSubBlock + 1)> framed;

class CodeWriter {
 public:
  explicit CodeWriter(const ByteSink& sink) : sink_(sink) {}

  void Put(std::uint32_t code, int size) {
    bits_ |= std::uint64_t{code} << bitCount_;
    bitCount_ += size;
    if (bitCount_ >= 32) {
      for (int i = 0; i < 4; ++i) data[length_ + i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
      length_ += 4;
      bits_ >>= 32;
      bitCount_ -= 32;
      if (length_ >= kDataCapacity) HandOn(false);
    }
  }

  // The last bits, padded with 0 to a whole byte, and every byte still held.
  void Finish() {
    while (bitCount_ > 0) {
      data[length_++] = static_cast<std::uint8_t>(bits_);
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    HandOn(true);
  }

 private:
  // Hands on the full sub-blocks, and with `all` the short last one too.
  void HandOn(bool all) {
    std::size_t taken = 0;
    std::size_t size = 0;
    while (length_ - taken >= kSubBlock || (all && length_ > taken)) {
      const std::size_t count = std::min(kSubBlock, length_ - taken);
      framed[size++] = static_cast<std::uint8_t>(count);
      std::memcpy(&framed[size], &data[taken], count);
      size += count;
      taken += count;
    }
    if (size > 0) sink_(framed.data(), size);
    std::memmove(data.data(), &data[taken], length_ - taken);
    length_ -= taken;
  }

  const ByteSink& sink_;
  std::uint64_t bits_ = 0;  // code bits not yet in `data`, lowest first
  int bitCount_ = 0;
  std::size_t length_ = 0;  // bytes in `data`
};

void PutWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Signature, screen descriptor, colour table and image descriptor.
void WriteHeader(const ColorTable& colors, int width, int height, const ByteSink& sink) {
  std::array<std::uint8_t, 791> header{'G', 'I', 'F', '8', '7', 'a'};
  PutWord(&header[6], width);
  PutWord(&header[8], height);
  header[10] = 0xF7;  // global colour table of 2^(7+1) entries, 8 bits per primary
  header[11] = 0;     // background colour index
  header[12] = 0;     // no aspect ratio
  std::copy(colors.begin(), colors.end(), header.begin() + 13);
  header[781] = 0x2C;  // image separator
  PutWord(&header[782], 0);
  PutWord(&header[784], 0);
  PutWord(&header[786], width);
  PutWord(&header[788], height);
  header[790] = 0;  // no local colour table, not interlaced
  sink(header.data(), header.size());
}

// Runs of one colour skip the hash table: the strings c, cc, ccc, ... of one pixel value c
// are kept by their length, so that a run costs a few steps instead of a look-up per pixel.
// The strings of k pixels c exist exactly for k = 1 to topRun[c] (each is stored as the one
// before it plus one pixel c), and runCode[c][k] holds their codes. The hash table holds
// all other strings. Each longer run is one more code stored, and at most 4096 - 6 codes
// are stored between two clears, so k stays below kLongestRun whatever the image's size.
constexpr std::uint32_t kLongestRun = 4096;
static_assert(kLongestRun > 4096 - kFewestFirstFreeCode + 1);
std::array<std::array<std::uint16_t, kLongestRun>, 256> runCode;
std::array<std::uint16_t, 256> topRun;
// Per code: the length of the run of one pixel value it stands for (0: none), and the value.
std::array<std::uint16_t, 4096> runLength;
std::array<std::uint8_t, 4096> runValue;

std::array<std::uint8_t, kMaxGifWidth> rowBuffer;  // the pixel source's values of one row

// How many pixels from row[i] on, before `end`, have the value `value`.
static_assert(std::endian::native == std::endian::little, "RunFrom reads bytes as words");
inline int RunFrom(const std::uint8_t* row, int i, int end, std::uint8_t value) {
  const int start = i;
  const std::uint64_t pattern = 0x0101010101010101ull * value;
  while (i + 8 <= end) {
    std::uint64_t word;
    std::memcpy(&word, row + i, 8);
    if (const std::uint64_t differs = word ^ pattern; differs != 0) {
      return i - start + std::countr_zero(differs) / 8;  // the lowest byte comes first
    }
    i += 8;
  }
  while (i < end && row[i] == value) ++i;
  return i - start;
}

// The image's pixels as LZW codes, fed row by row. Strings run on across the ends of rows.
// The code size grows after the code that is emitted together with the storing of code
// 2^(m+1), 2^(m+2), ... 2048 (512, 1024 and 2048 for m = 8); the code emitted together with
// the storing of code 4095 is followed at once by a clear code of 12 bits.
class LzwEncoder {
 public:
  // Puts the first clear code.
  LzwEncoder(const ByteSink& sink, int minimumCodeSize)
      : writer_(sink),
        clearCode_(1u << minimumCodeSize),
        endCode_(clearCode_ + 1),
        firstCodeSize_(minimumCodeSize + 1) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      runCode[c][1] = static_cast<std::uint16_t>(c);
      runLength[c] = 1;
      runValue[c] = static_cast<std::uint8_t>(c);
    }
    runLength[clearCode_] = runLength[endCode_] = 0;
    ResetOnClear();
    writer_.Put(clearCode_, codeSize_);
  }

  void CompressRow(const std::uint8_t* row, int width) {
    int i = 0;
    if (!started_) {  // only the image's very first pixel starts a string by itself
      prefix_ = row[0];
      i = 1;
      started_ = true;
    }
    while (i < width) {
      if (runLength[prefix_] != 0 && runValue[prefix_] == row[i]) {
        i = ExtendRun(row, i, width);
      } else {
        ExtendByHashTable(row[i]);
        ++i;
      }
    }
  }

  // The pending string and the end code. A decoder may already read the end code one bit
  // wider (when nextCode is 512, 1024 or 2048 here for m = 8); the padding bit it then
  // takes is 0, or the data ends.
  void Finish() {
    Emit(prefix_);
    Emit(endCode_);
    writer_.Finish();
  }

 private:
  // An empty table and codes of m + 1 bits: at the start and after each clear code.
  void ResetOnClear() {
    ClearTable();
    tag_ = generation << kGenerationShift;
    topRun.fill(1);
    codeSize_ = firstCodeSize_;
    nextCode_ = endCode_ + 1;
    maxCode_ = 2 * clearCode_;
  }

  void Emit(std::uint32_t code) { writer_.Put(code, codeSize_); }

  // A new string has got code nextCode_: on to the next code, with wider codes from here
  // on, or a clear code and an empty table once the largest code is given.
  void CountStoredCode() {
    if (++nextCode_ <= maxCode_) return;
    if (codeSize_ == kLargestCodeSize) {
      Emit(clearCode_);
      ResetOnClear();
    } else {
      ++codeSize_;
      maxCode_ *= 2;
      if (codeSize_ == kLargestCodeSize) maxCode_ -= 1;
    }
  }

  // The prefix is a run of the value row[i]: takes the whole run of that value from row[i]
  // on at once. Returns the index of the first pixel after it.
  int ExtendRun(const std::uint8_t* row, int i, int width) {
    const std::uint32_t pixel = row[i];
    std::uint32_t length = static_cast<std::uint32_t>(RunFrom(row, i, width, row[i]));
    std::uint32_t matched = runLength[prefix_];
    const int end = i + static_cast<int>(length);
    for (;;) {
      const std::uint32_t top = topRun[pixel];
      if (matched + length <= top) {
        prefix_ = runCode[pixel][matched + length];
        return end;
      }
      // The run outgrows the longest one stored: store it one pixel longer, emit the longest,
      // and go on from its next pixel.
      length -= top - matched + 1;
      runCode[pixel][top + 1] = static_cast<std::uint16_t>(nextCode_);
      topRun[pixel] = static_cast<std::uint16_t>(top + 1);
      runLength[nextCode_] = static_cast<std::uint16_t>(top + 1);
      runValue[nextCode_] = static_cast<std::uint8_t>(pixel);
      Emit(runCode[pixel][top]);
      CountStoredCode();
      matched = 1;
    }
  }

  // The prefix followed by `pixel` as the hash table knows it, or stored there as a new
  // string after the prefix is emitted; the pixel then starts the next string.
  void ExtendByHashTable(std::uint32_t pixel) {
    const std::uint32_t key = prefix_ << 8 | pixel;
    std::uint32_t slot = Hash(key);
    for (;;) {
      const std::uint32_t held = slotKey[slot];
      if (held == (tag_ | key)) {
        prefix_ = slotCode[slot];
        return;
      }
      if ((held >> kGenerationShift) != generation) break;  // a free slot
      slot = (slot + 1) & kHashMask;
    }
    slotKey[slot] = tag_ | key;
    slotCode[slot] = static_cast<std::uint16_t>(nextCode_);
    runLength[nextCode_] = 0;
    Emit(prefix_);
    prefix_ = pixel;
    CountStoredCode();
  }

  CodeWriter writer_;
  const std::uint32_t clearCode_;
  const std::uint32_t endCode_;
  const int firstCodeSize_;
  int codeSize_ = 0;
  std::uint32_t nextCode_ = 0;  // the code the next new string gets
  std::uint32_t maxCode_ = 0;   // nextCode_ beyond it widens the codes or clears the table
  std::uint32_t tag_ = 0;       // the current generation in a slot key's place
  std::uint32_t prefix_ = 0;    // code of the longest string matched so far
  bool started_ = false;
};

void CheckSize(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("GIF image of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels: no pixel to write");
  }
}

}  // namespace

void EncodeGif(const GifImage& image, int width, int height, const ByteSink& sink) {
  CheckSize(width, height);
  if (image.pixels == nullptr) throw std::logic_error("GIF encoder: no pixel source");
  width = std::min(width, kMaxGifWidth);
  height = std::min(height, kMaxGifHeight);
  WriteHeader(image.colors, width, height, sink);
  EncodeImageData(image.pixels, image.x, image.y, width, height, kMinimumCodeSize, sink);
  static constexpr std::uint8_t kTrailer = 0x3B;
  sink(&kTrailer, 1);
}

void EncodeImageData(const PixelSourceProc& source, int x, int y, int width, int height,
                     int minimumCodeSize, const ByteSink& sink) {
  const std::uint8_t codeSize = static_cast<std::uint8_t>(minimumCodeSize);
  sink(&codeSize, 1);
  LzwEncoder encoder(sink, minimumCodeSize);
  for (int r = 0; r < height; ++r) {
    source(x, y + r, width, rowBuffer.data());
    encoder.CompressRow(rowBuffer.data(), width);
  }
  encoder.Finish();
  static constexpr std::uint8_t kTerminator = 0x00;  // the block of size 0
  sink(&kTerminator, 1);
}

int WriteGifFile(const GifImage& image, const graphics::FileNameFor& nameFor, int firstNumber,
                 int width, int height) {
  CheckSize(width, height);
  return graphics::WriteNewFile({graphics::TextLanguage, graphics::kPictureNotSaved}, nameFor,
                                firstNumber,
                                [&](const ByteSink& sink) { EncodeGif(image, width, height, sink); });
}

int WriteGifRect(GifImage image, const graphics::FileNameFor& nameFor, int firstNumber, int x1,
                 int y1, int x2, int y2) {
  image.x = x1;
  image.y = y1;
  const auto extent = [](int from, int to, int largest) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{to} - from + 1, 0, largest));
  };
  return WriteGifFile(image, nameFor, firstNumber, extent(x1, x2, kMaxGifWidth),
                      extent(y1, y2, kMaxGifHeight));
}

}  // namespace exporting
