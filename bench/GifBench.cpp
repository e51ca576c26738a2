// Speed of the GIF writer: encodes 1280 x 1024 images (a screen of the running animation,
// random 16-colour and random 256-colour pixels) with our writer and with
// giflib in the same run and prints the median times and their ratio; then times whole
// saves of a 1280 x 1024 screen (capture, encode, write, flush to the disk, name).
// Milliseconds.
// Run: gif_bench [folder for the saved files, default /tmp] (no display needed).
#include "export/GIF.h"
#include "export/ScreenCapture.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Orbits.h"
#include "picture/Scene.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "picture/WorldWindow.h"

#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Both encoders index their images with this size, so every image must hold exactly 1280 * 1024 =
// 1,310,720 bytes, one palette index per pixel.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// Odd, so that Median finds a true middle value: 21 / 2 = 10 picks the eleventh of the sorted
// times.
constexpr int kRuns = 21;

using Bytes = std::vector<std::uint8_t>;

// Filled in main once the screen is drawn and before the first encoding; three bytes per colour,
// so entry 255 sits at 765 to 767.
exporting::ColorTable colorTable;  // the palette's colours, for both writers

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto time = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::milli>(time).count();
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Bytes EncodeOurs(const Bytes& image) {
  // Rows lie one after another without padding: x = 5 in row 2 starts at byte 2 * 1280 + 5 = 2565.
  const auto pixels = [&image](int x, int y, int count, std::uint8_t* to) {
    std::memcpy(to, image.data() + y * kWidth + x, static_cast<std::size_t>(count));
  };
  Bytes out;
  // Two MiB up front, as in EncodeGiflib, so that a growing vector does not distort the times
  // while the output stays below that.
  out.reserve(2 << 20);
  exporting::EncodeGif({pixels, colorTable}, kWidth, kHeight,
                       [&out](const std::uint8_t* bytes, std::size_t count) {
                         out.insert(out.end(), bytes, bytes + count);
                       });
  return out;
}

Bytes EncodeGiflib(const Bytes& image) {
  Bytes out;
  out.reserve(2 << 20);
  // giflib takes a plain function pointer, so this lambda can't capture; the output vector comes
  // back through UserData, set by EGifOpen. Returning the full count reports success.
  const OutputFunc write = [](GifFileType* gif, const GifByteType* bytes, int count) {
    auto* to = static_cast<Bytes*>(gif->UserData);
    to->insert(to->end(), bytes, bytes + count);
    return count;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  GifColorType colors[256];
  for (int i = 0; i < 256; ++i) {
    colors[i] = {colorTable[3 * i], colorTable[3 * i + 1], colorTable[3 * i + 2]};
  }
  ColorMapObject* map = GifMakeMapObject(256, colors);
  EGifSetGifVersion(gif, false);
  // The chain stops at the first failure and keeps the order the format needs: screen description,
  // image description, then the rows.
  bool ok = gif != nullptr && map != nullptr &&
            EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
  Bytes row(kWidth);
  for (int y = 0; ok && y < kHeight; ++y) {
    // EGifPutLine wants a row it may modify, while the image is const and used again in the next
    // run; hence the copy.
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, kWidth, row.begin());
    ok = EGifPutLine(gif, row.data(), kWidth) == GIF_OK;
  }
  // Closing writes the end of the file and frees the writer, so it also runs after a failed row,
  // and its own failure counts too.
  if (gif != nullptr && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (!ok) {
    std::fprintf(stderr, "giflib failed\n");
    std::exit(1);
  }
  return out;
}

// The screen of the running animation: 300 frames with the shadow and the large Earth.
void DrawScreen() {
  graphics::ClearScreen();
  animation::Synodic = false;
  animation::ShowShadow = true;
  animation::LargeEarth = true;
  animation::TimeDirection = 1;
  animation::SetUpOrbits();
  for (int i = 0; i < 300; ++i) {
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
}

// A fixed seed gives the same pixels at every start, so sizes can be compared between runs. The
// remainder keeps the indices in 0 to colours - 1, at most 255 to fit a byte.
Bytes Random(int colours, unsigned seed) {
  std::mt19937 random(seed);
  Bytes image(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto& pixel : image) pixel = static_cast<std::uint8_t>(random() % colours);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp";

  graphics::Initialize(argv[0]);
  plotting::InitializeWorldWindow();
  graphics::Canvas canvas(kWidth, kHeight);
  // Set before DrawScreen and the pixel reads below, which work on this canvas.
  graphics::DrawCanvas = &canvas;
  graphics::ScreenWidth = graphics::ClientWidth = kWidth;
  graphics::ScreenHeight = graphics::ClientHeight = kHeight;
  graphics::SetDefaultPalette();
  graphics::InitGraphics();
  DrawScreen();
  colorTable = exporting::CanvasImage().colors;
  Bytes screen(static_cast<std::size_t>(kWidth) * kHeight);
  // Copied row by row into the layout EncodeOurs reads, outside any timing.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      screen[static_cast<std::size_t>(y) * kWidth + x] =
          static_cast<std::uint8_t>(graphics::GetPixelIndex(x, y));
    }
  }

  struct Case {
    const char* name;
    Bytes image;
  };
  const Case cases[] = {
      {"screen of the animation", screen},
      {"random 16 colours", Random(16, 1)},
      {"random 256 colours", Random(256, 2)},
  };
  std::printf("Encoding %d x %d pixels in memory, median of %d runs:\n", kWidth, kHeight, kRuns);
  std::printf("%-26s %10s %10s %14s %12s %12s\n", "image", "ours ms", "giflib ms",
              "giflib / ours", "ours bytes", "giflib bytes");
  for (const Case& c : cases) {
    std::vector<double> ours, theirs;
    std::size_t ourSize = 0, theirSize = 0;
    // The two writers take turns, so a slow moment of the machine hits both alike.
    for (int run = 0; run < kRuns; ++run) {
      ours.push_back(Milliseconds([&] { ourSize = EncodeOurs(c.image).size(); }));
      theirs.push_back(Milliseconds([&] { theirSize = EncodeGiflib(c.image).size(); }));
    }
    // Above 1 means ours is faster: 10 ms against 4 ms prints 2.5x.
    std::printf("%-26s %10.2f %10.2f %13.1fx %12zu %12zu\n", c.name, Median(ours),
                Median(theirs), Median(theirs) / Median(ours), ourSize, theirSize);
  }

  const std::string file = (folder / "gif_bench_screen.gif").string();
  std::vector<double> saves;
  std::uintmax_t size = 0;
  for (int run = 0; run < kRuns; ++run) {
    saves.push_back(Milliseconds([&] {
      // The naming function ignores its number and gives the same path each time.
      exporting::SaveScreenAsGif([&file](int) { return file; }, 1, 0, 0, graphics::MaxX(),
                                 graphics::MaxY());
    }));
    // Outside the timed part; this overload throws when there is no file, which ends the
    // benchmark.
    size = std::filesystem::file_size(file);
    std::filesystem::remove(file);  // a save never replaces a file
  }
  std::printf("\nWhole save of the %d x %d screen (capture, encode, write, flush to the disk, "
              "name) to %s:\n",
              kWidth, kHeight, file.c_str());
  std::printf("median %.2f ms, fastest %.2f ms, slowest %.2f ms, %ju bytes\n", Median(saves),
              *std::min_element(saves.begin(), saves.end()),
              *std::max_element(saves.begin(), saves.end()), size);
  std::fflush(stdout);
  return 0;
}
