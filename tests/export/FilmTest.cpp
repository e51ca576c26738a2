// The film writer: films of made-up frames read back through giflib frame by frame, each
// frame as the viewer composes it against the frame put in; the loop, the delays, the
// smallest rectangle, where transparency is used, and the size of colour table and codes.
#include "export/Film.h"

#include "FilmReader.h"
#include "TestHelpers.h"
#include "export/GIF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using filmtest::Bytes;

struct Frame {
  int width = 0, height = 0;
  Bytes pixels;  // colour indices, row by row
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Index i is a colour of its own: red i, green 255 - i, blue 3i.
std::uint32_t ColourOf(int index) {
  return static_cast<std::uint32_t>(index) << 16 | (255u - index) << 8 | ((3u * index) & 0xFF);
}

// A screen that shows one frame at a time: the frame is placed with its top left pixel at
// (7, 2), an origin that is not (0, 0), in ColourOf's colours. A film of it takes whatever
// frame it shows when a frame is added.
struct Screen {
  std::shared_ptr<const Frame*> shown = std::make_shared<const Frame*>(nullptr);

  void Show(const Frame& frame) const { *shown = &frame; }

  exporting::GifImage Image() const {
    exporting::GifImage image{[shown = shown](int x, int y, int count, std::uint8_t* indices) {
      const Frame& frame = **shown;
      const std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(y - 2) * frame.width];
      std::copy_n(row + (x - 7), count, indices);
    }};
    image.x = 7;
    image.y = 2;
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t c = ColourOf(i);
      image.colors[3 * i] = static_cast<std::uint8_t>(c >> 16);
      image.colors[3 * i + 1] = static_cast<std::uint8_t>(c >> 8);
      image.colors[3 * i + 2] = static_cast<std::uint8_t>(c);
    }
    return image;
  }
};

exporting::FilmWriter Filmed(const std::vector<Frame>& frames, int delay) {
  const Screen screen;
  exporting::FilmWriter film(screen.Image(), frames[0].width, frames[0].height, delay);
  for (const Frame& frame : frames) {
    screen.Show(frame);
    film.AddFrame();
  }
  return film;
}

Bytes Encoded(exporting::FilmWriter& film) {
  Bytes bytes;
  film.Encode([&](const std::uint8_t* data, std::size_t count) {
    bytes.insert(bytes.end(), data, data + count);
  });
  return bytes;
}

Bytes MakeFilm(const std::vector<Frame>& frames, int delay) {
  exporting::FilmWriter film = Filmed(frames, delay);
  return Encoded(film);
}

std::vector<std::uint32_t> Colours(const Frame& frame) {
  std::vector<std::uint32_t> colours;
  for (std::uint8_t index : frame.pixels) colours.push_back(ColourOf(index));
  return colours;
}

// Left, top, width, height.
using Box = std::array<int, 4>;

// The smallest rectangle around the pixels in which two frames differ; 0 x 0 when they are
// alike.
Box Difference(const Frame& a, const Frame& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.pixels[static_cast<std::size_t>(y) * a.width + x] ==
          b.pixels[static_cast<std::size_t>(y) * a.width + x]) {
        continue;
      }
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

Frame Blank(int width, int height, std::uint8_t index) {
  return {width, height, Bytes(static_cast<std::size_t>(width) * height, index)};
}

void Disc(Frame& frame, int cx, int cy, int r, std::uint8_t index) {
  for (int y = std::max(0, cy - r); y <= std::min(frame.height - 1, cy + r); ++y) {
    for (int x = std::max(0, cx - r); x <= std::min(frame.width - 1, cx + r); ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) frame.at(x, y) = index;
    }
  }
}

// A scene like the animation's: a background, lines of "text" in two colours that stay,
// a fixed disc, and two discs that move a little from frame to frame.
std::vector<Frame> Scene(int width, int height, int count) {
  std::mt19937 random(7);
  Frame still = Blank(width, height, 15);
  for (int y = height - 20; y < height - 8; ++y) {
    for (int x = 0; x < width; ++x) still.at(x, y) = random() % 3 == 0 ? 0 : 15;
  }
  Disc(still, width / 2, height / 2, 12, 14);
  std::vector<Frame> frames;
  for (int k = 0; k < count; ++k) {
    Frame frame = still;
    Disc(frame, width / 2 + 3 * k - 40, height / 3, 5, 0);
    Disc(frame, 20 + 2 * k, height / 2 + k, 9, 9);
    frames.push_back(std::move(frame));
  }
  return frames;
}

struct FilmCase {
  const char* name;
  std::function<std::vector<Frame>()> frames;
};

void PrintTo(const FilmCase& c, std::ostream* out) { *out << c.name; }

const FilmCase kFilms[] = {
    {"MovingDiscsOverText", [] { return Scene(160, 120, 12); }},
    {"OneFrame", [] { return Scene(50, 40, 1); }},
    {"EveryPixelNewIn200Colours",
     [] {
       std::mt19937 random(3);
       std::vector<Frame> frames;
       for (int k = 0; k < 4; ++k) {
         Frame frame = Blank(64, 48, 0);
         for (auto& p : frame.pixels) p = static_cast<std::uint8_t>(random() % 200);
         frames.push_back(frame);
       }
       return frames;
     }},
    {"AllAlike",
     [] { return std::vector<Frame>(5, Scene(40, 30, 1)[0]); }},
    {"OnlyTheCornersChange",
     [] {
       std::vector<Frame> frames(4, Blank(90, 70, 3));
       frames[1].at(0, 0) = 4;
       frames[2] = frames[1];
       frames[2].at(89, 69) = 5;
       frames[3] = frames[2];
       frames[3].at(89, 0) = 3;
       return frames;
     }},
    {"All256ColoursThenEachChanged",
     [] {
       Frame first = Blank(32, 16, 0);
       for (int i = 0; i < 512; ++i) first.pixels[i] = static_cast<std::uint8_t>(i % 256);
       Frame second = first;
       for (auto& p : second.pixels) p = static_cast<std::uint8_t>(255 - p);
       return std::vector<Frame>{first, second, first};
     }},
    {"TwoColours",
     [] {
       std::vector<Frame> frames;
       for (int k = 0; k < 6; ++k) {
         Frame frame = Blank(70, 50, 201);
         Disc(frame, 10 + 8 * k, 25, 6, 77);
         frames.push_back(frame);
       }
       return frames;
     }},
    {"WideAndFlat", [] { return Scene(1500, 60, 3); }},
};

class FilmRoundTrip : public testing::TestWithParam<FilmCase> {};

TEST_P(FilmRoundTrip, EveryFrameReadsBackAsItWasPutIn) {
  const std::vector<Frame> frames = GetParam().frames();
  const filmtest::Film film = filmtest::ReadFilm(MakeFilm(frames, 7));
  ASSERT_EQ(film.error, "");
  EXPECT_EQ(film.signature, "GIF89a");
  EXPECT_EQ(film.width, frames[0].width);
  EXPECT_EQ(film.height, frames[0].height);
  EXPECT_EQ(film.loops, 0) << "loops for ever";
  ASSERT_EQ(film.frames.size(), frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const filmtest::Frame& frame = film.frames[k];
    const Box stored{frame.left, frame.top, frame.width, frame.height};
    EXPECT_EQ(frame.delay, 7);
    EXPECT_EQ(frame.disposal, 1) << "each frame stays for the next to draw over";
    EXPECT_TRUE(frame.screen == Colours(frames[k])) << "the frame as a viewer shows it";
    if (k == 0) {
      EXPECT_EQ(stored, (Box{0, 0, frames[0].width, frames[0].height}));
      EXPECT_EQ(frame.transparent, -1) << "nothing is behind the first frame";
      continue;
    }
    Box changed = Difference(frames[k - 1], frames[k]);
    if (changed[2] == 0) changed = {0, 0, 1, 1};  // nothing changed: one pixel
    EXPECT_EQ(stored, changed) << "the smallest rectangle around what changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Films, FilmRoundTrip, testing::ValuesIn(kFilms), NameFromName());

// Two colours and a transparent entry: a table of four entries and 2-bit codes, the colour
// of most pixels first.
TEST(Film, FewColoursTakeASmallTableAndShortCodes) {
  const std::vector<Frame> frames = kFilms[6].frames();
  const Bytes bytes = MakeFilm(frames, 4);
  const filmtest::Film film = filmtest::ReadFilm(bytes);
  ASSERT_EQ(film.error, "");
  ASSERT_GE(film.table.size(), 2u);
  EXPECT_LE(film.table.size(), 4u);
  EXPECT_EQ(film.table[0], ColourOf(201)) << "the background, most pixels";
  EXPECT_EQ(film.table[1], ColourOf(77));
  for (const filmtest::Frame& frame : film.frames) EXPECT_EQ(frame.codeSize, 2);
}

// Three colours that stand still and cover more of the picture than the two moving discs:
// the table lists the background and the discs' colours first, so that the changes take
// 2-bit codes with a transparent entry beside them.
TEST(Film, ColoursThatChangeComeFirstInTheTable) {
  Frame still = Blank(120, 90, 40);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 120; ++x) still.at(x, y) = x < 50 ? 50 : x < 90 ? 60 : 70;
  }
  std::vector<Frame> frames;
  for (int k = 0; k < 5; ++k) {
    Frame frame = still;
    Disc(frame, 20 + 5 * k, 60, 6, 1);
    Disc(frame, 90 - 4 * k, 70, 4, 2);
    frames.push_back(frame);
  }
  const filmtest::Film film = filmtest::ReadFilm(MakeFilm(frames, 4));
  ASSERT_EQ(film.error, "");
  ASSERT_EQ(film.table.size(), 8u);
  EXPECT_EQ(std::vector<std::uint32_t>(film.table.begin(), film.table.begin() + 6),
            (std::vector<std::uint32_t>{ColourOf(40), ColourOf(1), ColourOf(2), ColourOf(50),
                                        ColourOf(60), ColourOf(70)}));
  EXPECT_EQ(film.frames[0].codeSize, 3);
  for (std::size_t k = 1; k < film.frames.size(); ++k) EXPECT_EQ(film.frames[k].codeSize, 2);
}

TEST(Film, ManyColoursTakeAsManyEntriesAsTheyNeed) {
  const filmtest::Film film = filmtest::ReadFilm(MakeFilm(kFilms[2].frames(), 4));
  ASSERT_EQ(film.error, "");
  EXPECT_EQ(film.table.size(), 256u) << "200 colours and a transparent entry";
  EXPECT_EQ(film.frames[0].codeSize, 8);
  const filmtest::Film all = filmtest::ReadFilm(MakeFilm(kFilms[5].frames(), 4));
  ASSERT_EQ(all.error, "");
  EXPECT_EQ(all.table.size(), 256u);
  for (const filmtest::Frame& frame : all.frames) {
    EXPECT_EQ(frame.transparent, -1) << "changed pixels of all 256 colours leave no entry free";
  }
}

// Transparency where it makes the frame smaller: between two changes far apart lies a band
// of noise that did not change; shown through, it is one run. Where every pixel of the
// rectangle changed, nothing can be shown through.
TEST(Film, UnchangedNoiseIsShownThroughWhereEverythingChangedNothingIs) {
  std::mt19937 random(11);
  Frame first = Blank(120, 80, 1);
  for (auto& p : first.pixels) p = static_cast<std::uint8_t>(random() % 6);
  Frame second = first;
  second.at(0, 0) = 9;
  second.at(119, 79) = 9;
  Frame third = second;
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) third.at(x, y) = third.at(x, y) == 7 ? 8 : 7;
  }
  const Bytes bytes = MakeFilm({first, second, third}, 4);
  const filmtest::Film film = filmtest::ReadFilm(bytes);
  ASSERT_EQ(film.error, "");
  ASSERT_EQ(film.frames.size(), 3u);
  EXPECT_GE(film.frames[1].transparent, 0);
  EXPECT_EQ(film.frames[1].width, 120);
  EXPECT_EQ(film.frames[2].transparent, -1);
  EXPECT_EQ(film.frames[2].width, 10);
  // The second frame is two pixels, a run of shown-through pixels between them: a few
  // hundred bytes, where the noise itself takes thousands.
  const Bytes still = MakeFilm({first}, 4);
  EXPECT_LT(bytes.size() - still.size(), 400u);
}

TEST(Film, EncodingTwiceGivesTheSameBytes) {
  exporting::FilmWriter film = Filmed(Scene(100, 80, 5), 3);
  EXPECT_EQ(Encoded(film), Encoded(film));
  EXPECT_EQ(film.Frames(), 5);
}

// Each writer holds a film of its own: two films taken frame by frame in turn, each from
// its own source, give the bytes each gives when taken alone.
TEST(Film, TwoFilmsTakenInTurnGiveTheBytesOfEachAlone) {
  const std::vector<Frame> a = Scene(100, 80, 5);
  const std::vector<Frame> b = kFilms[6].frames();
  const Bytes aAlone = MakeFilm(a, 3);
  const Bytes bAlone = MakeFilm(b, 5);
  const Screen screenA, screenB;
  exporting::FilmWriter filmA(screenA.Image(), a[0].width, a[0].height, 3);
  exporting::FilmWriter filmB(screenB.Image(), b[0].width, b[0].height, 5);
  for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
    if (k < a.size()) {
      screenA.Show(a[k]);
      filmA.AddFrame();
    }
    if (k < b.size()) {
      screenB.Show(b[k]);
      filmB.AddFrame();
    }
  }
  EXPECT_EQ(Encoded(filmB), bAlone);
  EXPECT_EQ(Encoded(filmA), aAlone);
}

TEST(Film, DelaysUpToTheFormatsLimit) {
  for (const int delay : {0, 2, 100, 65535}) {
    const filmtest::Film film = filmtest::ReadFilm(MakeFilm(Scene(30, 20, 2), delay));
    ASSERT_EQ(film.error, "");
    for (const filmtest::Frame& frame : film.frames) EXPECT_EQ(frame.delay, delay);
  }
}

TEST(Film, AFilmWithoutPixelsIsAProgrammingError) {
  const Screen screen;
  EXPECT_THROW(exporting::FilmWriter(screen.Image(), 0, 10, 4), std::logic_error);
  EXPECT_THROW(exporting::FilmWriter(screen.Image(), 10, 65536, 4), std::logic_error);
  EXPECT_THROW(exporting::FilmWriter({}, 10, 10, 4), std::logic_error);
}

}  // namespace
