// The GIF writer: the exact bytes (against a plain writing-out of the algorithm), round
// trips through giflib's decoder and a strict reader of our own, the framing of the data,
// and writing files safely.
#include "export/GIF.h"

#include "GifReader.h"
#include "GiflibMemory.h"
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Image {
  int width = 0;
  int height = 0;
  Bytes pixels;  // row by row
};

std::array<std::uint8_t, 768> SomeColorTable() {
  std::array<std::uint8_t, 768> table{};
  for (int i = 0; i < 768; ++i) table[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
  return table;
}

// The image placed with its top left pixel at (x, y), in SomeColorTable's colours. It reads
// `image`, which must outlive it.
exporting::GifImage ImageAt(const Image& image, int x, int y) {
  const auto pixels = [&image, x, y](int px, int py, int count, std::uint8_t* indices) {
    const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(py - y) * image.width];
    std::copy_n(row + (px - x), count, indices);
  };
  return {pixels, SomeColorTable(), x, y};
}

Bytes Encode(const Image& image) {
  Bytes bytes;
  exporting::EncodeGif(ImageAt(image, 3, 5), image.width, image.height,
                       [&bytes](const std::uint8_t* data, std::size_t count) {
                         bytes.insert(bytes.end(), data, data + count);
                       });
  return bytes;
}

// The writer's algorithm written out plainly, step by step: hash search over 5101 slots, a bit
// mask walking through one byte, a 255-byte block buffer.
Bytes ReferenceGif(const Image& image, const std::array<std::uint8_t, 768>& colorTable) {
  Bytes out;
  int codeOf[5101], prefixOf[5101], suffixOf[5101];
  int codeSize = 9, nextCode = 258, maxCode = 512, currentPrefix = 0;
  bool started = false;
  int bitBuffer = 0, bitMask = 1, blockLength = 0;
  std::uint8_t blockBuffer[255];
  const auto word = [&out](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto resetTable = [&] {
    codeSize = 9;
    nextCode = 258;
    maxCode = 512;
    std::fill(std::begin(codeOf), std::end(codeOf), -1);
  };
  const auto putByte = [&](int b) {
    blockBuffer[blockLength++] = static_cast<std::uint8_t>(b);
    if (blockLength == 255) {
      out.push_back(255);
      out.insert(out.end(), blockBuffer, blockBuffer + 255);
      blockLength = 0;
    }
  };
  const auto putCode = [&](int c) {
    for (int i = 0; i < codeSize; ++i) {
      if (c >> i & 1) bitBuffer |= bitMask;
      bitMask *= 2;
      if (bitMask > 128) {
        putByte(bitBuffer);
        bitBuffer = 0;
        bitMask = 1;
      }
    }
  };
  const auto slot = [&](int prefix, int p) {
    int h = (p << 4) ^ prefix;
    const int step = h == 0 ? 1 : 5101 - h;
    for (;;) {
      if (codeOf[h] == -1) return h;
      if (prefixOf[h] == prefix && suffixOf[h] == p) return h;
      h -= step;
      if (h < 0) h += 5101;
    }
  };
  const int width = std::min(image.width, 65535), height = std::min(image.height, 65535);
  resetTable();
  for (char c : std::string("GIF87a")) out.push_back(static_cast<std::uint8_t>(c));
  word(width);
  word(height);
  out.insert(out.end(), {0xF7, 0, 0});
  out.insert(out.end(), colorTable.begin(), colorTable.end());
  out.push_back(0x2C);
  word(0);
  word(0);
  word(width);
  word(height);
  out.push_back(0);
  out.push_back(8);
  putCode(256);
  for (int r = 0; r < height; ++r) {
    const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(r) * image.width];
    int i = 0;
    if (!started) {
      currentPrefix = row[0];
      i = 1;
      started = true;
    }
    for (; i < width; ++i) {
      const int p = row[i];
      const int s = slot(currentPrefix, p);
      if (codeOf[s] != -1) {
        currentPrefix = codeOf[s];
        continue;
      }
      codeOf[s] = nextCode;
      prefixOf[s] = currentPrefix;
      suffixOf[s] = p;
      putCode(currentPrefix);
      currentPrefix = p;
      ++nextCode;
      if (nextCode > maxCode) {
        if (codeSize == 12) {
          putCode(256);
          resetTable();
        } else {
          ++codeSize;
          maxCode *= 2;
          if (codeSize == 12) --maxCode;
        }
      }
    }
  }
  putCode(currentPrefix);
  putCode(257);
  if (bitMask != 1) putByte(bitBuffer);
  if (blockLength > 0) {
    out.push_back(static_cast<std::uint8_t>(blockLength));
    out.insert(out.end(), blockBuffer, blockBuffer + blockLength);
  }
  out.push_back(0x00);
  out.push_back(0x3B);
  return out;
}

// giflib's decoder, reading from memory.
struct Decoded {
  std::string error;
  int width = 0, height = 0;
  Bytes pixels;
  std::array<std::uint8_t, 768> colorTable{};
};

Decoded DecodeWithGiflib(const Bytes& bytes) {
  GiflibInput input{&bytes};
  Decoded decoded;
  int error = 0;
  GifFileType* gif = OpenGifInMemory(input, &error);
  if (gif == nullptr) {
    decoded.error = GifErrorString(error);
    return decoded;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    decoded.error = GifErrorString(gif->Error);
  } else if (gif->ImageCount != 1 || gif->SColorMap == nullptr ||
             gif->SColorMap->ColorCount != 256) {
    decoded.error = "not one image with 256 colours";
  } else {
    const SavedImage& image = gif->SavedImages[0];
    decoded.width = image.ImageDesc.Width;
    decoded.height = image.ImageDesc.Height;
    const std::size_t count = static_cast<std::size_t>(decoded.width) * decoded.height;
    decoded.pixels.assign(image.RasterBits, image.RasterBits + count);
    for (int i = 0; i < 256; ++i) {
      decoded.colorTable[3 * i] = gif->SColorMap->Colors[i].Red;
      decoded.colorTable[3 * i + 1] = gif->SColorMap->Colors[i].Green;
      decoded.colorTable[3 * i + 2] = gif->SColorMap->Colors[i].Blue;
    }
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

Image Generate(int width, int height, const std::function<int(int x, int y)>& pixel) {
  Image image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>(pixel(x, y));
    }
  }
  return image;
}

Image Random(int width, int height, int colours, unsigned seed) {
  std::mt19937 random(seed);
  return Generate(width, height, [&](int, int) { return static_cast<int>(random() % colours); });
}

// Runs of 1 to `longest` pixels of one of `colours` values, running on across rows.
Image RandomRuns(int width, int height, int colours, int longest, unsigned seed) {
  std::mt19937 random(seed);
  int left = 0, value = 0;
  return Generate(width, height, [&](int, int) {
    if (left-- == 0) {
      left = static_cast<int>(random() % longest);
      value = static_cast<int>(random() % colours);
    }
    return value;
  });
}

// The first n values of a sequence in which no two neighbours occur twice (a de Bruijn
// sequence of pairs of bytes): every pixel after the first makes a new string, so n pixels
// store n - 1 codes.
Bytes NewPairs(std::size_t n) {
  Bytes sequence;
  std::vector<int> a(3, 0);
  std::function<void(int, int)> build = [&](int t, int p) {
    if (sequence.size() >= n) return;
    if (t > 2) {
      if (2 % p == 0) {
        for (int j = 1; j <= p; ++j) sequence.push_back(static_cast<std::uint8_t>(a[j]));
      }
      return;
    }
    a[t] = a[t - p];
    build(t + 1, p);
    for (int j = a[t - p] + 1; j < 256; ++j) {
      a[t] = j;
      build(t + 1, t);
    }
  };
  build(1, 1);
  sequence.resize(n);
  return sequence;
}

// Everything that must hold for one image: the exact bytes, and both decoders give the
// pixels and the colour table back.
void CheckRoundTrip(const Image& image, giftest::GifFile* read = nullptr) {
  const Bytes bytes = Encode(image);
  ASSERT_EQ(bytes, ReferenceGif(image, SomeColorTable()));
  giftest::GifFile file;
  ASSERT_EQ(giftest::ReadGif(bytes, file), "");
  EXPECT_EQ(file.width, image.width);
  EXPECT_EQ(file.height, image.height);
  EXPECT_EQ(file.colorTable, SomeColorTable());
  ASSERT_EQ(file.pixels, image.pixels);
  const Decoded decoded = DecodeWithGiflib(bytes);
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.width, image.width);
  EXPECT_EQ(decoded.height, image.height);
  EXPECT_EQ(decoded.colorTable, SomeColorTable());
  EXPECT_EQ(decoded.pixels, image.pixels);
  if (read) *read = file;
}

// Codes 256, 7, 257 at 9 bits each: 27 bits, 4 data bytes in one sub-block.
TEST(GifWriter, OnePixelGivesTheBytesWorkedOutByHand) {
  const Bytes bytes = Encode(Image{1, 1, {7}});
  Bytes expected = {'G', 'I', 'F', '8', '7', 'a', 0x01, 0x00, 0x01, 0x00, 0xF7, 0x00, 0x00};
  const auto table = SomeColorTable();
  expected.insert(expected.end(), table.begin(), table.end());
  expected.insert(expected.end(), {0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
                                   0x08, 0x04, 0x00, 0x0F, 0x04, 0x04, 0x00, 0x3B});
  EXPECT_EQ(bytes, expected);
}

struct ImageCase {
  const char* name;
  std::function<Image()> make;
  int minClears;  // the image must cross the 12-bit limit this often
};

TEST(GifWriter, ImagesRoundTripToTheExactBytes) {
  const std::vector<ImageCase> cases = {
      {"one pixel", [] { return Image{1, 1, {200}}; }, 0},
      {"one colour, largest size",
       [] { return Generate(1280, 1024, [](int, int) { return 15; }); }, 0},
      {"one row", [] { return Random(1280, 1, 16, 1); }, 0},
      {"one column", [] { return Random(1, 1024, 16, 2); }, 0},
      {"random 16 colours", [] { return Random(640, 480, 16, 3); }, 1},
      {"random 256 colours, largest size", [] { return Random(1280, 1024, 256, 4); }, 100},
      {"random 256 colours, 1280 x 40", [] { return Random(1280, 40, 256, 5); }, 5},
      {"runs of 1 to 60 pixels in 4 values", [] { return RandomRuns(1280, 1024, 4, 60, 11); }, 5},
      {"runs of 1 to 5 pixels in 256 values", [] { return RandomRuns(1000, 300, 256, 5, 12); }, 20},
      {"diagonal bands of all values",
       [] { return Generate(700, 300, [](int x, int y) { return (x + y) & 255; }); }, 0},
      {"screen-like: white, a disc, a line, text-like dots",
       [] {
         return Generate(1280, 1024, [](int x, int y) {
           if ((x - 640) * (x - 640) + (y - 500) * (y - 500) < 90 * 90) return 14;
           if (y == 200 && x > 100 && x < 1100) return 4;
           if (y > 990 && y < 1003 && x < 900 && ((x * 7 + y * 3) % 11 < 4)) return 0;
           return 15;
         });
       },
       0},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    giftest::GifFile file;
    CheckRoundTrip(c.make(), &file);
    EXPECT_GE(file.clears, c.minClears);
  }
}

// The format's 16-bit sizes are the only limit: the tables hold the strings since the last
// clear, whatever the image's size. One colour over 8 million pixels stores runs of more
// than 3000 pixels and clears the table inside a run.
TEST(GifWriter, ImagesLargerThanAScreenOf1280x1024RoundTripToTheExactBytes) {
  const std::vector<ImageCase> cases = {
      {"screen-like, 1920 x 1080",
       [] {
         return Generate(1920, 1080, [](int x, int y) {
           if ((x - 1500) * (x - 1500) + (y - 900) * (y - 900) < 60 * 60) return 2;
           if (y > 1050 && x > 1300 && ((x * 7 + y * 3) % 11 < 4)) return 0;
           return 15;
         });
       },
       0},
      {"random 256 colours, 2000 x 1200", [] { return Random(2000, 1200, 256, 13); }, 150},
      {"one colour, 4000 x 2100", [] { return Generate(4000, 2100, [](int, int) { return 9; }); },
       1},
      {"widest: runs of 1 to 3000 pixels, 65535 x 3",
       [] { return RandomRuns(65535, 3, 3, 3000, 14); }, 0},
      {"tallest: 2 x 65535 in 16 colours", [] { return Random(2, 65535, 16, 15); }, 10},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    giftest::GifFile file;
    CheckRoundTrip(c.make(), &file);
    EXPECT_GE(file.clears, c.minClears);
  }
}

TEST(GifWriter, PixelSourceIsAskedOncePerPixelFromTheOrigin) {
  static std::map<std::pair<int, int>, int> calls;
  calls.clear();
  const auto pixels = [](int x, int y, int count, std::uint8_t* indices) {
    for (int i = 0; i < count; ++i) {
      ++calls[{x + i, y}];
      indices[i] = static_cast<std::uint8_t>((x + i) * y);
    }
  };
  exporting::EncodeGif({pixels, {}, -4, 9}, 30, 20, [](const std::uint8_t*, std::size_t) {});
  ASSERT_EQ(calls.size(), 600u);
  EXPECT_EQ(calls.begin()->first, std::make_pair(-4, 9));
  EXPECT_EQ(calls.rbegin()->first, std::make_pair(25, 28));
  for (const auto& [position, count] : calls) EXPECT_EQ(count, 1);
}

// Pixel streams of every length up to a few thousand (rows as long as the width allows):
// with all pairs new each pixel stores one code, so the image ends on every code count,
// at each code size switch and around the clear after code 4095.
TEST(GifWriter, EveryLengthEndsWithTheEndCodeDirectlyAfterTheLastPixel) {
  const Bytes stream = NewPairs(4000);
  std::set<std::pair<int, int>> endings;  // (clears, next code) at the end code
  for (int n = 1; n <= 4000; ++n) {
    int width = std::min(n, 1280);
    while (n % width != 0) --width;
    if (n / width > 1 && width < 100) continue;  // a prime: no rectangle of n pixels
    const Image image{width, n / width, Bytes(stream.begin(), stream.begin() + n)};
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(n / width));
    giftest::GifFile file;
    CheckRoundTrip(image, &file);
    if (testing::Test::HasFatalFailure()) return;
    endings.insert({file.clears, file.finalNextCode});
  }
  // Ends where a decoder reads the end code one bit wider than the writer wrote it (512,
  // 1024, 2048), on either side of those, with the table one short of full (4095), and
  // directly after the clear.
  for (const std::pair<int, int>& ending :
       {std::pair{0, 258}, {0, 511}, {0, 512}, {0, 513}, {0, 1023}, {0, 1024}, {0, 1025},
        {0, 2047}, {0, 2048}, {0, 2049}, {0, 4094}, {0, 4095}, {1, 258}, {1, 259}}) {
    EXPECT_TRUE(endings.count(ending)) << "no image ended with " << ending.first
                                       << " clears and next code " << ending.second;
  }
}

TEST(GifWriter, DataOf255And256BytesFillSubBlocksExactly) {
  const Bytes stream = NewPairs(400);
  std::map<std::size_t, std::vector<std::size_t>> blocksByLength;
  for (int n = 200; n <= 400; ++n) {
    const Image image{n, 1, Bytes(stream.begin(), stream.begin() + n)};
    const Bytes bytes = Encode(image);
    giftest::GifFile file;
    ASSERT_EQ(giftest::ReadGif(bytes, file), "");
    std::size_t length = 0;
    for (std::size_t b : file.blockSizes) length += b;
    blocksByLength[length] = file.blockSizes;
  }
  ASSERT_TRUE(blocksByLength.count(255));
  ASSERT_TRUE(blocksByLength.count(256));
  EXPECT_EQ(blocksByLength[255], std::vector<std::size_t>{255});
  EXPECT_EQ(blocksByLength[256], (std::vector<std::size_t>{255, 1}));
}

TEST(GifWriter, StartsAfreshForEveryFile) {
  const Image first = Random(300, 200, 256, 7);
  const Image second = Random(120, 90, 16, 8);
  const Bytes alone = Encode(second);
  Encode(first);
  EXPECT_EQ(Encode(second), alone);
}

TEST(GifWriter, EmptyImageAndMissingSourceAreRefused) {
  const Image image{1, 1, {0}};
  const auto ignore = [](const std::uint8_t*, std::size_t) {};
  EXPECT_THROW(exporting::EncodeGif(exporting::GifImage{}, 1, 1, ignore), std::logic_error);
  EXPECT_THROW(exporting::EncodeGif(ImageAt(image, 0, 0), 0, 5, ignore), std::invalid_argument);
  EXPECT_THROW(exporting::EncodeGif(ImageAt(image, 0, 0), 5, -1, ignore), std::invalid_argument);
}

// Writing files: into a scratch folder of its own per test.
class GifFileTest : public testing::Test {
 protected:
  static Bytes Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch;
  const fs::path folder = scratch.Path();
};

// The names bild01.gif, bild02.gif, ... in the scratch folder.
graphics::FileNameFor Numbered(const fs::path& folder, const std::string& stem = "bild") {
  return [folder, stem](int number) {
    return (folder / (stem + (number < 10 ? "0" : "") + std::to_string(number) + ".gif")).string();
  };
}

TEST_F(GifFileTest, WritesTheEncodedBytesAsANewFileBesideAnEarlierOne) {
  const Image image = Random(200, 100, 16, 9);
  const Bytes expected = Encode(image);
  std::ofstream(folder / "bild01.gif") << "an earlier picture";
  EXPECT_EQ(exporting::WriteGifRect(ImageAt(image, 3, 5), Numbered(folder), 1, 3, 5, 202, 104), 2);
  EXPECT_EQ(Contents(folder / "bild02.gif"), expected);
  const Bytes earlier = Contents(folder / "bild01.gif");
  EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "an earlier picture");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"bild01.gif", "bild02.gif"}));
}

// The names are the file system's own, also outside code page 1252.
TEST_F(GifFileTest, NameIsWrittenAsGiven) {
  const Image image{1, 1, {7}};
  exporting::WriteGifRect(ImageAt(image, 0, 0),
                          Numbered(folder, "Gr\u00F6\u00DFe \u0424\u043E\u0442\u043E"), 1, 0,
                          0, 0, 0);
  EXPECT_EQ(scratch.Names(),
            std::vector<std::string>{"Gr\u00F6\u00DFe \u0424\u043E\u0442\u043E01.gif"});
}

// Beyond a screen of 1280 x 1024 the rectangle is stored whole; only the format's 65535
// cuts it.
TEST_F(GifFileTest, RectangleIsCutOnlyAtTheFormatsLargestSize) {
  static std::map<std::pair<int, int>, int> asked;  // rows of the rectangle: (y, x) -> count
  asked.clear();
  const auto wide = [](int x, int y, int count, std::uint8_t* indices) {
    for (int i = 0; i < count; ++i) {
      if (x + i == 0 || x + i >= 65534) ++asked[{y, x + i}];
      indices[i] = static_cast<std::uint8_t>((x + i) ^ y);
    }
  };
  exporting::WriteGifRect({wide}, Numbered(folder), 1, 0, 0, 69999, 1);
  giftest::GifFile file;
  ASSERT_EQ(giftest::ReadGif(Contents(folder / "bild01.gif"), file), "");
  EXPECT_EQ(file.width, 65535);
  EXPECT_EQ(file.height, 2);
  const std::map<std::pair<int, int>, int> expected = {
      {{0, 0}, 1}, {{0, 65534}, 1}, {{1, 0}, 1}, {{1, 65534}, 1}};
  EXPECT_EQ(asked, expected) << "every pixel of columns 0 and 65534 once, none beyond";
  EXPECT_EQ(file.pixels[65535 + 65534], static_cast<std::uint8_t>(65534 ^ 1));

  static int rows = 0;
  rows = 0;
  const auto tall = [](int, int y, int count, std::uint8_t* indices) {
    rows = std::max(rows, y + 1);
    std::fill_n(indices, count, 3);
  };
  exporting::WriteGifRect({tall}, Numbered(folder), 2, 0, 0, 2, 70000);
  ASSERT_EQ(giftest::ReadGif(Contents(folder / "bild02.gif"), file), "");
  EXPECT_EQ(file.width, 3);
  EXPECT_EQ(file.height, 65535);
  EXPECT_EQ(rows, 65535);
}

TEST_F(GifFileTest, EmptyRectangleIsAProgrammingErrorAndWritesNothing) {
  const Image image{1, 1, {7}};
  for (const auto& [x2, y2] : {std::pair{4, 10}, {4, -1}}) {
    try {
      exporting::WriteGifRect(ImageAt(image, 5, 0), Numbered(folder), 1, 5, 0, x2, y2);
      ADD_FAILURE() << "no error for " << x2 << ", " << y2;
    } catch (const std::logic_error& error) {
      EXPECT_NE(std::string(error.what()).find("no pixel"), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(scratch.Names().empty());
}

TEST_F(GifFileTest, FolderThatCannotBeWrittenGivesAGermanMessage) {
  const Image image{1, 1, {7}};
  // Missing folder, and a folder where nobody, root included, may create files.
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {folder / "fehlt", "der Ordner ist nicht vorhanden"},
      {"/sys", "keine Berechtigung"},
  };
  for (const auto& [in, reason] : cases) {
    SCOPED_TRACE(in);
    const std::string message =
        ErrorOf([&] { exporting::WriteGifRect(ImageAt(image, 0, 0), Numbered(in), 1, 0, 0, 0, 0); });
    EXPECT_EQ(message, "Das Bild \"" + (in / "bild01.gif").string() +
                           "\" konnte nicht im Ordner \"" + in.string() +
                           "\" gespeichert werden: " + reason + ".");
    EXPECT_FALSE(fs::exists(in / "bild01.gif"));
  }
  EXPECT_TRUE(scratch.Names().empty());
}

// A write that fails half way (here: the file size limit, as a full disk would) leaves the
// earlier picture as it was and no partial file.
TEST_F(GifFileTest, FailedWriteKeepsTheEarlierPictureAndLeavesNoPartialFile) {
  std::ofstream(folder / "bild01.gif") << "the earlier picture";
  const Image image = Random(1280, 200, 256, 10);
  const std::string message = ErrorWithFileSizeLimit(20000, [&] {
    exporting::WriteGifRect(ImageAt(image, 0, 0), Numbered(folder), 1, 0, 0, 1279, 199);
  });
  EXPECT_EQ(message, "Das Bild \"" + (folder / "bild02.gif").string() +
                         "\" konnte nicht im Ordner \"" + folder.string() +
                         "\" gespeichert werden: die Datei ist zu gro\xDF" ".");
  const Bytes earlier = Contents(folder / "bild01.gif");
  EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "the earlier picture");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"bild01.gif"});
}

}  // namespace
