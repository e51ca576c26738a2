// The screen capture: the palette as colour table, every pixel as GetPixelIndex gives it,
// read back with our strict reader and with giflib.
#include "export/ScreenCapture.h"

#include "CoreTestSupport.h"
#include "GifReader.h"
#include "GiflibMemory.h"
#include "ScratchFolder.h"
#include "export/GIF.h"
#include "picture/Shapes.h"
#include "picture/Text.h"


#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ScreenCaptureTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    graphics::SetDefaultPalette();
    graphics::ClearScreen();
  }

  // Saves the rectangle, reads the file back strictly and removes it again.
  giftest::GifFile Capture(int x1, int y1, int x2, int y2) {
    const fs::path path = folder / "bild.gif";
    Save(path, x1, y1, x2, y2);
    giftest::GifFile file;
    EXPECT_EQ(giftest::ReadGif(Contents(path), file), "");
    fs::remove(path);
    return file;
  }

  // The rectangle as the file `path`, which must not exist yet.
  static void Save(const fs::path& path, int x1, int y1, int x2, int y2) {
    exporting::SaveScreenAsGif([path](int) { return path.string(); }, 1, x1, y1, x2, y2);
  }

  static Bytes Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // A frame's kind of content: white ground, filled discs and a polygon in palette colours,
  // a line, text, a disc at intensity 100 (a colour no entry holds) and a pixel that only
  // entry 255 would hold.
  static void DrawScene() {
    using namespace graphics;
    SetFillColor(255, Yellow, Yellow);
    FillEllipse(400, 400, 60, 60);
    SetFillColor(255, LightBlue, Blue);
    FillEllipse(200, 380, 12, 12);
    SetFillColor(100, LightBlue, LightBlue);
    FillEllipse(600, 200, 20, 20);
    SetFillColor(255, DarkGray, DarkGray);
    const CanvasPoint triangle[] = {{420, 420}, {700, 600}, {650, 700}};
    FillPoly(3, triangle);
    Line(0, 100, 799, 120, LightRed);
    OutTextXY(10, 770, "Taste s: Bild speichern, Strg-C: Ende", Black);
    Palette[255] = 0x123456;
    DrawCanvas->SetPixel(5, 5, 0x123456);
  }

  ScratchFolder scratch;
  const fs::path folder = scratch.Path();
};

TEST_F(ScreenCaptureTest, ColorTableIsThePaletteAsAsked) {
  const giftest::GifFile file = Capture(0, 0, 9, 9);
  const int sixBit[16][3] = {{0, 0, 0},    {0, 0, 40},   {0, 40, 0},   {0, 40, 40},
                             {40, 7, 7},   {40, 0, 40},  {40, 30, 0},  {49, 49, 49},
                             {26, 26, 26}, {0, 0, 63},   {9, 63, 9},   {0, 63, 63},
                             {63, 10, 10}, {44, 0, 63},  {63, 63, 18}, {63, 63, 63}};
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    for (int c = 0; c < 3; ++c) {
      const int expected = i == 15 ? 255 : sixBit[i % 16][c] * 4;
      EXPECT_EQ(file.colorTable[3 * i + c], expected);
    }
  }
  // The table comes from the colours asked for, not from what the display shows.
  graphics::PaletteRGB[9] = {1, 2, 3, 0};
  const giftest::GifFile changed = Capture(0, 0, 9, 9);
  EXPECT_EQ(changed.colorTable[27], 3);
  EXPECT_EQ(changed.colorTable[28], 2);
  EXPECT_EQ(changed.colorTable[29], 1);
}

TEST_F(ScreenCaptureTest, EveryPixelIsItsLowestPaletteIndex) {
  DrawScene();
  // Two entries of one colour: the lower index wins.
  graphics::Palette[3] = graphics::Palette[12];
  const giftest::GifFile file = Capture(0, 0, 799, 799);
  ASSERT_EQ(file.width, 800);
  ASSERT_EQ(file.height, 800);
  std::set<int> seen;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 800; ++x) {
      const int index = file.pixels[static_cast<std::size_t>(y) * 800 + x];
      ASSERT_EQ(index, graphics::GetPixelIndex(x, y)) << "at " << x << ", " << y;
      seen.insert(index);
    }
  }
  EXPECT_EQ(file.pixels[0 * 800 + 799], 15);   // white ground
  EXPECT_EQ(file.pixels[400 * 800 + 400], 14);  // the yellow disc
  EXPECT_EQ(file.pixels[200 * 800 + 600], 255); // intensity 100: no entry holds it
  EXPECT_EQ(file.pixels[5 * 800 + 5], 255);     // only entry 255 holds it
  EXPECT_EQ(file.pixels[110 * 800 + 400], 3);   // the red line, merged with entry 3
  EXPECT_TRUE(seen.count(0));                   // the text
  EXPECT_TRUE(seen.count(8));                   // the triangle
}

TEST_F(ScreenCaptureTest, GiflibReadsTheScreensColours) {
  DrawScene();
  const fs::path path = folder / "giflib.gif";
  Save(path, 0, 0, 799, 799);
  const std::vector<std::uint8_t> bytes = Contents(path);
  GiflibInput input{&bytes};
  int error = 0;
  GifFileType* gif = OpenGifInMemory(input, &error);
  ASSERT_NE(gif, nullptr) << GifErrorString(error);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  ASSERT_EQ(gif->SWidth, 800);
  ASSERT_EQ(gif->SHeight, 800);
  const ColorMapObject* colours =
      gif->SavedImages[0].ImageDesc.ColorMap ? gif->SavedImages[0].ImageDesc.ColorMap
                                             : gif->SColorMap;
  const TestImage screen(*graphics::DrawCanvas);
  int offPalette = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 800; ++x) {
      const GifColorType c = colours->Colors[gif->SavedImages[0].RasterBits[y * 800 + x]];
      const graphics::ScreenColor got = c.Red | c.Green << 8 | c.Blue << 16;
      if (graphics::GetPixelIndex(x, y) == 255) {
        ++offPalette;
        ASSERT_EQ(got, 0xFCFCFCu) << "at " << x << ", " << y;  // entry 255 of the table
      } else {
        ASSERT_EQ(got, screen.pixel(x, y)) << "at " << x << ", " << y;
      }
    }
  }
  DGifCloseFile(gif, &error);
  EXPECT_GT(offPalette, 1000);
}

// A screen larger than 1280 x 1024 is stored whole.
TEST_F(ScreenCaptureTest, AreaLargerThan1280x1024IsStoredWhole) {
  DrawScene();
  const giftest::GifFile file = Capture(0, 0, 1919, 1199);
  ASSERT_EQ(file.width, 1920);
  ASSERT_EQ(file.height, 1200);
  for (const auto& [x, y] :
       {std::pair{400, 400}, {799, 799}, {800, 10}, {1279, 1023}, {10, 900}, {1919, 1199}}) {
    EXPECT_EQ(file.pixels[static_cast<std::size_t>(y) * 1920 + x], graphics::GetPixelIndex(x, y))
        << "at " << x << ", " << y;
  }
}

TEST_F(ScreenCaptureTest, RectangleStartsAtItsTopLeftCorner) {
  DrawScene();
  // Inside the canvas, and reaching over its left, top and right edges.
  const std::vector<std::array<int, 4>> rectangles = {
      {340, 350, 459, 449}, {-7, -3, 30, 12}, {790, 795, 805, 810}};
  for (const auto& [x1, y1, x2, y2] : rectangles) {
    SCOPED_TRACE(testing::Message() << x1 << ", " << y1 << " to " << x2 << ", " << y2);
    const giftest::GifFile file = Capture(x1, y1, x2, y2);
    ASSERT_EQ(file.width, x2 - x1 + 1);
    ASSERT_EQ(file.height, y2 - y1 + 1);
    for (int y = 0; y < file.height; ++y) {
      for (int x = 0; x < file.width; ++x) {
        ASSERT_EQ(file.pixels[static_cast<std::size_t>(y) * file.width + x],
                  graphics::GetPixelIndex(x1 + x, y1 + y))
            << "at " << x1 + x << ", " << y1 + y;
      }
    }
  }
}

TEST_F(ScreenCaptureTest, SameScreenGivesTheSameFile) {
  DrawScene();
  Save(folder / "a.gif", 0, 0, 799, 799);
  Save(folder / "b.gif", 0, 0, 799, 799);
  EXPECT_EQ(Contents(folder / "a.gif"), Contents(folder / "b.gif"));
}

TEST_F(ScreenCaptureTest, UnwritableFolderThrowsAndWritesNothing) {
  EXPECT_THROW(Save("/sys/venusbahn01.gif", 0, 0, 799, 799), std::runtime_error);
  EXPECT_FALSE(fs::exists("/sys/venusbahn01.gif"));
}

}  // namespace
