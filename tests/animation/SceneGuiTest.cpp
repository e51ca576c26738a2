// The frame on the canvas: bodies, shadow, marker and texts in their colours at the pixels
// the world window gives; nothing of an earlier frame stays behind after a switch; the
// drawing per frame is fixed and small; far-away positions draw nothing wrong.
#include "AnimationFixture.h"

#include "animation/Configurations.h"
#include "animation/Overlays.h"
#include "graphics/Services.h"
#include "graphics/Text.h"
#include "window/FensterGraf.h"

#include <QRegion>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace animation {
namespace {

using graphics::Black;
using graphics::DarkGray;
using graphics::LightBlue;
using graphics::LightGray;
using graphics::LightRed;
using graphics::White;
using graphics::Yellow;

// The texts as the user sees them, in code page 1252.
const std::string kSidereal = " siderisch";
const std::string kSynodic = " synodisch";
const std::string kHelp1 =
    " \"r\": siderisch/synodisch, \"z\": Schatten ein/aus, \"->\": schneller, \"<-\": langsamer, "
    "\"e\": Einzelschritt ein/aus, ";
const std::string kHelp2 =
    " \"-\": Zeitrichtung, \"g\": gro\xDF" "e/kleine Erde, \"s\": Bildspeicherung, \"Ctrl-C\": "
    "Abbruch des Programmes";

class SceneTest : public AnimationTest {
 protected:
  // True when the canvas shows `text` at (x, y) in black: writing it again changes nothing
  // in the rows above `below`.
  bool ShowsText(int x, int y, const std::string& text, int below = 1 << 30) {
    const QImage before = canvas().Image().copy();
    graphics::OutTextXY(x, y, text, Black);
    const int rows = std::min(below, before.height());
    const QRect top(0, 0, before.width(), rows);
    return canvas().Image().copy(top) == before.copy(top);
  }

  // The current frame drawn on a clean canvas of the same size: what the screen must show
  // when no shape of an earlier frame stays behind.
  QImage Fresh() {
    graphics::Canvas clean(canvas().Width(), canvas().Height());
    graphics::Canvas* const screen = graphics::DrawCanvas;
    graphics::DrawCanvas = &clean;
    graphics::SetTextStyle("Courier", 12, 0);
    PaintFrame(ModelTime);
    graphics::DrawCanvas = screen;
    return clean.Image().copy();
  }

  struct Difference {
    std::vector<std::string> stale;  // pixels that differ from the fresh frame otherwise
    int grey = 0;  // grey where the fresh frame is white: the last shadow's triangle
  };

  // The label is written first, so the white erase lines of the same frame may cross it,
  // in the fresh frame along other lines than on the screen: white pixels in its cell, on
  // either side, are no stale shape. Grey counts as stale unless `greyStays`.
  Difference CompareWithFresh(bool greyStays = false) {
    const QImage fresh = Fresh();
    const QImage& screen = canvas().Image();
    const QRgb grey = graphics::ToQRgb(graphics::Palette[LightGray]);
    const QRgb white = graphics::ToQRgb(graphics::Palette[White]);
    const int labelHeight = canvas().TextHeight(kSidereal);
    const QRect label(0, 2 * graphics::TextWidthT - labelHeight, canvas().TextWidth(kSidereal),
                      labelHeight);
    Difference d;
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const QRgb s = screen.pixel(x, y), f = fresh.pixel(x, y);
        if (s == f || ((s == white || f == white) && label.contains(x, y))) continue;
        if (s == grey && f == white) {
          ++d.grey;
          if (greyStays) continue;
        }
        if (d.stale.size() < 5) {
          d.stale.push_back(std::to_string(x) + "," + std::to_string(y) + " shows index " +
                            std::to_string(At(x, y)));
        } else {
          d.stale.back() = "...";
        }
      }
    }
    return d;
  }
};

TEST_F(SceneTest, FirstFrameShowsSunEarthAndVenusInTheirColours) {
  Step();
  EXPECT_EQ(ModelTime, StartTime + StartStep);
  const QPoint sun(SunX, SunY), earth = Pixel(EarthPos), venus = Pixel(VenusPos);
  EXPECT_EQ(sun, QPoint(400, 400));  // the middle of the 800 x 800 offscreen screen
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
  // Help line 2 comes later and its cell may cover the foot of line 1's cell.
  EXPECT_TRUE(ShowsText(0, maxY - w - 10, kHelp1, maxY - 5 - canvas().TextHeight(kHelp2)));
  EXPECT_FALSE(ShowsText(0, 2 * w, kSynodic)) << "the check tells the labels apart";

  Step('r');
  EXPECT_TRUE(ShowsText(0, 2 * w, kSynodic)) << "the new label covers the old one";
}

TEST_F(SceneTest, SynodicFrameKeepsTheEarthOnThePositiveXAxis) {
  SetUp(true, false, false);
  Step();
  const QPoint earth = Pixel(EarthPos);
  EXPECT_EQ(earth, QPoint(plotting::WorldToPixelX(1), SunY));
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(Pixel(EarthPos), earth);
  EXPECT_EQ(At(earth), LightBlue);
}

TEST_F(SceneTest, LargeEarthCarriesTheMarkerOnItsRimAndADotAtItsCentre) {
  SetUp(false, false, true);
  Step();
  const QPoint earth = Pixel(EarthPos), marker = Pixel(MarkerPos);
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
  const QPoint v = Pixel(VenusPos);
  const Shadow s = ShadowConstruction(VenusPolar.Longitude, v.x(), v.y());
  const auto along = [&](ShadowPoint from, ShadowPoint to, double f) {
    return QPoint(static_cast<int>(std::lround(from.x + f * (to.x - from.x))),
                  static_cast<int>(std::lround(from.y + f * (to.y - from.y))));
  };
  const ShadowPoint vp{v.x(), v.y()}, mid{(s.f1.x + s.f2.x) / 2, (s.f1.y + s.f2.y) / 2};
  // Inside the triangle, away from Venus: grey. Behind Venus on the far side of the Sun.
  const QPoint inside = along(vp, mid, 0.2);
  ASSERT_TRUE(canvas().Image().rect().contains(inside));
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
  const QPoint v = Pixel(VenusPos);
  const int textTop = 2 * graphics::TextWidthT - canvas().TextHeight(kSidereal);
  const int helpTop = graphics::MaxY() - graphics::TextWidthT - 10 - canvas().TextHeight(kHelp1);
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
  bool greyStays;  // the last shadow's grey triangle stays behind
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SceneSwitch : public SceneTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SceneSwitch, LeavesNothingOfTheOldShapesBehind) {
  const SwitchCase& c = GetParam();
  SetUp(c.synodic, c.shadow, c.largeEarth);
  TimeStep = StartStep * 16;  // the bodies move several pixels per step
  for (int i = 0; i < 10; ++i) Step();
  ASSERT_EQ(CompareWithFresh().stale, std::vector<std::string>{}) << "before the key";
  Step(c.key);
  for (int i = 0; i < 4; ++i) {
    const Difference d = CompareWithFresh(c.greyStays);
    EXPECT_EQ(d.stale, std::vector<std::string>{}) << "frame " << i << " after the key";
    if (c.greyStays) {
      EXPECT_GT(d.grey, 1000) << "the old grey triangle stays, frame " << i;
    }
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SceneSwitch,
    testing::Values(SwitchCase{"ToSynodic", false, false, false, 'r', false},
                    SwitchCase{"ToSiderealWithShadowAndLargeEarth", true, true, true, 'r', false},
                    SwitchCase{"ShadowOn", false, false, false, 'z', false},
                    SwitchCase{"ShadowOnSynodic", true, false, true, 'z', false},
                    SwitchCase{"ShadowOff", false, true, false, 'z', true},
                    SwitchCase{"ShadowOffSynodicLargeEarth", true, true, true, 'z', true},
                    SwitchCase{"EarthLarge", false, false, false, 'g', false},
                    SwitchCase{"EarthSmall", false, false, true, 'g', false},
                    SwitchCase{"EarthSmallSynodicWithShadow", true, true, true, 'g', false},
                    SwitchCase{"TimeReversed", false, true, true, '-', false}),
    [](const auto& info) { return std::string(info.param.name); });

// The overlays of the keys "i", "n", "v", "a" and "h", driven through the frame cycle (a
// jump lands in the step procedure): ticks without the window's timer.
class OverlayTest : public SceneTest {
 protected:
  using SceneTest::SetUp;
  void SetUp() override {
    SceneTest::SetUp();
    graphics::SetupProc = AnimationSetup;
    graphics::StepProc = AnimationStep;
    window::SetupDone = true;  // SceneTest set the orbits up itself
  }

  void Tick(int key = -1) {
    if (key >= 0) window::QueueKey(key);
    AnimationStep();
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
  // rows of the screen, and one more, equal those of a clean canvas with the lines on it.
  bool ShowsRows(const std::vector<std::string>& lines) {
    graphics::Canvas clean(canvas().Width(), canvas().Height());
    graphics::Canvas* const screen = graphics::DrawCanvas;
    const int widthT = graphics::TextWidthT, heightT = graphics::TextHeightT;
    const int labelBottom = 2 * widthT, indent = widthT;
    graphics::DrawCanvas = &clean;
    graphics::SetTextStyle("Courier", 16, 1);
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
    const QRect rows(0, labelBottom, clean.Width(), static_cast<int>(lines.size() + 1) * height);
    return canvas().Image().copy(rows) == clean.Image().copy(rows);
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
    const QImage before = canvas().Image().copy();
    int reports = 0;
    canvas().OnChange = [&](const QRect&) { ++reports; };
    PaintOverlays(ModelTime);
    canvas().OnChange = nullptr;
    EXPECT_EQ(reports, 0) << when;
    EXPECT_EQ(canvas().Image(), before) << when;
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
  EXPECT_EQ(CompareWithFresh(true).stale, std::vector<std::string>{}) << "grey: z went off";
}

TEST_F(OverlayTest, InfoRowsShowTheLinesUnderTheLabelInLargeBoldType) {
  Keys("i");
  const auto first = InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep);
  EXPECT_TRUE(ShowsRows({first.begin(), first.end()}));
  EXPECT_EQ(canvas().FontPoints(), 12) << "the scene's font is back after the overlays";
  EXPECT_FALSE(canvas().FontBold());
  Keys("-e", 2);
  const auto lines = InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep);
  ASSERT_NE(lines[1].find("Einzelschritt"), std::string::npos);
  EXPECT_TRUE(ShowsRows({lines.begin(), lines.end()})) << "the frame of e shows the mode";
  Keys(" ");
  const auto now = InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep);
  EXPECT_TRUE(ShowsRows({now.begin(), now.end()}));
  // A jump puts the event's name first; the information follows under it.
  Keys("e-n");
  ASSERT_TRUE(EventStop);
  std::vector<std::string> rows = {ConfigurationName(JumpEvent->kind)};
  for (const auto& line : InfoLines(ModelTime, TimeStep, TimeDirection, SingleStep)) {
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

// The bodies pass over the overlays and stay whole: the Earth passes under the rows at the
// top of the 800 x 800 screen.
TEST_F(OverlayTest, BodiesStayWholeOverTheOverlays) {
  SetUp(false, false, true);
  Keys("ia");
  int underRows = 0;
  const int rowsBottom = 2 * graphics::TextWidthT + 4 * 25;
  // The help lines lie over everything, by the frame's own order.
  const int helpTop = graphics::MaxY() - graphics::TextWidthT - 10 - canvas().TextHeight(kHelp1);
  TimeStep = 3.2L;
  for (int i = 0; i < 200; ++i) {  // 640 days, more than a synodic period
    Tick();
    const QPoint sun(SunX, SunY), earth = Pixel(EarthPos), venus = Pixel(VenusPos);
    underRows += earth.y() - EarthRadiusPx < rowsBottom;
    if (earth.y() < helpTop) {
      ASSERT_EQ(At(earth), LightRed) << "the Earth's centre at day "
                                     << static_cast<double>(ModelTime);
    }
    for (const QPoint d : {QPoint(15, 0), QPoint(-15, 0), QPoint(0, 20), QPoint(0, -20),
                           QPoint(10, -10), QPoint(-5, 3)}) {
      if ((earth + d).y() >= helpTop) continue;
      ASSERT_EQ(At(earth + d), LightBlue) << "the Earth at day " << static_cast<double>(ModelTime);
    }
    for (const QPoint d : {QPoint(0, 0), QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4),
                           QPoint(0, -4)}) {
      ASSERT_EQ(At(venus + d), Black) << "Venus at day " << static_cast<double>(ModelTime);
      ASSERT_EQ(At(sun + 4 * d), Yellow) << "the Sun at day " << static_cast<double>(ModelTime);
    }
  }
  EXPECT_GT(underRows, 10) << "the Earth passed the rows";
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
// the inferior conjunction, all at the superior one; its width goes with 1 / distance.
TEST_F(OverlayTest, InsetShowsThePhaseAndTheApparentSizeOfVenus) {
  Keys("a");
  const InsetSquare sq = InsetPlace();
  const int middle = sq.left + sq.size / 2;
  const auto side = [&](int color, bool right) {
    int n = 0;
    for (int y = sq.top; y < sq.top + sq.size; ++y) {
      for (int x = sq.left; x < sq.left + sq.size; ++x) {
        n += At(x, y) == color && (right ? x > middle : x < middle);
      }
    }
    return n;
  };
  const struct {
    Configuration kind;
    double lit;       // share of the disc
    bool litOnRight;  // where the Sun is
  } events[] = {{Configuration::GreatestEasternElongation, 0.5, true},
                {Configuration::InferiorConjunction, 0, true},
                {Configuration::GreatestWesternElongation, 0.5, false},
                {Configuration::SuperiorConjunction, 1, false}};
  std::map<Configuration, int> discs;
  for (const auto& e : events) {
    Keys("n");
    ASSERT_EQ(JumpEvent->kind, e.kind);
    const auto counts = InsetHistogram();
    const int disc = counts[Yellow] + counts[DarkGray];
    discs[e.kind] = disc;
    EXPECT_EQ(counts[Black] + disc, sq.size * sq.size) << "black sky, nothing else";
    EXPECT_NEAR(static_cast<double>(counts[Yellow]) / disc, e.lit, 0.03)
        << ConfigurationName(e.kind);
    if (e.lit == 0.5) {
      EXPECT_GT(side(Yellow, e.litOnRight), 20 * side(Yellow, !e.litOnRight))
          << ConfigurationName(e.kind);
    }
  }
  // Diameters as the square roots of the areas: 1.72 / 0.28 = 6.14.
  EXPECT_NEAR(std::sqrt(static_cast<double>(discs[Configuration::InferiorConjunction]) /
                        discs[Configuration::SuperiorConjunction]),
              1.72 / 0.28, 0.3);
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
  bool greyStays = false;
  for (const char* key = c.keys; *key; ++key) {
    Tick(static_cast<unsigned char>(*key));
    if (*key == 'z') greyStays = greyStays || !ShowShadow;
    for (int i = 0; i < 3; ++i) {
      if (!HelpShown) {
        const Difference d = CompareWithFresh(greyStays);
        EXPECT_EQ(d.stale, std::vector<std::string>{})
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
                    "i\x0d\x0d\x0d\x0e\x0ea"}),
    [](const auto& info) { return std::string(info.param.name); });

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
      const QImage before = canvas().Image().copy();
      QRegion reported;
      canvas().OnChange = [&](const QRect& area) { reported += area; };
      Step();
      canvas().OnChange = nullptr;
      const QImage& after = canvas().Image();
      int missed = 0;
      for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
          missed += after.pixel(x, y) != before.pixel(x, y) && !reported.contains(QPoint(x, y));
        }
      }
      EXPECT_EQ(missed, 0) << "changed pixels outside the reported areas, frame " << i;
      long long area = 0;
      for (const QRect& r : reported) area += static_cast<long long>(r.width()) * r.height();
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
