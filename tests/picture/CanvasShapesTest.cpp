// The canvas's shapes against the plain definitions they follow, pixel by pixel over a table
// of shapes that includes the degenerate ones (no width, one pixel, off the canvas, centred
// at the far-away sentinel), and the letters the program writes: each one there in every
// face, as wide as the face's cells.
#include "picture/Canvas.h"

#include "CoreTestSupport.h"
#include "TestHelpers.h"
#include "model/Configurations.h"
#include "picture/Overlays.h"
#include "picture/TitleLines.h"
#include "picture/WorldWindow.h"
#include "program/Commands.h"
#include "system/Language.h"
#include "system/TranslationTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace graphics {
namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr ScreenColor kWhite = 0xFFFFFF, kPen = 0x0000FF, kBrush = 0x00FF00;

// --- Ellipses: the pixels whose centres lie in the ellipse that touches the outer edges of
// the box's border pixels; those with a 4-neighbour outside are the outline.

struct Box {
  const char* name;
  std::int64_t x1, y1, x2, y2;
};

// Whether pixel (x, y)'s centre lies in the ellipse of the box, by the equation in exact
// rationals: ((x + 1/2 - cx) / a)^2 + ((y + 1/2 - cy) / b)^2 <= 1 with the centre (cx, cy) and
// the half-axes a, b of the box's outer edges, scaled by 2 (and squared) to stay integral.
bool InEllipse(const Box& b, std::int64_t x, std::int64_t y) {
  if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) return false;
  const __int128 u = 2 * x + 1 - (b.x1 + b.x2 + 1), v = 2 * y + 1 - (b.y1 + b.y2 + 1);
  const __int128 a = b.x2 - b.x1 + 1, h = b.y2 - b.y1 + 1;
  return u * u * h * h + v * v * a * a <= a * a * h * h;
}

class EllipseShape : public testing::TestWithParam<Box> {};

TEST_P(EllipseShape, CoversTheDefinitionsPixelsWithTheOutlineOnItsEdge) {
  const Box& b = GetParam();
  for (const bool penSolid : {true, false}) {
    Canvas canvas(kWidth, kHeight);
    canvas.PenColor = kPen;
    canvas.PenSolid = penSolid;
    canvas.BrushColor = kBrush;
    canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in = InEllipse(b, x, y);
        const bool edge = in && (!InEllipse(b, x - 1, y) || !InEllipse(b, x + 1, y) ||
                                 !InEllipse(b, x, y - 1) || !InEllipse(b, x, y + 1));
        const ScreenColor expected = !in ? kWhite : edge && penSolid ? kPen : kBrush;
        ASSERT_EQ(canvas.Pixel(x, y), expected) << "pixel " << x << ", " << y;
      }
    }
  }
}

constexpr std::int64_t kFar = plotting::kFarAway;

const Box kBoxes[] = {
    {"Disc", 10, 10, 30, 30},
    {"Flat", 5, 20, 50, 27},
    {"Tall", 40, 2, 47, 45},
    {"EvenSides", 3, 4, 14, 13},
    {"OnePixel", 7, 9, 7, 9},
    {"NoWidth", 20, 5, 20, 25},
    {"NoHeight", 2, 30, 40, 30},
    {"CutByTheTopLeftCorner", -15, -12, 9, 8},
    {"CutByTheBottomRightCorner", 50, 40, 80, 70},
    {"LargerThanTheCanvas", -100, -90, 150, 130},
    {"LeftOfTheCanvas", -40, 10, -1, 30},
    {"AtTheSentinel", kFar - 5, kFar - 5, kFar + 5, kFar + 5},
    {"AroundTheNegativeSentinel", -kFar - 5, -kFar - 5, -kFar + 5, -kFar + 5},
};

INSTANTIATE_TEST_SUITE_P(Table, EllipseShape, testing::ValuesIn(kBoxes), NameFromName());

// --- Polygons: the pixels inside by the even-odd rule, pixel (x, y) taken as the point
// (x, y), one on an edge counting as inside only to the edge's right and below it; then the
// outline, the canvas's one-pixel lines from corner to corner.

struct Poly {
  const char* name;
  std::vector<CanvasPoint> corners;
};

// Even-odd by a ray from the pixel to the right: the edges it crosses strictly right of the
// pixel, each edge taken for the rows from its upper end (included) to its lower end
// (excluded).
bool InPolygon(const std::vector<CanvasPoint>& p, int x, int y) {
  const double cx = x, cy = y;
  bool inside = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const CanvasPoint a = p[i], b = p[(i + 1) % p.size()];
    if ((a.y <= cy) == (b.y <= cy)) continue;
    const double crossing = a.x + (cy - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    if (crossing > cx) inside = !inside;
  }
  return inside;
}

class PolygonShape : public testing::TestWithParam<Poly> {};

TEST_P(PolygonShape, FillsTheDefinitionsPixels) {
  const Poly& p = GetParam();
  Canvas canvas(kWidth, kHeight);
  canvas.PenSolid = false;
  canvas.BrushColor = kBrush;
  canvas.Polygon(p.corners.data(), static_cast<int>(p.corners.size()));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(canvas.Pixel(x, y), InPolygon(p.corners, x, y) ? kBrush : kWhite)
          << "pixel " << x << ", " << y;
    }
  }
}

TEST_P(PolygonShape, WithAPenIsTheFillWithItsEdgesDrawnOver) {
  const Poly& p = GetParam();
  const int count = static_cast<int>(p.corners.size());
  Canvas outlined(kWidth, kHeight), reference(kWidth, kHeight);
  outlined.PenColor = reference.PenColor = kPen;
  outlined.BrushColor = reference.BrushColor = kBrush;
  outlined.Polygon(p.corners.data(), count);
  reference.PenSolid = false;
  reference.Polygon(p.corners.data(), count);
  reference.PenSolid = true;
  for (int i = 0; i < count; ++i) reference.Polyline(p.corners[i], p.corners[(i + 1) % count]);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(outlined.Pixel(x, y), reference.Pixel(x, y)) << "pixel " << x << ", " << y;
    }
  }
}

const Poly kPolygons[] = {
    {"Box", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}},
    {"Triangle", {{5, 40}, {30, 3}, {60, 44}}},
    {"ThinSliver", {{0, 0}, {63, 47}, {62, 47}}},
    {"Concave", {{5, 5}, {55, 5}, {30, 25}, {55, 45}, {5, 45}}},
    {"SelfCrossingBowTie", {{5, 5}, {55, 40}, {55, 5}, {5, 40}}},
    {"NoArea", {{10, 10}, {40, 10}, {20, 10}}},
    {"OnePoint", {{12, 12}}},
    {"ClippedByTheCanvas", {{-30, -20}, {90, 10}, {20, 80}}},
    {"FarBeyondTheCanvas", {{-2000000000, -2000000000}, {2000000000, 24}, {-2000000000, 2000000000}}},
    {"WhollyOffTheCanvas", {{-50, -50}, {-10, -40}, {-20, -5}}},
};

INSTANTIATE_TEST_SUITE_P(Table, PolygonShape, testing::ValuesIn(kPolygons), NameFromName());

TEST(PolygonShape, TheBoxFromXToXPlusWCoversWColumns) {
  Canvas canvas(kWidth, kHeight);
  canvas.PenSolid = false;
  canvas.BrushColor = kBrush;
  const CanvasPoint box[] = {{10, 10}, {15, 10}, {15, 13}, {10, 13}};
  canvas.Polygon(box, 4);
  int covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) covered += canvas.Pixel(x, y) == kBrush;
  }
  EXPECT_EQ(covered, 5 * 3);
  EXPECT_EQ(canvas.Pixel(10, 10), kBrush);
  EXPECT_EQ(canvas.Pixel(14, 12), kBrush);
}

// --- Wide lines: the pixels of the one-pixel line, each widened to a square of the pen's
// width whose top left corner lies (width - 1) / 2 pixels left of and above it.

TEST(WideLine, IsTheOnePixelLineWithASquareOnEachOfItsPixels) {
  struct Case {
    const char* name;
    CanvasPoint from, to;
  };
  const Case cases[] = {
      {"across", {5, 5}, {50, 5}},
      {"down", {10, 3}, {10, 40}},
      {"shallow", {2, 2}, {60, 45}},
      {"steep, right to left", {60, 1}, {40, 46}},
      {"one point", {30, 30}, {30, 30}},
      {"from just left of the canvas", {-1, 20}, {40, 30}},
      {"along the bottom edge", {63, 47}, {20, 47}},
  };
  constexpr int kMargin = 4;
  for (const int width : {2, 3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " pixels wide");
      // The one-pixel line on a larger canvas, so that pixels just outside count too.
      Canvas thin(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
      thin.PenColor = kPen;
      thin.Polyline({c.from.x + kMargin, c.from.y + kMargin}, {c.to.x + kMargin, c.to.y + kMargin});
      std::set<std::pair<int, int>> expected;
      const int before = (width - 1) / 2;
      for (int y = 0; y < thin.Height(); ++y) {
        for (int x = 0; x < thin.Width(); ++x) {
          if (thin.Pixel(x, y) != kPen) continue;
          for (int dy = 0; dy < width; ++dy) {
            for (int dx = 0; dx < width; ++dx) {
              const int px = x - kMargin - before + dx, py = y - kMargin - before + dy;
              if (px >= 0 && py >= 0 && px < kWidth && py < kHeight) expected.insert({px, py});
            }
          }
        }
      }
      Canvas wide(kWidth, kHeight);
      wide.PenColor = kPen;
      wide.PenWidth = width;
      TestRegion reported;
      wide.OnChange = [&](const PixelRect& area) { reported += TestRect(area); };
      wide.Polyline(c.from, c.to);
      std::set<std::pair<int, int>> drawn;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          if (wide.Pixel(x, y) != kPen) continue;
          drawn.insert({x, y});
          EXPECT_TRUE(reported.contains({x, y})) << "(" << x << ", " << y << ") not reported";
        }
      }
      EXPECT_EQ(drawn, expected);
      // Drawn again in white, the line is gone: erase by redraw.
      wide.PenColor = kWhite;
      wide.Polyline(c.from, c.to);
      for (const auto& [x, y] : drawn) EXPECT_EQ(wide.Pixel(x, y), kWhite);
    }
  }
}

// --- Letters.

// Every letter that the program's texts hold: the German ones that the issues of the
// drawing name, and whatever the texts drawn on the screen hold besides, in every language,
// and every translation of the PO files.
std::set<unsigned char> LettersOfTheProgram() {
  std::set<unsigned char> letters;
  const auto take = [&](const std::string& text) {
    for (const char c : text) letters.insert(static_cast<unsigned char>(c));
  };
  for (int c = 0x20; c < 0x7F; ++c) letters.insert(static_cast<unsigned char>(c));
  take("\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0\xB7\x85\x84\x93");  // ä ö ü Ä Ö Ü ß ° · … „ “
  // The help of the command line is no text on the screen: its line ends are left out.
  for (const graphics::Translation& entry : graphics::TranslationTable()) {
    std::string text(entry.translated);
    std::erase(text, '\n');
    take(text);
  }
  for (const graphics::Language language :
       {graphics::Language::German, graphics::Language::English}) {
    for (const std::string& line : animation::HelpLines(language)) take(line);
    using animation::Configuration;
    for (const Configuration kind :
         {Configuration::SuperiorConjunction, Configuration::GreatestEasternElongation,
          Configuration::InferiorConjunction, Configuration::GreatestWesternElongation}) {
      take(animation::ConfigurationName(kind, language));
    }
    for (long double t = 0; t < 600; t += 7.3L) {
      for (const int direction : {1, -1}) {
        for (const std::string& line :
             animation::InfoLines(t, 0.1L, direction, t > 300, 1, language)) {
          take(line);
        }
        // "Vergrößerung ×1,5"
        take(animation::InfoLines(t, 0.1L, direction, false, 1.5, language)[1]);
      }
    }
  }
  // The title pages that the program ships, as the program reads them.
  for (const char* name : {"venusbahn.txt", "venusbahn.en.txt"}) {
    std::ifstream file(std::string(VENUSBAHN_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_FALSE(bytes.empty()) << "no title page " << name;
    for (const std::string& line : plotting::TitleLines(bytes, true)) take(line);
  }
  return letters;
}

TEST(Letters, EveryLetterOfTheProgramIsInEveryFaceAndAsWideAsItsCells) {
  const std::set<unsigned char> letters = LettersOfTheProgram();
  for (const int points : {10, 12, 16}) {
    for (const bool bold : {false, true}) {
      Canvas canvas(64, 64);
      canvas.SetFont(points, bold);
      const GlyphFace& face = canvas.Face();
      EXPECT_EQ(face.pixels, PointsToPixels(points));
      EXPECT_EQ(face.bold, bold);
      for (const unsigned char letter : letters) {
        ASSERT_GE(letter, 0x20) << "a control character in a text";
        const std::string text(3, static_cast<char>(letter));
        EXPECT_EQ(canvas.TextWidth(text), 3 * face.advance);
        EXPECT_EQ(canvas.TextHeight(text), face.height);
        int ink = 0;
        for (int row = 0; row < face.height; ++row) {
          for (int byte = 0; byte < face.rowBytes; ++byte) {
            ink += __builtin_popcount(GlyphRow(face, letter, row)[byte]);
          }
        }
        if (letter == ' ') {
          EXPECT_EQ(ink, 0);
        } else {
          EXPECT_GT(ink, 0) << "letter 0x" << std::hex << int{letter} << " in " << points
                            << " points" << (bold ? " bold" : "") << " has no pixel";
        }
      }
    }
  }
}

TEST(Letters, TextIsDrawnFromTheGlyphsCellByCellOverTheBrush) {
  Canvas canvas(80, 40);
  canvas.SetFont(12, false);
  const GlyphFace& face = canvas.Face();
  canvas.BrushColor = kBrush;
  canvas.FontColor = kPen;
  const std::string text = "a\xDF";  // a ß
  canvas.TextOut(3, 4, text);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      const int column = x - 3, row = y - 4;
      ScreenColor expected = kWhite;
      if (column >= 0 && column < 2 * face.advance && row >= 0 && row < face.height) {
        const auto letter = static_cast<unsigned char>(text[column / face.advance]);
        const int c = column % face.advance;
        const bool ink = GlyphRow(face, letter, row)[c / 8] & (0x80 >> (c % 8));
        expected = ink ? kPen : kBrush;
      }
      ASSERT_EQ(canvas.Pixel(x, y), expected) << "pixel " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace graphics
