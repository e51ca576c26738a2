// The dark background and the contrast marks: what a dark frame shows where the light one is
// white, each body's contrast against its ground by the palette's relative luminance, the
// marks' places round the discs, and the dark picture that the program writes.
#include "AnimationFixture.h"
#include "FilmReader.h"
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Overlays.h"
#include "picture/Text.h"
#include "program/CommandLine.h"
#include "program/Commands.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace animation {
namespace {

using graphics::Black;
using graphics::Brown;
using graphics::LightBlue;
using graphics::LightCyan;
using graphics::LightGray;
using graphics::LightRed;
using graphics::White;
using graphics::Yellow;

// The relative luminance of a palette entry (WCAG 2), from the components the palette holds.
double Luminance(int index) {
  const auto linear = [](int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const auto& bgr = graphics::PaletteRGB[index];  // blue, green, red
  return 0.2126 * linear(bgr[2]) + 0.7152 * linear(bgr[1]) + 0.0722 * linear(bgr[0]);
}

double Contrast(int a, int b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class LookTest : public AnimationTest {
 protected:
  // The frame at the start's time with these flags, on a cleared screen.
  void Frame(bool dark, bool shadow, bool largeEarth, bool overlays) {
    SetUp(false, shadow, largeEarth, false, overlays);
    ShowInfo = ShowVenusView = overlays;
    Dark = dark;
    UseBackground();
    graphics::ClearScreen();
    for (int i = 0; i < 3; ++i) Step();
    if (overlays) DrawHelpBox(HelpLines(graphics::Language::German));
  }
};

TEST_F(LookTest, LuminanceGivesTheContrastsMeasuredOnTheLightBackground) {
  // The figures that made the marks necessary: the Sun and the shadow on white.
  EXPECT_NEAR(Contrast(Yellow, White), 1.10, 0.005);
  EXPECT_NEAR(Contrast(LightGray, White), 1.74, 0.005);
  EXPECT_NEAR(Contrast(Black, White), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(LightBlue, Black), 2.41, 0.005) << "why the Earth gets a ring in the dark";
}

struct BodyCase {
  const char* name;
  bool shadow, largeEarth;
};

void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.name; }

class DarkFrame : public LookTest, public testing::WithParamInterface<BodyCase> {};

// Where the light frame is white, the dark one never is: the background, the text cells and
// the help box are black there. Only the marker's white ring may stand where the light frame
// has the white beside the Earth, and the letters of the help lines and the label, which the
// dark frame lays out whole where the plain light frame cuts them.
TEST_P(DarkFrame, HoldsNoPixelOfTheWhiteBackground) {
  const BodyCase& c = GetParam();
  for (bool overlays : {false, true}) {
    Frame(false, c.shadow, c.largeEarth, overlays);
    const TestImage light(canvas());
    Frame(true, c.shadow, c.largeEarth, overlays);
    const TestPoint marker = Pixel(MarkerPos);
    const TestRect ring(marker.x() - 3, marker.y() - 3, 7, 7);
    std::vector<TestRect> letters;
    const auto cell = [&](int x, int y, const std::string& text) {
      const int height = canvas().TextHeight(text);
      letters.emplace_back(x, y - height, canvas().TextWidth(text), height);
    };
    for (const HelpRow& row : HelpLayout()) cell(row.x, row.y, row.text);
    cell(0, LabelBottom(), FrameLabel());
    const auto isLetter = [&](int x, int y) {
      return std::any_of(letters.begin(), letters.end(),
                         [&](const TestRect& r) { return r.contains(TestPoint(x, y)); });
    };
    int white = 0;
    for (int y = 0; y < light.height(); ++y) {
      for (int x = 0; x < light.width(); ++x) {
        if (light.pixel(x, y) != graphics::Palette[White]) continue;
        if (c.largeEarth && ring.contains(TestPoint(x, y))) continue;
        if (!overlays && isLetter(x, y)) continue;
        white += At(x, y) == White;
      }
    }
    EXPECT_EQ(white, 0) << (overlays ? "with the overlays" : "without overlays");
    EXPECT_EQ(At(0, graphics::MaxY() / 2), Black) << "the background";
  }
}

// Each body's outermost pixels, as drawn, against the ground they stand on: at least 3 : 1.
TEST_P(DarkFrame, EveryBodyStandsOutFromItsGroundByThreeToOne) {
  const BodyCase& c = GetParam();
  Frame(true, c.shadow, c.largeEarth, false);
  const TestPoint earth = Pixel(EarthPos), venus = Pixel(VenusPos), marker = Pixel(MarkerPos);
  const int ground = Background();
  struct Probe {
    const char* what;
    TestPoint at;
    int against;
  };
  std::vector<Probe> probes = {
      {"the Sun's edge", {SunX + SunRadiusPx + SunRimWidth(), SunY}, ground},
      {"the Earth's edge", {earth.x(), earth.y() - EarthRadiusPx - EarthRingWidth()}, ground},
      {"Venus's edge", {venus.x(), venus.y() + VenusRadiusPx}, ground},
  };
  if (c.largeEarth) {
    // The marker sits on the Earth's rim: its edge stands against the Earth and the ground.
    const int reach = 2 + MarkerRingWidth();
    probes.push_back({"the marker's ring against the ground", {marker.x() - reach, marker.y()},
                      ground});
    probes.push_back({"the marker's ring against the Earth", {marker.x() - reach, marker.y()},
                      LightBlue});
  }
  for (const Probe& probe : probes) {
    const int index = At(probe.at);
    EXPECT_NE(index, ground) << probe.what << " is drawn";
    EXPECT_GE(Contrast(index, probe.against), 3.0)
        << probe.what << " at " << probe.at << ": index " << index;
  }
  // The colours that cover more than an edge: the shadow and its edges, the trail, the texts.
  for (int color : {ShadowColor(), ShadowEdgeColor(), int{graphics::Magenta}, Ink()}) {
    EXPECT_GE(Contrast(color, ground), 3.0) << "colour " << color;
  }
  EXPECT_GE(Contrast(ShadowEdgeColor(), ShadowColor()), 3.0) << "the edges on the shadow";
}

INSTANTIATE_TEST_SUITE_P(Table, DarkFrame,
                         testing::Values(BodyCase{"Plain", false, false},
                                         BodyCase{"ShadowAndLargeEarth", true, true},
                                         BodyCase{"LargeEarthOnly", false, true}),
                         NameFromName());

// With the marks the light background's Sun needs its rim: it stands out from white too.
TEST_F(LookTest, TheSunsRimStandsOutFromWhiteAndTheMarkersRingFromItsRed) {
  EXPECT_GE(Contrast(SunRimColor(), White), 3.0);
  EXPECT_GE(Contrast(SunRimColor(), Yellow), 3.0);
  EXPECT_GE(Contrast(MarkerRingColor(), LightRed), 3.0);
  EXPECT_GE(Contrast(MarkerRingColor(), LightBlue), 3.0);
}

// The marks lie round the discs, MarkWidth() wide (the scale's line width), and the discs keep
// their sizes; in the specified look (light, scale 1) there is none. The Earth's ring is the
// dark look's alone.
struct MarksCase {
  bool dark;
  double scale;
  int width;  // of the Sun's rim and the marker's ring, 0 for none
};

TEST_F(LookTest, MarksLieRoundTheDiscsInTheDarkAndAboveScaleOne) {
  for (const MarksCase& c : {MarksCase{false, 1, 0}, MarksCase{true, 1, 1},
                             MarksCase{false, 1.5, 2}, MarksCase{true, 3, 3},
                             MarksCase{false, 4, 4}}) {
    graphics::SizeScale = c.scale;
    SetUp(false, false, true);
    Dark = c.dark;
    UseBackground();
    graphics::ClearScreen();
    // The Earth up and to the right, its largest disc clear of the screen's edges.
    ModelTime = 365.25L / 8 - TimeStep;
    Step();
    const std::string when =
        std::string(c.dark ? "dark" : "light") + " at scale " + std::to_string(c.scale);
    EXPECT_EQ(ContrastMarks(), c.width > 0) << when;
    if (c.width > 0) {
      EXPECT_EQ(MarkWidth(), c.width) << when;
    }
    const int w = c.width, earthRing = c.dark ? c.width : 0;
    const TestPoint earth = Pixel(EarthPos), marker = Pixel(MarkerPos);
    const int ground = Background();
    const int sun = SunRadiusPx, earthR = EarthRadiusPx, markerR = MarkerRadiusPx;
    EXPECT_EQ(At(SunX + sun, SunY), Yellow) << when;
    if (w > 0) {
      EXPECT_EQ(At(SunX + sun + w, SunY), Brown) << when;
    }
    EXPECT_EQ(At(SunX, SunY - sun - w - 1), ground) << when;
    EXPECT_EQ(At(earth.x(), earth.y() + earthR), LightBlue) << when;
    if (earthRing > 0) {
      EXPECT_EQ(At(earth.x(), earth.y() + earthR + earthRing), LightCyan) << when;
    }
    EXPECT_EQ(At(earth.x(), earth.y() + earthR + earthRing + 1), ground) << when;
    EXPECT_EQ(At(marker.x() + markerR, marker.y()), LightRed) << when;
    EXPECT_EQ(At(marker.x(), marker.y() - markerR), LightRed) << when;
    if (w == 0) continue;
    for (const TestPoint& p : {TestPoint(markerR + 1, 0), TestPoint(-markerR - 1, 0),
                               TestPoint(0, markerR + w), TestPoint(0, -markerR - w)}) {
      EXPECT_EQ(At(marker + p), White) << "the marker's ring at " << p << ", " << when;
    }
  }
}

// "d" is a setting like the others: it goes into the film's command line and back.
TEST_F(LookTest, TheFilmOfTheAnimationIsDarkWhenTheScreenIs) {
  for (bool dark : {false, true}) {
    Dark = dark;
    const std::vector<std::string> arguments = FilmArguments(640, 400);
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--dark"), dark ? 1 : 0);
    std::vector<std::string> line = {"venusbahn"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    Dark = !dark;
    TakeSettings(ReadCommandLine(line, graphics::Language::German));
    EXPECT_EQ(Dark, dark);
    EXPECT_EQ(graphics::WindowColor, graphics::Palette[dark ? Black : White]);
    EXPECT_EQ(graphics::TextBackground, dark ? Black : White);
  }
}

// A notice is the screen's text as the screen would draw it: the same face (at the scale),
// the same size and the same pixels, in the texts' colours on the background.
TEST_F(LookTest, ANoticeIsTheTextAsTheScreenDrawsIt) {
  const std::string text = "Bild gespeichert: venusbahn01.gif";
  for (const double scale : {1.0, 2.0}) {
    for (const bool dark : {false, true}) {
      graphics::SizeScale = scale;
      SetUp(false, false, false);
      Dark = dark;
      UseBackground();
      const std::unique_ptr<graphics::Canvas> notice = NoticeCanvas(text);
      const std::string when =
          std::string(dark ? "dark" : "light") + " at scale " + std::to_string(scale);
      EXPECT_EQ(&notice->Face(), &canvas().Face()) << when;
      ASSERT_EQ(notice->Width(), canvas().TextWidth(text)) << when;
      ASSERT_EQ(notice->Height(), canvas().TextHeight(text)) << when;
      graphics::ClearScreen();
      graphics::OutTextXY(0, notice->Height(), text, Ink());
      const TestImage shown(*notice);
      EXPECT_TRUE(TestImage(canvas()).copy(shown.rect()) == shown.pixels) << when;
      EXPECT_EQ(notice->Row(0)[0], graphics::ToPixel(graphics::Palette[Background()])) << when;
    }
  }
}

// --picture --dark writes the frame that the core draws on a window's canvas of that size.
TEST(DarkPicture, IsWhatTheWindowShows) {
  const ScratchFolder folder;
  const std::string file = (folder.Path() / "dunkel.gif").string();
  const std::vector<std::string> settings = {"--dark", "--shadow", "--large-earth", "--info",
                                             "--venus-view", "--day", "300", "--size", "640x400"};
  std::string command = "env -u DISPLAY '" VENUSBAHN_PROGRAM "' --picture '" + file + "'";
  for (const std::string& s : settings) command += " " + s;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(file, std::ios::binary);
  std::string error;
  const std::vector<std::uint32_t> picture =
      filmtest::ReadStill(filmtest::Bytes(std::istreambuf_iterator<char>(in), {}), error);
  ASSERT_EQ(error, "");

  std::vector<std::string> arguments = {"venusbahn", "--picture", "x.gif"};
  arguments.insert(arguments.end(), settings.begin(), settings.end());
  const CommandLine line = ReadCommandLine(arguments, graphics::Language::German);
  ASSERT_EQ(line.message, "");
  Offscreen drawing(line, "venusbahn");
  drawing.Frame(line.day);
  const graphics::Canvas& canvas = drawing.Canvas();
  ASSERT_EQ(picture.size(), static_cast<std::size_t>(canvas.Width() * canvas.Height()));
  // The texts' cells as the drawing laid them out: the label, the rows, the caption and the
  // help lines, whole in rows on this small screen.
  std::vector<graphics::PixelRect> texts = TextCells();
  const auto cell = [&](int x, int y, const std::string& text) {
    const int height = canvas.TextHeight(text);
    texts.push_back({x, y - height, canvas.TextWidth(text), height});
  };
  for (const HelpRow& row : HelpLayout()) cell(row.x, row.y, row.text);
  cell(0, LabelBottom(), FrameLabel());
  int differing = 0, white = 0, whiteElsewhere = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    differing += picture[i] != (canvas.Pixels()[i] & 0xFFFFFFu);
    if (picture[i] != 0xFFFFFFu) continue;
    ++white;
    const int x = static_cast<int>(i) % canvas.Width(), y = static_cast<int>(i) / canvas.Width();
    whiteElsewhere += std::none_of(texts.begin(), texts.end(), [&](const auto& r) {
      return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
    });
  }
  EXPECT_EQ(differing, 0);
  // The letters are about a twentieth of this small, text-filled screen; a white background
  // would be nine tenths. Outside the texts' cells only the marker's white ring.
  EXPECT_LT(white, static_cast<int>(picture.size()) / 10) << "white only for texts and the ring";
  EXPECT_LT(whiteElsewhere, 100) << "the marker's ring, no more";
  EXPECT_GT(whiteElsewhere, 0) << "the marker's ring";
}

}  // namespace
}  // namespace animation
