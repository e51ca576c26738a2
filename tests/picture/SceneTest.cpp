// The frame on the canvas: bodies, shadow, marker and texts in their colours at the pixels
// the world window gives; nothing of an earlier frame stays behind after a switch; the
// drawing per frame is fixed and small; far-away positions draw nothing wrong.
#include "AnimationFixture.h"
#include "TestHelpers.h"

#include "model/Calendar.h"
#include "model/Configurations.h"
#include "picture/Glyphs.h"
#include "picture/Layout.h"
#include "picture/Overlays.h"
#include "picture/Services.h"
#include "picture/Text.h"
#include "program/WindowState.h"


#include <chrono>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace animation {
namespace {

using graphics::Black;
using graphics::DarkGray;
using graphics::LightBlue;
using graphics::LightGray;
using graphics::LightRed;
using graphics::Magenta;
using graphics::White;
using graphics::Yellow;

// The texts as the user sees them, in code page 1252.
const std::string kSidereal = " siderisch";
const std::string kSynodic = " synodisch";
const std::string kGeocentricSidereal = " geozentrisch, siderisch";
const std::string kGeocentricSynodic = " geozentrisch, synodisch";
const std::string kHelp1 =
    " \"r\": siderisch/synodisch, \"z\": Schatten ein/aus, \"->\": schneller, \"<-\": langsamer, "
    "\"e\": Einzelschritt ein/aus, ";
const std::string kHelp2 =
    " \"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, \"Ctrl-C\": "
    "Abbruch des Programmes";
// The same in English, as po/en.po has them.
const std::string kSiderealEnglish = " sidereal";
const std::string kSynodicEnglish = " synodic";
const std::string kGeocentricSynodicEnglish = " geocentric, synodic";
const std::string kHelp1English =
    " \"r\": sidereal/synodic, \"z\": shadow on/off, \"->\": faster, \"<-\": slower, "
    "\"e\": single step on/off, ";
const std::string kHelp2English =
    " \"-\": direction of time, \"g\": large/small Earth, \"s\": save picture, \"Ctrl-C\": "
    "quit the program";

// A screen of width x height pixels at a projector scale.
struct ScaledScreen {
  int width, height;
  double scale;
};

std::ostream& operator<<(std::ostream& out, const ScaledScreen& s) {
  return out << s.width << " x " << s.height << " at scale " << s.scale;
}

class SceneTest : public AnimationTest {
 protected:
  // The first frame of the plain animation on that screen.
  void FirstFrameOn(const ScaledScreen& s) {
    UseScreen(s.width, s.height);
    graphics::SizeScale = s.scale;
    SetUp(false, false, false);
    Step();
  }

  // True when the canvas shows `text` at (x, y) in black: writing it again changes nothing
  // in the rows above `below`.
  bool ShowsText(int x, int y, const std::string& text, int below = 1 << 30) {
    const TestImage before = TestImage(canvas());
    graphics::OutTextXY(x, y, text, Black);
    const int rows = std::min(below, before.height());
    const TestRect top(0, 0, before.width(), rows);
    return TestImage(canvas()).copy(top) == before.copy(top);
  }

  // The current frame drawn on a clean canvas of the same size, cleared in the background in
  // use, with Venus's trail as it stands drawn whole first: what the screen must show when no
  // shape of an earlier frame stays behind and none has punched the trail.
  TestImage Fresh() {
    graphics::Canvas clean(canvas().Width(), canvas().Height());
    graphics::Canvas* const screen = graphics::DrawCanvas;
    graphics::DrawCanvas = &clean;
    graphics::ClearScreen();
    graphics::SetTextStyle(12, 0);
    ForEachTrailRun(VenusTrail,
                    [](int y, int x0, int x1) { graphics::Line(x0, y, x1, y, Magenta); });
    PaintFrame(ModelTime);
    graphics::DrawCanvas = screen;
    return TestImage(clean);
  }

  // The help lines `help1` and `help2`, as the frame draws them on each screen: in rows that
  // fit the width, the last where line 2 stands, the cells apart, in the bottom quarter.
  void ExpectHelpRowsFitOn(const std::vector<ScaledScreen>& screens, const std::string& help1,
                           const std::string& help2) {
    for (const ScaledScreen& s : screens) {
      SCOPED_TRACE(testing::Message() << s);
      FirstFrameOn(s);
      const std::vector<HelpRow> layout = HelpLayout();
      const int x = layout.front().x, right = s.width - kLayoutMargin;
      EXPECT_EQ(x + canvas().TextWidth(" "), std::max(kLayoutMargin, canvas().TextWidth(" ")))
          << "the first glyph the margin from the left edge";
      const bool linesFit =
          x + canvas().TextWidth(help1) <= right && x + canvas().TextWidth(help2) <= right;
      EXPECT_EQ(layout.size() == 2, linesFit);
      std::string joined;
      for (size_t i = 0; i < layout.size(); ++i) {
        const HelpRow& row = layout[i];
        SCOPED_TRACE(row.text);
        EXPECT_LE(row.x + canvas().TextWidth(row.text), right);
        EXPECT_TRUE(ShowsText(row.x, row.y, row.text));
        if (i > 0) {
          EXPECT_GE(row.y - layout[i - 1].y, graphics::TextHeightT) << "cells apart";
        }
        joined += row.text.substr(1);
      }
      EXPECT_EQ(joined, help1.substr(1) + help2.substr(1)) << "every row begins with the margin";
      EXPECT_EQ(layout.back().y, s.height - kLayoutMargin);
      EXPECT_GE(layout.front().y - graphics::TextHeightT, s.height - s.height / 4)
          << "in the bottom quarter";
    }
  }


  // Pixels that differ from the fresh frame: a shape of an earlier frame left behind, or a
  // text cut by a later shape. Empty when the screen is the fresh frame.
  std::vector<std::string> CompareWithFresh() {
    const TestImage fresh = Fresh();
    const TestImage& screen = TestImage(canvas());
    std::vector<std::string> stale;
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        if (screen.pixel(x, y) == fresh.pixel(x, y)) continue;
        if (stale.size() < 5) {
          stale.push_back(std::to_string(x) + "," + std::to_string(y) + " shows index " +
                          std::to_string(At(x, y)) + ", fresh " +
                          std::to_string(fresh.pixel(x, y)));
        } else {
          stale.back() = "...";
        }
      }
    }
    return stale;
  }
};

TEST_F(SceneTest, FirstFrameShowsSunEarthAndVenusInTheirColours) {
  Step();
  EXPECT_EQ(ModelTime, StartTime + StartStep);
  const TestPoint sun(SunX, SunY), earth = Pixel(EarthPos), venus = Pixel(VenusPos);
  EXPECT_EQ(sun, TestPoint(400, 400));  // the middle of the 800 x 800 offscreen screen
  EXPECT_EQ(At(sun), Yellow);
  EXPECT_EQ(At(SunX + 18, SunY), Yellow);
  EXPECT_EQ(At(SunX, SunY - 18), Yellow);
  EXPECT_EQ(At(SunX + 22, SunY), White);
  EXPECT_EQ(At(earth), LightBlue);
  EXPECT_EQ(At(earth.x() + 4, earth.y()), LightBlue);
  EXPECT_EQ(At(earth.x(), earth.y() + 7), White);
  EXPECT_EQ(At(venus), Black);
  EXPECT_EQ(At(venus.x() - 4, venus.y()), Black);
  EXPECT_EQ(At(venus.x() - 7, venus.y()), White);
  // The Earth on her orbit (left of the Sun, half a year on), Venus on hers.
  EXPECT_NEAR(std::hypot(earth.x() - SunX, earth.y() - SunY), 799 / 2.2, 1.5);
  EXPECT_NEAR(std::hypot(venus.x() - SunX, venus.y() - SunY), 0.72 * 799 / 2.2, 1.5);
  EXPECT_LT(earth.x(), SunX - 300);

  const auto counts = Histogram();
  EXPECT_EQ(counts[LightRed], 0) << "no marker with the small Earth";
  EXPECT_EQ(counts[LightGray], 0) << "no shadow";
  EXPECT_EQ(counts[16], 0) << "only palette colours";
}

TEST_F(SceneTest, LabelAndHelpLinesAreWrittenAtTheirAnchors) {
  ASSERT_EQ(kSidereal.size(), 10u);
  ASSERT_EQ(kHelp1.size(), 112u);
  ASSERT_EQ(kHelp2.size(), 98u);
  Step();
  const int w = graphics::TextWidthT, maxY = graphics::MaxY();
  EXPECT_EQ(w, canvas().TextWidth("T")) << "the set-up chose Courier 12";
  EXPECT_TRUE(ShowsText(0, 2 * w, kSidereal));
  EXPECT_TRUE(ShowsText(0, maxY - 5, kHelp2));
  // Line 1 stands high enough that line 2's cell leaves it whole: writing it again at its
  // anchor changes nothing anywhere.
  const int help1 = std::min(maxY - w - 10, maxY - 5 - canvas().TextHeight(kHelp2));
  EXPECT_TRUE(ShowsText(0, help1, kHelp1));
  EXPECT_FALSE(ShowsText(0, 2 * w, kSynodic)) << "the check tells the labels apart";

  Step('r');
  EXPECT_TRUE(ShowsText(0, 2 * w, kSynodic)) << "the new label covers the old one";
}

// A run in English: its label and help lines at the same anchors, each label in its place
// of the one it replaces.
class EnglishSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    language = graphics::Language::English;
    SceneTest::SetUp();
  }
};

TEST_F(EnglishSceneTest, LabelAndHelpLinesAreWrittenAtTheirAnchors) {
  Step();
  const int w = graphics::TextWidthT, maxY = graphics::MaxY();
  EXPECT_TRUE(ShowsText(0, 2 * w, kSiderealEnglish));
  EXPECT_TRUE(ShowsText(0, maxY - 5, kHelp2English));
  const int help1 = std::min(maxY - w - 10, maxY - 5 - canvas().TextHeight(kHelp2English));
  EXPECT_TRUE(ShowsText(0, help1, kHelp1English));
  EXPECT_FALSE(ShowsText(0, 2 * w, kSidereal)) << "the check tells the languages apart";
  Step('r');
  EXPECT_TRUE(ShowsText(0, 2 * w, kSynodicEnglish));
  Step('w');
  EXPECT_TRUE(ShowsText(0, 2 * w, kGeocentricSynodicEnglish));
  Step('w');
  EXPECT_TRUE(ShowsText(0, 2 * w, kSynodicEnglish)) << "the longer label goes whole";
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
  // Esc starts the scene anew in the same language.
  Step(window::key::Esc);
  Step();
  EXPECT_EQ(graphics::TextLanguage, graphics::Language::English);
  EXPECT_TRUE(ShowsText(0, 2 * w, Synodic ? kSynodicEnglish : kSiderealEnglish));
  EXPECT_TRUE(ShowsText(0, maxY - 5, kHelp2English));
}

// A run of the browser page: its second help line names the key "Ende", which ends it there
// (Ctrl+C copies); the first is the desktop's.
class PageSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    pageTexts = true;
    SceneTest::SetUp();
  }
};

TEST_F(PageSceneTest, TheSecondHelpLineNamesTheKeyEnde) {
  Step();
  const int w = graphics::TextWidthT, maxY = graphics::MaxY();
  const std::string help2 =
      " \"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, \"Ende\": "
      "Abbruch des Programmes";
  EXPECT_TRUE(ShowsText(0, maxY - 5, help2));
  EXPECT_FALSE(ShowsText(0, maxY - 5, kHelp2)) << "the check tells the lines apart";
  const int help1 = std::min(maxY - w - 10, maxY - 5 - canvas().TextHeight(help2));
  EXPECT_TRUE(ShowsText(0, help1, kHelp1));
}

// The help lines broken for a screen too narrow for them, one pixel per letter.
int Letters(const std::string& text) { return static_cast<int>(text.size()); }

TEST(HelpRows, BreakAfterTheSeparatorsIntoTheFewestAndMostEvenRows) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"lines that fit are unchanged", {" aa, bb, cc", "dd, ee"}, 11, {" aa, bb, cc", "dd, ee"}},
      {"two even rows, not a full one and a short one", {" aa, bb, cc, dd"}, 14,
       {" aa, bb, ", " cc, dd"}},
      {"three rows", {" aa, bb, cc, dd, ee, ff"}, 10, {" aa, bb, ", " cc, dd, ", " ee, ff"}},
      {"an item wider than the screen stays whole", {" aa, bbbbbbbbbbbb, cc"}, 8,
       {" aa, ", " bbbbbbbbbbbb, ", " cc"}},
      {"a line without separators stays whole", {" abcdefghij"}, 5, {" abcdefghij"}},
      {"each line broken on its own", {" aa, bb", " cc, dd, ee"}, 8,
       {" aa, bb", " cc, ", " dd, ee"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpRows(c.lines, c.width, Letters), c.rows) << c.name;
  }
}

// A line's items, each with the ", " after it.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items(1);
  for (size_t i = 0; i < line.size(); ++i) {
    items.back() += line[i];
    if (i > 0 && line[i - 1] == ',' && line[i] == ' ' && i + 1 < line.size()) items.emplace_back();
  }
  return items;
}

// Every way to break each help line, tried: no breaking that fits (each row within the width
// or one item alone) has fewer rows, or as many with a narrower widest row.
TEST(HelpRows, NoOtherBreakingOfTheHelpLinesHasFewerOrMoreEvenRows) {
  for (int width = 20; width <= 130; ++width) {
    SCOPED_TRACE(testing::Message() << width << " letters");
    for (const std::string& line : {kHelp1, kHelp2, kHelp1English, kHelp2English}) {
      const std::vector<std::string> rows = HelpRows({line}, width, Letters);
      const std::vector<std::string> items = Items(line);
      size_t fewest = items.size() + 1;
      int narrowest = 0;
      for (unsigned breaks = 0; breaks < 1u << (items.size() - 1); ++breaks) {
        size_t count = 0;
        int widest = 0;
        bool fits = true;
        std::string row = items[0];
        size_t inRow = 1;
        for (size_t k = 1; k <= items.size(); ++k) {
          if (k == items.size() || (breaks >> (k - 1) & 1)) {
            fits = fits && (Letters(row) <= width || inRow == 1);
            widest = std::max(widest, Letters(row));
            ++count;
            if (k < items.size()) row = " " + items[k], inRow = 1;
          } else {
            row += items[k], ++inRow;
          }
        }
        if (fits && (count < fewest || (count == fewest && widest < narrowest))) {
          fewest = count, narrowest = widest;
        }
      }
      int widest = 0;
      std::string joined;
      for (const std::string& r : rows) {
        widest = std::max(widest, Letters(r));
        joined += r.substr(joined.empty() ? 0 : 1);
      }
      EXPECT_EQ(joined, line) << "each row after the first begins with the margin";
      EXPECT_EQ(rows.size(), fewest);
      EXPECT_EQ(widest, narrowest);
    }
  }
}

// At the scales of projectors: the help lines in rows that fit between the margins, the
// last cell ending the margin above the bottom, the cells apart.
TEST_F(SceneTest, HelpRowsFitTheScreenAboveScaleOne) {
  ExpectHelpRowsFitOn({{1366, 768, 2}, {1920, 1080, 3}, {3840, 2160, 4}, {1366, 768, 1.5},
                       {1024, 768, 1.5}, {1920, 1080, 1.5}},
                      kHelp1, kHelp2);
}

// The English lines, of other lengths, on those screens and on others.
TEST_F(EnglishSceneTest, HelpRowsFitTheScreenAboveScaleOne) {
  ExpectHelpRowsFitOn({{1366, 768, 2}, {1920, 1080, 3}, {3840, 2160, 4}, {1366, 768, 1.5},
                       {1024, 768, 1.5}, {1920, 1080, 1.5}, {1280, 720, 2}, {1600, 900, 1.5},
                       {2560, 1440, 3}, {1280, 1024, 1.5}},
                      kHelp1English, kHelp2English);
}

// Where rows at the scale's face would cover more than the bottom quarter of the screen, the
// texts take the largest smaller face in which the rows fit there: whole, the margin kept
// from the right and the bottom.
TEST_F(SceneTest, HelpLinesTakeASmallerFaceWhereRowsWouldCoverTheMiddle) {
  for (const ScaledScreen& s : {ScaledScreen{800, 800, 3}, ScaledScreen{800, 800, 4}}) {
    SCOPED_TRACE(testing::Message() << s);
    FirstFrameOn(s);
    const std::vector<HelpRow> layout = HelpLayout();
    ASSERT_GT(layout.size(), 2u);
    const graphics::GlyphFace* full = graphics::FindGlyphFace(graphics::ScaledPixels(16, s.scale), false);
    ASSERT_TRUE(full);
    EXPECT_LT(graphics::TextHeightT, full->height) << "a smaller face than the scale's";
    std::string joined;
    for (const HelpRow& row : layout) {
      EXPECT_LE(row.x + canvas().TextWidth(row.text), s.width - kLayoutMargin) << row.text;
      EXPECT_TRUE(ShowsText(row.x, row.y, row.text));
      joined += row.text.substr(1);
    }
    EXPECT_EQ(joined, kHelp1.substr(1) + kHelp2.substr(1));
    EXPECT_EQ(layout.back().y, s.height - kLayoutMargin);
    EXPECT_GE(layout.front().y - graphics::TextHeightT, s.height - s.height / 4);
  }
}

// In the plain frame at scale 1 the two lines stand as they always did, also where the
// screen cuts them.
TEST_F(SceneTest, HelpLinesStayWholeInThePlainFrame) {
  const ScaledScreen screens[] = {{640, 480, 1}, {1024, 768, 1}};
  for (const ScaledScreen& s : screens) {
    SCOPED_TRACE(testing::Message() << s);
    FirstFrameOn(s);
    const std::vector<HelpRow> layout = HelpLayout();
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].text, kHelp1);
    EXPECT_EQ(layout[1].text, kHelp2);
    EXPECT_EQ(layout[1].y, graphics::MaxY() - 5);
    EXPECT_TRUE(ShowsText(0, layout[0].y, kHelp1));
    EXPECT_GT(canvas().TextWidth(kHelp1), s.width) << "the screen cuts line 1";
  }
}

// The shadow and its erase lines sweep over the top left corner once per synodic period;
// the label stays whole in every frame.
TEST_F(SceneTest, LabelStaysWholeWhileTheShadowSweepsOverIt) {
  SetUp(true, true, false);
  TimeStep = 4;
  int crossed = 0;  // frames in which the shadow reached the label's cell
  const int w = graphics::TextWidthT;
  const int h = canvas().TextHeight(kSynodic);
  const int labelWidth = canvas().TextWidth(kSynodic);
  for (int i = 0; i < 150; ++i) {
    Step();
    const Shadow sh = ShadowConstruction(VenusPolar.Longitude, Pixel(VenusPos).x(),
                                          Pixel(VenusPos).y());
    crossed += std::min(sh.f1.x, sh.f2.x) < labelWidth && std::min(sh.f1.y, sh.f2.y) < 2 * w - h;
    ASSERT_TRUE(ShowsText(0, 2 * w, kSynodic)) << "frame " << i;
  }
  EXPECT_GT(crossed, 0) << "the shadow never came near the label: the test shows nothing";
}

TEST_F(SceneTest, SynodicFrameKeepsTheEarthOnThePositiveXAxis) {
  SetUp(true, false, false);
  Step();
  const TestPoint earth = Pixel(EarthPos);
  EXPECT_EQ(earth, TestPoint(plotting::WorldToPixelX(1), SunY));
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(Pixel(EarthPos), earth);
  EXPECT_EQ(At(earth), LightBlue);
}

TEST_F(SceneTest, LargeEarthCarriesTheMarkerOnItsRimAndADotAtItsCentre) {
  SetUp(false, false, true);
  Step();
  const TestPoint earth = Pixel(EarthPos), marker = Pixel(MarkerPos);
  EXPECT_EQ(At(earth), LightRed) << "centre dot";
  EXPECT_EQ(At(earth.x() + 15, earth.y()), LightBlue);
  EXPECT_EQ(At(earth.x(), earth.y() - 23), LightBlue);
  EXPECT_EQ(At(marker), LightRed);
  EXPECT_NEAR(std::hypot(marker.x() - earth.x(), marker.y() - earth.y()), 25, 1);
  // At 182.725 days the marker stands at about 240 + 12 x 0.0986 degrees around the Earth.
  const double degrees = std::atan2(earth.y() - marker.y(), marker.x() - earth.x()) * 180 / M_PI;
  EXPECT_NEAR(degrees + 360, 241.2, 3);
}

TEST_F(SceneTest, ShadowIsAGreyTriangleBehindVenusWithBlackEdges) {
  SetUp(false, true, false);
  Step();
  const TestPoint v = Pixel(VenusPos);
  const Shadow s = ShadowConstruction(VenusPolar.Longitude, v.x(), v.y());
  const auto along = [&](ShadowPoint from, ShadowPoint to, double f) {
    return TestPoint(static_cast<int>(std::lround(from.x + f * (to.x - from.x))),
                  static_cast<int>(std::lround(from.y + f * (to.y - from.y))));
  };
  const ShadowPoint vp{v.x(), v.y()}, mid{(s.f1.x + s.f2.x) / 2, (s.f1.y + s.f2.y) / 2};
  // Inside the triangle, away from Venus: grey. Behind Venus on the far side of the Sun.
  const TestPoint inside = along(vp, mid, 0.2);
  ASSERT_TRUE(TestImage(canvas()).rect().contains(inside));
  EXPECT_EQ(At(inside), LightGray);
  EXPECT_GT(std::hypot(inside.x() - SunX, inside.y() - SunY),
            std::hypot(v.x() - SunX, v.y() - SunY));
  // On both edges beyond Venus: black.
  EXPECT_TRUE(Near(along(vp, s.f1, 0.2), Black));
  EXPECT_TRUE(Near(along(vp, s.f2, 0.2), Black));
  // The edges start on the Sun's rim and lie over the Sun.
  EXPECT_NEAR(std::hypot(s.a.x - SunX, s.a.y - SunY), SunRadiusPx, 0.75);
  EXPECT_NEAR(std::hypot(s.b.x - SunX, s.b.y - SunY), SunRadiusPx, 0.75);
  EXPECT_EQ(At(s.a.x, s.a.y), Black) << "the edges lie over the Sun's rim";
  EXPECT_EQ(At(s.b.x, s.b.y), Black);
  EXPECT_EQ(Histogram()[16], 0) << "only palette colours";
}

TEST_F(SceneTest, WithoutShadowNoGreyAndNoEdgesAppear) {
  SetUp(false, false, true);
  for (int i = 0; i < 5; ++i) Step();
  const auto counts = Histogram();
  EXPECT_EQ(counts[LightGray], 0);
  // Black only in Venus's disc and in the texts.
  const TestPoint v = Pixel(VenusPos);
  const int textTop = 2 * graphics::TextWidthT - canvas().TextHeight(kSidereal);
  const int helpTop = HelpLayout().front().y - canvas().TextHeight(kHelp1);
  int stray = 0;
  for (int y = 0; y < canvas().Height(); ++y) {
    for (int x = 0; x < canvas().Width(); ++x) {
      if (At(x, y) != Black) continue;
      const bool inVenus = std::hypot(x - v.x(), y - v.y()) <= VenusRadiusPx + 1;
      const bool inText = (y >= textTop && y < 2 * graphics::TextWidthT) || y >= helpTop;
      stray += !inVenus && !inText;
    }
  }
  EXPECT_EQ(stray, 0);
}

struct SwitchCase {
  const char* name;
  bool synodic, shadow, largeEarth;  // before the key
  int key;
  bool geocentric = false, trail = false;  // before the key
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SceneSwitch : public SceneTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SceneSwitch, LeavesNothingOfTheOldShapesBehind) {
  const SwitchCase& c = GetParam();
  SetUp(c.synodic, c.shadow, c.largeEarth, c.geocentric, c.trail);
  TimeStep = StartStep * 16;  // the bodies move several pixels per step
  for (int i = 0; i < 10; ++i) Step();
  ASSERT_EQ(CompareWithFresh(), std::vector<std::string>{}) << "before the key";
  Step(c.key);
  if (ShowTrail && (c.key == 'r' || c.key == 'w' || c.key == 'b')) {
    EXPECT_EQ(TrailPixels(VenusTrail), 1u) << "the trail begins afresh at Venus";
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{}) << "frame " << i << " after the key";
    Step();
  }
  if (c.key == 'z' && c.shadow) {
    EXPECT_EQ(Histogram()[LightGray], 0) << "no grey after z off";
  }
  if (c.key == 'b' && c.trail) {
    EXPECT_EQ(Histogram()[Magenta], 0) << "no trail after b off";
  }
  if (c.trail && c.key != 'b') {
    EXPECT_GT(Histogram()[Magenta], 0) << "the trail goes on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SceneSwitch,
    testing::Values(SwitchCase{"ToSynodic", false, false, false, 'r'},
                    SwitchCase{"ToSiderealWithShadowAndLargeEarth", true, true, true, 'r'},
                    SwitchCase{"ShadowOn", false, false, false, 'z'},
                    SwitchCase{"ShadowOnSynodic", true, false, true, 'z'},
                    SwitchCase{"ShadowOff", false, true, false, 'z'},
                    SwitchCase{"ShadowOffSynodicLargeEarth", true, true, true, 'z'},
                    SwitchCase{"EarthLarge", false, false, false, 'g'},
                    SwitchCase{"EarthSmall", false, false, true, 'g'},
                    SwitchCase{"EarthSmallSynodicWithShadow", true, true, true, 'g'},
                    SwitchCase{"TimeReversed", false, true, true, '-'},
                    SwitchCase{"FromTheEarth", false, false, false, 'w'},
                    SwitchCase{"FromTheEarthSynodicWithShadowAndTrail", true, true, false, 'w',
                               false, true},
                    SwitchCase{"FromTheSunWithShadowLargeEarthAndTrail", false, true, true, 'w',
                               true, true},
                    SwitchCase{"FromTheSunSynodic", true, false, true, 'w', true, false},
                    SwitchCase{"TrailOn", false, true, false, 'b'},
                    SwitchCase{"TrailOnFromTheEarthLargeEarth", false, true, true, 'b', true},
                    SwitchCase{"TrailOff", false, true, true, 'b', false, true},
                    SwitchCase{"TrailOffFromTheEarthSynodic", true, true, false, 'b', true, true},
                    SwitchCase{"ToSynodicWithTrail", false, true, false, 'r', false, true},
                    SwitchCase{"ToSiderealFromTheEarthWithTrail", true, false, true, 'r', true,
                               true},
                    SwitchCase{"ShadowOnWithTrailFromTheEarth", false, false, false, 'z', true,
                               true},
                    SwitchCase{"ShadowOffWithTrail", true, true, true, 'z', false, true},
                    SwitchCase{"EarthLargeWithTrailFromTheEarth", false, true, false, 'g', true,
                               true},
                    SwitchCase{"TimeReversedWithTrailFromTheEarth", true, true, true, '-', true,
                               true},
                    SwitchCase{"FilmWithShadowAndTrail", true, true, true, 'f', false, true}),
    NameFromName());

// A long trail (a sixth of the screen, in more than 10000 runs) goes with "b", "r" and "w" at
// a cost that does not grow with it: the areas the front end must repaint are as few as for
// any frame (painted over run by run, each run would be one), and the frame is the one on a
// clean screen.
TEST_F(SceneTest, ALongTrailGoesInOneRepaint) {
  for (const int key : {'b', 'r', 'w'}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(key)));
    SetUp(false, true, false, false, true);
    graphics::ClearScreen();
    TimeStep = MaxTimeStep;
    for (int i = 0; i < 300; ++i) Step();
    int runs = 0;
    ForEachTrailRun(VenusTrail, [&](int, int, int) { ++runs; });
    EXPECT_GT(runs, 10000);
    int areas = 0;
    canvas().OnChange = [&](const graphics::PixelRect&) { ++areas; };
    Step(key);
    canvas().OnChange = nullptr;
    EXPECT_LT(areas, 100);
    EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
    EXPECT_EQ(TrailPixels(VenusTrail), key == 'b' ? 0u : 1u) << "the trail begins afresh at Venus";
  }
}

// The view from the Earth on the 800 x 800 screen: 799 / 3.8 pixels to the unit, the Earth
// in the middle, the Sun one unit from her and Venus 0.72 units from the Sun.
TEST_F(SceneTest, FromTheEarthTheEarthStandsInTheMiddleAndTheSunOneUnitAway) {
  const double unit = 799 / 3.8;
  for (const bool synodic : {false, true}) {
    SCOPED_TRACE(synodic ? "synodic" : "sidereal");
    graphics::ClearScreen();
    SetUp(synodic, false, false, true);
    Step();
    const TestPoint earth = Pixel(EarthPos), venus = Pixel(VenusPos), sun(SunX, SunY);
    EXPECT_EQ(earth, TestPoint(400, 400)) << "399.5 rounds to the even neighbour";
    EXPECT_EQ(At(earth), LightBlue);
    EXPECT_EQ(At(sun), Yellow);
    EXPECT_EQ(At(venus), Black);
    EXPECT_NEAR(std::hypot(sun.x() - 399.5, sun.y() - 399.5), unit, 1);
    EXPECT_NEAR(std::hypot(venus.x() - sun.x(), venus.y() - sun.y()), 0.72 * unit, 1.5);
    EXPECT_TRUE(ShowsText(0, 2 * graphics::TextWidthT, synodic ? kGeocentricSynodic
                                                               : kGeocentricSidereal));
    const int oneSun = Histogram()[Yellow];
    EXPECT_GT(oneSun, 1200);
    // A month on, the Sun has gone on round the Earth, or stands still on her left.
    TimeStep = 3;
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(At(sun), synodic ? Yellow : White);
    if (synodic) {
      EXPECT_EQ(sun, TestPoint(189, 400)) << "(-1, 0): 399.5 - 210.26";
    }
    EXPECT_EQ(At(SunX, SunY), Yellow);
    EXPECT_EQ(Pixel(EarthPos), earth);
    EXPECT_EQ(Histogram()[Yellow], oneSun) << "one Sun, and nothing left of an old one";
  }
}

// Venus's trail lies over the grey shadow and under Venus, the Earth, the shadow's edges and
// the texts: no pixel of it ever shows grey, though the shadow keeps falling on it.
TEST_F(SceneTest, TrailLiesOverTheGreyShadowAndUnderEverythingElse) {
  SetUp(false, true, true, true, true);
  TimeStep = 1.6L;
  int besideGrey = 0;
  for (int i = 0; i < 400; ++i) {
    Step();
    if (i % 10 != 9) continue;
    ForEachTrailRun(VenusTrail, [&](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) {
        ASSERT_NE(At(x, y), LightGray) << x << "," << y << " frame " << i;
        besideGrey += At(x + 1, y) == LightGray || At(x - 1, y) == LightGray;
      }
    });
    ASSERT_EQ(At(Pixel(VenusPos)), Black);
  }
  EXPECT_GT(besideGrey, 0) << "the shadow never fell on the trail: the test shows nothing";
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

struct CircleCase {
  const char* name;
  bool geocentric, synodic;
  double sunX, sunY;  // the Sun's centre in world units: where the circle's centre lies
};

void PrintTo(const CircleCase& c, std::ostream* out) { *out << c.name; }

class TrailCircle : public SceneTest, public testing::WithParamInterface<CircleCase> {};

// Where the Sun stands still, Venus's trail is her orbit: a circle of 0.72 units about the
// Sun, closed after 600 days in each of these views.
TEST_P(TrailCircle, IsVenussOrbitWhereTheSunStandsStill) {
  const CircleCase& c = GetParam();
  SetUp(c.synodic, false, false, c.geocentric, true);
  TimeStep = 0.8L;
  for (int i = 0; i < 750; ++i) Step();
  const double unit = plotting::ScaleY;
  const double cx = (c.sunX - plotting::WorldXMin) * unit,
               cy = (plotting::WorldYMax - c.sunY) * unit;
  std::vector<bool> bins(72);  // five degrees each
  int pixels = 0;
  for (int y = 0; y < canvas().Height(); ++y) {
    for (int x = 0; x < canvas().Width(); ++x) {
      if (At(x, y) != Magenta) continue;
      ++pixels;
      EXPECT_NEAR(std::hypot(x - cx, y - cy), 0.72 * unit, 1) << x << "," << y;
      bins[static_cast<size_t>((std::atan2(cy - y, x - cx) / M_PI + 1) * 36) % 72] = true;
    }
  }
  EXPECT_EQ(std::count(bins.begin(), bins.end(), true), 72) << "the circle is closed";
  EXPECT_LT(pixels, 8 * 0.72 * unit) << "and drawn once";
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Views, TrailCircle,
                         testing::Values(CircleCase{"FromTheSunSidereal", false, false, 0, 0},
                                         CircleCase{"FromTheSunSynodic", false, true, 0, 0},
                                         CircleCase{"FromTheEarthSynodic", true, true, -1, 0}),
                         NameFromName());

// Eight years seen from the Earth: five synodic periods, the trail closes into the rosette
// of five loops. Their inner points, the inferior conjunctions at 292.2 (2k - 1) days, lie
// 0.28 units from the Earth towards the Sun, whose direction is then 2 pi / 365.25 days
// times that time plus pi: 108, 324, 180, 36 and 252 degrees, each 216 degrees on. The
// outer points, the superior conjunctions, lie 1.72 units away.
TEST_F(SceneTest, EightYearsFromTheEarthDrawTheFiveLoopRosette) {
  SetUp(false, false, false, true, true);
  TimeStep = 0.8L;
  while (ModelTime < StartTime + 2922 + 1) Step();
  const double unit = plotting::ScaleY;
  const double cx = -plotting::WorldXMin * unit, cy = plotting::WorldYMax * unit;
  struct Polar {
    double r, degrees;
  };
  std::vector<Polar> inner;
  double outer = 0;
  for (int y = 0; y < canvas().Height(); ++y) {
    for (int x = 0; x < canvas().Width(); ++x) {
      if (At(x, y) != Magenta) continue;
      const double r = std::hypot(x - cx, y - cy);
      outer = std::max(outer, r);
      ASSERT_GT(r, 0.28 * unit - 1) << x << "," << y;
      const double degrees = std::fmod(std::atan2(cy - y, x - cx) * 180 / M_PI + 360, 360);
      if (r < 0.28 * unit + 4) inner.push_back({r, degrees});
    }
  }
  EXPECT_NEAR(outer, 1.72 * unit, 1);
  // Each loop's innermost pixels around its inner point, which the loop is symmetric about.
  const double expected[] = {36, 108, 180, 252, 324};
  for (const double direction : expected) {
    SCOPED_TRACE(direction);
    double nearest = INFINITY;
    for (const Polar& p : inner) {
      if (std::abs(p.degrees - direction) < 20) nearest = std::min(nearest, p.r);
    }
    ASSERT_NEAR(nearest, 0.28 * unit, 1);
    double sum = 0;
    int count = 0;
    for (const Polar& p : inner) {
      if (std::abs(p.degrees - direction) < 20 && p.r <= nearest + 1.5) sum += p.degrees, ++count;
    }
    EXPECT_NEAR(sum / count, direction, 1);
  }
  for (const Polar& p : inner) {
    bool nearOne = false;
    for (const double direction : expected)
      nearOne = nearOne || std::abs(p.degrees - direction) < 20;
    EXPECT_TRUE(nearOne) << "a sixth loop at " << p.degrees << " degrees";
  }
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

// The overlays of the keys "i", "n", "v", "a" and "h", driven through the frame cycle (a
// jump lands in the step): ticks without the window's timer.
class OverlayTest : public SceneTest {
 protected:
  using SceneTest::SetUp;
  void SetUp() override {
    SceneTest::SetUp();
    window::SetupDone = true;  // SceneTest set the orbits up itself
  }

  void Tick(int key = -1) {
    if (key >= 0) window::QueueKey(key);
    animation().Tick();
  }

  // The keys one per tick, each followed by `frames` ticks without a key.
  void Keys(const std::string& keys, int frames = 0) {
    for (char key : keys) {
      Tick(static_cast<unsigned char>(key));
      for (int i = 0; i < frames; ++i) Tick();
    }
  }

  // True when the rows under the label show `lines` in the overlays' font, written in their
  // pieces, the first letter under the label's first letter, and nothing after them: the
  // rows of the screen, and one more, equal those of a clean canvas with the lines on it,
  // over the whole width or the first `width` pixels.
  bool ShowsRows(const std::vector<std::string>& lines, int width = 0) {
    graphics::Canvas clean(canvas().Width(), canvas().Height());
    graphics::Canvas* const screen = graphics::DrawCanvas;
    const int widthT = graphics::TextWidthT, heightT = graphics::TextHeightT;
    const int labelBottom = LabelBottom(), indent = widthT;
    graphics::DrawCanvas = &clean;
    graphics::SetTextStyle(16, 1);
    const int blank = clean.TextWidth(" "), height = clean.TextHeight(" ");
    for (size_t i = 0; i < lines.size(); ++i) {
      int x = indent - blank;
      for (const std::string& piece : RowPieces(lines[i])) {
        graphics::OutTextXY(x, labelBottom + static_cast<int>(i + 1) * height, piece, Black);
        x += clean.TextWidth(piece);
      }
    }
    graphics::DrawCanvas = screen;
    graphics::TextWidthT = widthT;  // the scene's font's, as the screen has it
    graphics::TextHeightT = heightT;
    const TestRect rows(0, labelBottom, width > 0 ? width : clean.Width(),
                        static_cast<int>(lines.size() + 1) * height);
    return TestImage(canvas()).copy(rows) == TestImage(clean).copy(rows);
  }

  // The information's lines as the rows show them now, in the language of the texts.
  static std::array<std::string, 4> Info() {
    return InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep, graphics::SizeScale,
                     graphics::TextLanguage);
  }

  // The inset's pixels of each colour.
  std::array<int, 17> InsetHistogram() {
    const InsetSquare sq = InsetPlace();
    std::array<int, 17> counts{};
    for (int y = sq.top; y < sq.top + sq.size; ++y) {
      for (int x = sq.left; x < sq.left + sq.size; ++x) {
        const int index = At(x, y);
        ++counts[index < 16 ? index : 16];
      }
    }
    return counts;
  }
};

TEST_F(OverlayTest, WithEveryNewKeyOffTheOverlaysDrawNothing) {
  const auto drawsNothing = [&](const char* when) {
    const TestImage before = TestImage(canvas());
    int reports = 0;
    canvas().OnChange = [&](const graphics::PixelRect&) { ++reports; };
    PaintOverlays(ModelTime);
    canvas().OnChange = nullptr;
    EXPECT_EQ(reports, 0) << when;
    EXPECT_EQ(TestImage(canvas()), before) << when;
  };
  for (const std::string keys : {"", "r", "rz", "rzg", "-"}) {
    Keys(keys, 3);
    drawsNothing(("after the keys \"" + keys + "\"").c_str());
  }
  // Switched on and off again, the overlays paint their last traces over once, then rest.
  Keys("ia", 3);
  Keys("ai", 1);
  drawsNothing("after i and a on and off");
  Keys("n");
  Keys("x", 1);
  drawsNothing("after a jump, once the time moved on");
  Keys("h");
  Keys("x", 1);
  drawsNothing("after the help box closed");
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

TEST_F(OverlayTest, InfoRowsShowTheLinesUnderTheLabelInLargeBoldType) {
  Keys("i");
  const auto first = Info();
  EXPECT_TRUE(ShowsRows({first.begin(), first.end()}));
  EXPECT_EQ(canvas().FontPoints(), 12) << "the scene's font is back after the overlays";
  EXPECT_FALSE(canvas().FontBold());
  Keys("-e", 2);
  const auto lines = Info();
  ASSERT_NE(lines[1].find("Einzelschritt"), std::string::npos);
  EXPECT_TRUE(ShowsRows({lines.begin(), lines.end()})) << "the frame of e shows the mode";
  Keys(" ");
  const auto now = Info();
  EXPECT_TRUE(ShowsRows({now.begin(), now.end()}));
  // A jump puts the event's name first; the information follows under it.
  Keys("e-n");
  ASSERT_TRUE(EventStop);
  std::vector<std::string> rows = {ConfigurationName(JumpEvent->kind, graphics::TextLanguage)};
  for (const auto& line : Info()) {
    rows.push_back(line);
  }
  EXPECT_TRUE(ShowsRows(rows));
  EXPECT_EQ(rows[0], "gr\xF6\xDF" "te \xF6stliche Elongation");
  EXPECT_EQ(rows[1], "Tag 220,9");
  // Without "i" the name alone, until the time moves on.
  Keys("xi");
  Keys("n");
  EXPECT_TRUE(ShowsRows({"untere Konjunktion"}));
  EXPECT_FALSE(ShowsRows({"obere Konjunktion"})) << "the check tells rows apart";
  EXPECT_FALSE(ShowsRows({})) << "and sees a row";
  Keys("x");
  EXPECT_TRUE(ShowsRows({})) << "the name goes when the time moves on";
}

// A run in English: the rows with the English words and decimal points, the event's name
// after a jump, the inset's caption and the help box, each where the German one stands, and
// nothing of them left behind when they go.
class EnglishOverlayTest : public OverlayTest {
 protected:
  void SetUp() override {
    language = graphics::Language::English;
    OverlayTest::SetUp();
  }
};

TEST_F(EnglishOverlayTest, RowsEventsCaptionAndHelpBoxAreEnglish) {
  Keys("i");
  const std::array<std::string, 4> first = {
      "Day 182.7", "Step 0.1 days \xB7 forwards", "Elongation 42.6\xB0 east \xB7 evening star",
      "next event: greatest eastern elongation in 38.1 days"};
  EXPECT_EQ(Info(), first);
  EXPECT_TRUE(ShowsRows({first.begin(), first.end()}));
  Keys("n");
  ASSERT_TRUE(EventStop);
  std::vector<std::string> rows = {"greatest eastern elongation"};
  for (const auto& line : Info()) rows.push_back(line);
  EXPECT_EQ(rows[1], "Day 220.9");
  EXPECT_TRUE(ShowsRows(rows));

  Keys("xa", 1);
  // The caption, broken to the view's width where the layout breaks it (LayoutTest).
  EXPECT_EQ(VenusViewCaption(ModelTime), "Venus, as seen from the Earth");

  Keys("h");
  ASSERT_TRUE(HelpShown);
  const TestImage boxed = [&] {
    graphics::Canvas clean(canvas().Width(), canvas().Height());
    graphics::Canvas* const screen = graphics::DrawCanvas;
    graphics::DrawCanvas = &clean;
    graphics::ClearScreen();
    graphics::SetTextStyle(12, 0);
    PaintFrame(ModelTime);
    DrawHelpBox(HelpLines(graphics::Language::English));
    graphics::DrawCanvas = screen;
    return TestImage(clean);
  }();
  EXPECT_TRUE(TestImage(canvas()) == boxed) << "the English help box over the frame";
  Keys("x", 2);
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

// A frame on the day of an event, as --picture --day 292.2 draws it, names the event over
// the information, without a jump; the next frame, a tenth of a day on, names none and
// leaves nothing of the name behind.
TEST_F(OverlayTest, AFrameOnTheDayOfAnEventNamesIt) {
  UseScreen(1920, 1080);  // wide enough for every row whole
  SetUp(false, false, false);
  Keys("i");
  ASSERT_FALSE(JumpEvent.has_value());
  for (const long double t : {292.2L, 292.3L}) {
    ModelTime = t;
    PaintFrame(ModelTime);
    std::vector<std::string> rows;
    if (t == 292.2L) rows.push_back("untere Konjunktion");
    for (const auto& line : Info()) {
      rows.push_back(line);
    }
    EXPECT_TRUE(ShowsRows(rows)) << "day " << static_cast<double>(t);
    EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{}) << "day " << static_cast<double>(t);
  }
}

// The bodies stay whole beside the overlays: on the 800 x 800 screen, where the Earth's orbit
// would reach the rows, the scene gives way to them.
TEST_F(OverlayTest, BodiesStayWholeOverTheOverlays) {
  SetUp(false, false, true);
  Keys("ia");
  int underRows = 0;
  const int rowsBottom = 2 * graphics::TextWidthT + 4 * 25;
  // The help lines lie over everything, by the frame's own order.
  const int helpTop = HelpLayout().front().y - canvas().TextHeight(kHelp1);
  TimeStep = 3.2L;
  for (int i = 0; i < 200; ++i) {  // 640 days, more than a synodic period
    Tick();
    const TestPoint sun(SunX, SunY), earth = Pixel(EarthPos), venus = Pixel(VenusPos);
    underRows += earth.y() - EarthRadiusPx < rowsBottom;
    if (earth.y() < helpTop) {
      ASSERT_EQ(At(earth), LightRed) << "the Earth's centre at day "
                                     << static_cast<double>(ModelTime);
    }
    for (const TestPoint d : {TestPoint(15, 0), TestPoint(-15, 0), TestPoint(0, 20), TestPoint(0, -20),
                           TestPoint(10, -10), TestPoint(-5, 3)}) {
      if ((earth + d).y() >= helpTop) continue;
      ASSERT_EQ(At(earth + d), LightBlue) << "the Earth at day " << static_cast<double>(ModelTime);
    }
    for (const TestPoint d : {TestPoint(0, 0), TestPoint(4, 0), TestPoint(-4, 0), TestPoint(0, 4),
                           TestPoint(0, -4)}) {
      ASSERT_EQ(At(venus + d), Black) << "Venus at day " << static_cast<double>(ModelTime);
      ASSERT_EQ(At(sun + 4 * d), Yellow) << "the Sun at day " << static_cast<double>(ModelTime);
    }
  }
  EXPECT_EQ(underRows, 0) << "the Earth passed under the rows";
}

// The inset lies where neither the large Earth nor its marker ever go, on the screens of
// classrooms: a quarter of the height at most, in the top-right corner.
TEST_F(OverlayTest, InsetKeepsClearOfTheBodiesOnWideAndSquarishScreens) {
  const struct {
    int width, height;
  } screens[] = {{1366, 768}, {1920, 1080}, {3840, 2160}, {1280, 800},
                 {1920, 1200}, {1024, 768}, {1600, 1200}, {800, 600}};
  graphics::Canvas* const screen = graphics::DrawCanvas;
  const int width = graphics::ClientWidth, height = graphics::ClientHeight;
  for (const auto& s : screens) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    graphics::Canvas canvas(s.width, s.height);
    graphics::DrawCanvas = &canvas;
    graphics::ClientWidth = s.width;
    graphics::ClientHeight = s.height;
    SetUp(false, false, true);
    const InsetSquare sq = InsetPlace();
    EXPECT_EQ(sq.left + sq.size - 1, graphics::MaxX() - graphics::TextWidthT);
    EXPECT_EQ(sq.top, graphics::TextWidthT);
    EXPECT_LE(sq.size, graphics::MaxY() / 4);
    EXPECT_GE(sq.size, std::min(graphics::MaxY() / 4, 320) * 9 / 10) << "and not much smaller";
    // The nearest point of the square to the Sun, against the Earth's orbit in pixels plus
    // the large Earth and the marker's spot.
    const double dx = sq.left - SunX, dy = SunY - (sq.top + sq.size - 1);
    const double orbit = plotting::WorldToPixelX(1) - SunX;
    EXPECT_GT(std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)), orbit + EarthRadiusPx + 2);
  }
  graphics::DrawCanvas = screen;
  graphics::ClientWidth = width;
  graphics::ClientHeight = height;
}

// The disc's lit part by the events: half at the greatest elongations on the Sun's side
// (the Sun stands west of Venus, right in the inset, at the eastern elongation), none at
// the inferior conjunction, all at the superior one; its width goes with 1 / distance. The
// night side is as black as the sky inside a thin dark-grey outline of the whole disc.
TEST_F(OverlayTest, InsetShowsThePhaseAndTheApparentSizeOfVenus) {
  Keys("a");
  const InsetSquare sq = InsetPlace();
  const int middle = sq.left + sq.size / 2;
  const struct {
    Configuration kind;
    double lit;       // share of the disc
    bool litOnRight;  // where the Sun is
  } events[] = {{Configuration::GreatestEasternElongation, 0.5, true},
                {Configuration::InferiorConjunction, 0, true},
                {Configuration::GreatestWesternElongation, 0.5, false},
                {Configuration::SuperiorConjunction, 1, false}};
  std::map<Configuration, int> radii;
  for (const auto& e : events) {
    Keys("n");
    ASSERT_EQ(JumpEvent->kind, e.kind);
    SCOPED_TRACE(ConfigurationName(e.kind, graphics::Language::German));
    const auto counts = InsetHistogram();
    EXPECT_EQ(counts[Black] + counts[Yellow] + counts[DarkGray], sq.size * sq.size)
        << "black sky, the disc and its outline, nothing else";
    // The outline: its extent gives the disc's radius. Within it, row by row between its
    // leftmost and rightmost pixels, the disc: lit yellow or black.
    int top = sq.top + sq.size, bottom = -1, left = sq.left + sq.size, right = -1;
    int yellow = 0, black = 0, yellowRight = 0, yellowLeft = 0;
    for (int y = sq.top; y < sq.top + sq.size; ++y) {
      int from = -1, to = -1;
      for (int x = sq.left; x < sq.left + sq.size; ++x) {
        if (At(x, y) != DarkGray) continue;
        if (from < 0) from = x;
        to = x;
      }
      if (from < 0) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, from);
      right = std::max(right, to);
      for (int x = from + 1; x < to; ++x) {
        yellow += At(x, y) == Yellow;
        black += At(x, y) == Black;
        yellowRight += At(x, y) == Yellow && x > middle;
        yellowLeft += At(x, y) == Yellow && x < middle;
      }
    }
    ASSERT_GT(bottom, top) << "an outline";
    EXPECT_NEAR(right - left, bottom - top, 1) << "round";
    const int radius = (bottom - top) / 2;
    radii[e.kind] = radius;
    EXPECT_LE(counts[DarkGray], 2 * 2 * M_PI * radius) << "a thin outline";
    EXPECT_EQ(counts[Yellow], yellow) << "the lit part lies within the outline";
    EXPECT_NEAR(static_cast<double>(yellow) / (yellow + black), e.lit, 0.03);
    EXPECT_NEAR(yellow + black, M_PI * radius * radius, 2 * 2 * M_PI * radius)
        << "the inside of the outline is the disc, lit or dark";
    if (e.lit == 0.5) {
      EXPECT_GT(e.litOnRight ? yellowRight : yellowLeft,
                20 * (e.litOnRight ? yellowLeft : yellowRight));
    }
  }
  // The diameter at inferior conjunction is 1.72 / 0.28 = 6.14 times that at superior.
  EXPECT_NEAR(static_cast<double>(radii[Configuration::InferiorConjunction]) /
                  radii[Configuration::SuperiorConjunction],
              1.72 / 0.28, 0.3);
}

// With the real sky on, the rows give the date, and the next event's row names its date
// too: on a screen 1024 pixels wide the layout keeps the rows, at their widest forms of the
// real sky (every month's name, an angle, a transit), clear of the view of Venus.
TEST_F(OverlayTest, TheRealSkysRowsKeepClearOfTheViewOfVenus) {
  UseScreen(1024, 768);
  SetUp(false, false, false);
  Keys("iak");
  ModelTime = DaysSinceJ2000({2025, 7, 5, 0, 0});
  PaintFrame(ModelTime);
  const auto lines = InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep, 1,
                               graphics::Language::German);
  ASSERT_EQ(lines[0], "5. Juli 2025, 00:00 UT");
  ASSERT_NE(lines[3].find(" am "), std::string::npos) << lines[3];
  const graphics::PixelRect rows = RowsBlock(ModelTime), view = ViewBlock();
  EXPECT_TRUE(rows.left + rows.width <= view.left || rows.top >= view.top + view.height)
      << "rows " << rows.left << "+" << rows.width << " view " << view.left;
  EXPECT_LE(rows.left + rows.width, graphics::MaxX() + 1 - kLayoutMargin);
  EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{});
}

struct OverlayCase {
  const char* name;
  bool synodic, shadow, largeEarth;  // at the set-up
  const char* keys;                  // one per tick, three ticks apart
};

void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class OverlaySwitch : public OverlayTest, public testing::WithParamInterface<OverlayCase> {};

// After every key and in the frames that follow, the screen equals the frame drawn on a clean
// canvas: nothing of an earlier overlay, label or body stays, nothing is cut. While the
// help box stands (after "h") the comparison waits for the key that closes it.
TEST_P(OverlaySwitch, LeavesNothingOfTheOldOverlaysBehind) {
  const OverlayCase& c = GetParam();
  SetUp(c.synodic, c.shadow, c.largeEarth);
  TimeStep = StartStep * 16;  // the bodies move several pixels per step
  Keys("", 5);
  for (const char* key = c.keys; *key; ++key) {
    Tick(static_cast<unsigned char>(*key));
    for (int i = 0; i < 3; ++i) {
      if (!HelpShown) {
        EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{})
            << "frame " << i << " after key '" << *key << "' of \"" << c.keys << "\"";
      }
      Tick();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OverlaySwitch,
    testing::Values(
        OverlayCase{"InfoOnAndOff", false, false, false, "ii"},
        OverlayCase{"ViewOnAndOff", false, false, false, "aa"},
        OverlayCase{"InfoAndViewWithFrameShadowEarthAndDirection", false, false, false,
                    "iarzg-rzg-ai"},
        OverlayCase{"InfoAndViewSynodicWithShadowAndLargeEarth", true, true, true, "ia-ezgr"},
        OverlayCase{"InfoAndViewThroughARestart", false, true, true, "ia\x1b" "ai"},
        OverlayCase{"JumpsWithInfo", false, false, false, "inxnnxvxi"},
        OverlayCase{"JumpsWithoutInfoBackwards", true, true, false, "-nxvvxa-nxi"},
        OverlayCase{"JumpsInSingleStep", false, false, true, "ienx xvnxe"},
        OverlayCase{"HelpOverEverything", false, true, true, "iahxhzh\x1br"},
        OverlayCase{"SlowStepsAndTheHalvedStepInTheText", false, false, false,
                    "i\x0d\x0d\x0d\x0e\x0ea"},
        // With the view from the Earth and Venus's trail under the texts and the inset.
        OverlayCase{"InfoAndViewFromTheEarthWithTrail", false, true, true, "iawb\x0e\x0erzb"},
        OverlayCase{"JumpsWithTrailAndHelp", true, false, false, "bianxnxvhxwbi"},
        // The help box lies over Venus's trail, which stays whole when the box goes.
        OverlayCase{"HelpOverTheTrail", false, false, false, "b\x0e\x0e\x0exxhx"},
        OverlayCase{"TrailUnderTheInfoFromTheSun", false, false, false, "b\x0e\x0e\x0eia-"},
        // The dark background, with the marks, and back; kept through a restart.
        OverlayCase{"DarkAndBackWithEverything", false, true, true, "idazd-gdrdg"},
        OverlayCase{"DarkThroughARestart", true, true, true, "dia\x1b" "zgd"},
        OverlayCase{"DarkWithTrailJumpsAndHelp", false, false, false,
                    "bd\x0e\x0enxhxwdhxdi"},
        // The real sky on and off: its longer label, its rows, its caption, its jumps.
        OverlayCase{"RealSkyWithInfoAndView", false, true, true, "iak-nxvxkak"},
        OverlayCase{"RealSkyFromTheEarthWithTrail", true, false, false,
                    "bwk\x0e\x0e\x0enxkwk"}),
    NameFromName());

struct ScaleScreen {
  double scale;
  int width, height;
};

void PrintTo(const ScaleScreen& s, std::ostream* out) {
  *out << s.scale << " on " << s.width << " x " << s.height;
}

class ScaleSwitch : public OverlayTest, public testing::WithParamInterface<ScaleScreen> {};

// At every scale, after every key and in the frames that follow, the screen equals the frame
// drawn on a clean canvas: the trail, the shadow, the large Earth, the rows, the inset and the
// help box at their scaled sizes, and "+" itself, which passes through every other scale; on
// the wide screens the help lines are broken into rows.
TEST_P(ScaleSwitch, LeavesNothingBehindAtEveryScale) {
  const ScaleScreen& s = GetParam();
  if (s.width != kSide || s.height != kSide) UseScreen(s.width, s.height);
  graphics::SizeScale = s.scale;
  SetUp(false, true, true);
  TimeStep = StartStep * 16;
  Keys("", 3);
  const std::string keys = "b\x0e\x0eia+zhx+gw+-r+ahxwb";
  for (const char key : keys) {
    Tick(static_cast<unsigned char>(key));
    for (int i = 0; i < 3; ++i) {
      if (!HelpShown) {
        EXPECT_EQ(CompareWithFresh(), std::vector<std::string>{})
            << "frame " << i << " after key '" << key << "' at scale " << graphics::SizeScale;
      }
      Tick();
    }
  }
  EXPECT_EQ(graphics::SizeScale, s.scale == 4 ? 3 : s.scale) << "four steps of \"+\"";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleSwitch,
                         testing::Values(ScaleScreen{1, 800, 800}, ScaleScreen{1.5, 800, 800},
                                         ScaleScreen{2, 800, 800}, ScaleScreen{3, 800, 800},
                                         ScaleScreen{4, 800, 800}, ScaleScreen{2, 1366, 768},
                                         ScaleScreen{3, 1920, 1080}));

TEST_F(SceneTest, EachFrameReportsEveryPixelItChangesAndLittleElse) {
  const struct {
    bool shadow, largeEarth;
    int percent;  // at most this much of the screen is reported
  } cases[] = {{false, false, 15}, {false, true, 15}, {true, false, 25}, {true, true, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shadow " << c.shadow << ", large Earth " << c.largeEarth);
    SetUp(false, c.shadow, c.largeEarth);
    TimeStep = StartStep * 16;
    graphics::ClearScreen();
    Step();
    for (int i = 0; i < 20; ++i) {
      const TestImage before = TestImage(canvas());
      TestRegion reported;
      canvas().OnChange = [&](const graphics::PixelRect& area) { reported += area; };
      Step();
      canvas().OnChange = nullptr;
      const TestImage& after = TestImage(canvas());
      int missed = 0;
      for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
          missed += after.pixel(x, y) != before.pixel(x, y) && !reported.contains(TestPoint(x, y));
        }
      }
      EXPECT_EQ(missed, 0) << "changed pixels outside the reported areas, frame " << i;
      long long area = 0;
      for (const TestRect& r : reported) area += static_cast<long long>(r.width()) * r.height();
      EXPECT_LT(area * 100, static_cast<long long>(after.width()) * after.height() * c.percent);
    }
  }
}

TEST_F(SceneTest, DrawFrameEndsWithTheTenMillisecondPause) {
  using namespace std::chrono;
  AdvanceTime();
  const auto start = steady_clock::now();
  DrawFrame(ModelTime);
  EXPECT_GE(steady_clock::now() - start, milliseconds(10));
  EXPECT_EQ(At(SunX, SunY), Yellow);
}

// A world window of 10^10 pixels per unit: every body maps beyond the 32-bit range and
// comes back as the far-away sentinel, while the Sun stays in the middle.
TEST_F(SceneTest, BodiesFarAwayDrawNothingWrongAndOverflowNothing) {
  SetUp(false, true, true);
  Step();
  plotting::SetWorldWindow(-4e-8L, 4e-8L, -4e-8L, 4e-8L);
  ASSERT_EQ(plotting::WorldToPixelX(EarthPos.X), plotting::kFarAway);
  ASSERT_EQ(plotting::WorldToPixelY(VenusPos.Y), plotting::kFarAway);
  ASSERT_EQ(plotting::WorldToPixelX(0), SunX);
  graphics::ClearScreen();
  Step();  // erases at the old pixels, draws at the sentinel
  Step();  // erases at the sentinel too
  Step('g');
  const auto counts = Histogram();
  EXPECT_EQ(counts[LightBlue], 0) << "the Earth is far away";
  EXPECT_EQ(counts[LightRed], 0) << "and so is the marker";
  EXPECT_EQ(At(SunX, SunY - 10), Yellow);
  EXPECT_EQ(counts[16], 0);
}

}  // namespace
}  // namespace animation
