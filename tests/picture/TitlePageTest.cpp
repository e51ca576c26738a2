// The title page on the canvas: where each line stands, in which font, the state it leaves,
// the two encodings of a title file, and files that are odd, huge or unreadable (reported
// once).
#include "CoreTestSupport.h"
#include "ScratchFolder.h"

#include "picture/Services.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/TitleLines.h"
#include "picture/TitlePage.h"
#include "system/Files.h"

#include "TestHelpers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace plotting {
namespace {

const std::string kVersionLine = "(Version: 24. Mai 2004)";

class TitlePageTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    graphics::SetDefaultPalette();
    graphics::InitGraphics();
    h16 = HeightOf(16, 1);
    h12 = HeightOf(12, 0);
    graphics::SetTextStyle(10, 0);
  }

  static int HeightOf(int size, int style) {
    graphics::SetTextStyle(size, style);
    return graphics::TextHeightT;
  }
  static int WidthOf(const std::string& text, int size, int style) {
    graphics::SetTextStyle(size, style);
    const int width = graphics::DrawCanvas->TextWidth(text);
    graphics::SetTextStyle(10, 0);
    return width;
  }

  std::string Write(const std::string& bytes, const std::string& name = "venusbahn.txt") {
    std::ofstream(dir + name, std::ios::binary) << bytes;
    return dir + name;
  }

  void Show(const std::string& file) { ShowTitlePage(file, "24. Mai 2004", graphics::Black); }

  // The box of the black pixels in the rows [top, bottom); empty when there are none.
  TestRect Ink(int top, int bottom) {
    TestRect box;
    for (int y = std::max(top, 0); y < std::min(bottom, canvas().Height()); ++y) {
      for (int x = 0; x < canvas().Width(); ++x) {
        if (canvas().Pixel(x, y) == graphics::Palette[graphics::Black]) box |= TestRect(x, y, 1, 1);
      }
    }
    return box;
  }

  void ExpectCentred(const TestRect& ink, const char* what) {
    ASSERT_FALSE(ink.isEmpty()) << what << " is drawn";
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, graphics::MaxX() / 2, 2.0) << what;
  }

  int h16 = 0, h12 = 0;
  ScratchFolder scratch;
  const std::string dir = scratch.Path().string() + "/";
};

TEST_F(TitlePageTest, NoFileOrAnEmptyFileDrawNothingAndKeepTheState) {
  for (const std::string& file : {dir + "fehlt.txt", Write("")}) {
    graphics::SetTextJustify(2, 2);
    Show(file);
    EXPECT_TRUE(Ink(0, canvas().Height()).isEmpty()) << file;
    EXPECT_EQ(graphics::HorizJustify, 2) << file;
    EXPECT_EQ(graphics::VertJustify, 2) << file;
    EXPECT_EQ(graphics::DrawCanvas->FontPoints(), 10) << file;
  }
}

TEST_F(TitlePageTest, TwoLinesGiveTheHeadingTheSecondLineAndTheVersionLine) {
  Show(Write("Die Venusbahn\nvon oben\n"));
  EXPECT_EQ(graphics::DrawCanvas->FontPoints(), 12);
  EXPECT_FALSE(graphics::DrawCanvas->FontBold());
  EXPECT_EQ(graphics::HorizJustify, 0);
  EXPECT_EQ(graphics::VertJustify, 0);
  // Each y is the bottom of its line: line 1 fills the band h16 to 2 h16.
  EXPECT_TRUE(Ink(0, h16).isEmpty()) << "nothing above the heading";
  const TestRect first = Ink(h16, 2 * h16);
  ExpectCentred(first, "line 1");
  EXPECT_LE(first.width(), WidthOf("Die Venusbahn", 16, 1));
  EXPECT_GT(first.width(), WidthOf("Die Venusbahn", 12, 1)) << "in the 16-point font";
  ExpectCentred(Ink(2 * h16, 3 * h16), "line 2");
  const TestRect version = Ink(3 * h16, 3 * h16 + h12);
  ExpectCentred(version, "the version line");
  EXPECT_LE(version.width(), WidthOf(kVersionLine, 12, 0)) << "(Version: 24. Mai 2004)";
  EXPECT_GT(version.width(), WidthOf(kVersionLine, 10, 0)) << "in the 12-point font";
  EXPECT_TRUE(Ink(3 * h16 + h12, canvas().Height()).isEmpty()) << "nothing below";
}

TEST_F(TitlePageTest, FurtherLinesStandAtTheLeftMarginOneLineApart) {
  Show(Write("Titel\r\nZweite\r\nWWW\r\nWWWWWW\r\nWWWWWWWWW\r\n"));
  const int top = 3 * h16 + h12;  // below the version line
  int previousWidth = 0;
  for (int line = 0; line < 3; ++line) {
    const TestRect ink = Ink(top + line * h12, top + (line + 1) * h12);
    ASSERT_FALSE(ink.isEmpty()) << "line " << line + 3;
    EXPECT_GE(ink.left(), kTitleMargin) << "line " << line + 3;
    EXPECT_LE(ink.left(), kTitleMargin + 2) << "line " << line + 3 << " starts at the margin";
    EXPECT_GT(ink.width(), previousWidth) << "line " << line + 3 << " in its own band";
    previousWidth = ink.width();
  }
  EXPECT_TRUE(Ink(top + 3 * h12, canvas().Height()).isEmpty());
}

// At a projector scale the page is drawn that much larger where the window holds it, and
// the animation's scale stays what it was.
TEST_F(TitlePageTest, AtAProjectorScaleThePageIsThatMuchLarger) {
  const std::string file =
      Write("Die Venusbahn\nvon oben\nDritte Zeile\n\xC4rger mit \xDC" "bung\n");
  Show(file);
  const TestRect unscaled = Ink(0, canvas().Height());
  // At 4 the version line (23 characters of 40 pixels) is wider than the window: 3.
  const struct {
    double scale, page;
  } cases[] = {{1.5, 1.5}, {2, 2}, {4, 3}};
  for (const auto& [scale, expected] : cases) {
    SCOPED_TRACE(scale);
    graphics::ClearScreen();
    graphics::SizeScale = scale;
    Show(file);
    // Every height and place the page's scale times the unscaled one, each rounded.
    const TestRect page = Ink(0, canvas().Height());
    EXPECT_NEAR(page.top(), unscaled.top() * expected, 2 * expected + 2);
    EXPECT_NEAR(page.height(), unscaled.height() * expected, 3 * expected + 3);
    EXPECT_GT(page.left(), 0) << "nothing cut at the left";
    EXPECT_LT(page.right(), canvas().Width() - 1) << "nothing cut at the right";
    EXPECT_EQ(graphics::SizeScale, scale);
    EXPECT_EQ(graphics::FaceLimit, 4);
  }
  graphics::SizeScale = 1;
}

// The shipped page at projector scales: the largest scale at which every line stands whole
// in the window, larger than 1 where the screen has the room.
TEST_F(TitlePageTest, AtAProjectorScaleTheShippedPageFitsTheWindow) {
  const std::string file = std::string(VENUSBAHN_SOURCE_DIR) + "/data/venusbahn.txt";
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::string> lines =
      TitleLines(std::string(std::istreambuf_iterator<char>(in), {}), true);
  const struct {
    int width, height;
    double scale, least;
  } cases[] = {{1024, 600, 3, 1}, {1366, 768, 3, 1}, {1920, 1080, 2, 1.5}, {3840, 2160, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
    graphics::Canvas screen(c.width, c.height);
    graphics::DrawCanvas = &screen;
    graphics::ScreenWidth = graphics::ClientWidth = c.width;
    graphics::ScreenHeight = graphics::ClientHeight = c.height;
    graphics::SizeScale = c.scale;
    const double page = TitleScale(lines, "24. Mai 2004");
    EXPECT_GE(page, c.least);
    EXPECT_LE(page, c.scale);
    graphics::SizeScale = graphics::FaceLimit = page;
    graphics::SetTextStyle(12, 0);
    const std::vector<std::optional<TitleSpot>> spots = TitleLayout(lines);
    int placeless = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (!spots[i]) {
        EXPECT_EQ(lines[i], "") << "line " << i + 1 << " has no place";
        ++placeless;
        continue;
      }
      EXPECT_LE(spots[i]->x + screen.TextWidth(lines[i]), c.width - kTitleMargin)
          << "line " << i + 1;
      EXPECT_LE(spots[i]->y, c.height) << "line " << i + 1;
    }
    EXPECT_LE(placeless, 1);
    graphics::FaceLimit = 4;
    graphics::SizeScale = 1;
    graphics::DrawCanvas = &canvas();
  }
}

TEST_F(TitlePageTest, AOneLineFileSetsTheAnchorsBackAndKeepsTheLargeFont) {
  graphics::SetTextJustify(2, 2);
  Show(Write("Nur ein Titel"));
  ExpectCentred(Ink(h16, 2 * h16), "the heading");
  EXPECT_TRUE(Ink(2 * h16, canvas().Height()).isEmpty()) << "no version line";
  EXPECT_EQ(graphics::HorizJustify, 0);
  EXPECT_EQ(graphics::VertJustify, 0);
  EXPECT_EQ(graphics::DrawCanvas->FontPoints(), 16);
  EXPECT_TRUE(graphics::DrawCanvas->FontBold());
}

TEST_F(TitlePageTest, AnEmptySecondLineStillGivesTheVersionLine) {
  Show(Write("Titel\n\nDritte Zeile\n"));
  EXPECT_TRUE(Ink(2 * h16, 3 * h16).isEmpty());
  ExpectCentred(Ink(3 * h16, 3 * h16 + h12), "the version line");
  EXPECT_FALSE(Ink(3 * h16 + h12, 3 * h16 + 2 * h12).isEmpty());
}

TEST_F(TitlePageTest, Utf8AndCodePage1252FilesDrawTheSameUmlauts) {
  const auto page = [this](const std::string& bytes) {
    graphics::ClearScreen();
    Show(Write(bytes));
    return TestImage(canvas());
  };
  const TestImage utf8 = page("Gr\xC3\xB6\xC3\x9F" "e\n\xC3\x84quator\n\xC3\xBC" "ber \xE2\x82\xAC\n");
  const TestImage cp1252 = page("Gr\xF6\xDF" "e\n\xC4quator\n\xFC" "ber \x80\n");
  const TestImage ascii = page("Groesse\nAequator\nueber E\n");
  EXPECT_TRUE(utf8 == cp1252);
  EXPECT_FALSE(utf8 == ascii);
}

TEST_F(TitlePageTest, AHundredThousandLinesDrawDownToTheBottomOfTheWindow) {
  std::string bytes;
  for (int i = 1; i <= 100000; ++i) bytes += "Zeile " + std::to_string(i) + "\n";
  Show(Write(bytes));
  EXPECT_FALSE(Ink(graphics::MaxY() - 2 * h12, graphics::MaxY() + 1).isEmpty())
      << "lines reach the window's bottom";
  EXPECT_EQ(graphics::HorizJustify, 0);
}

TEST_F(TitlePageTest, EndlessLinesAndBinaryFilesDrawWithoutHarm) {
  Show(Write(std::string(3 << 20, 'W') + "\nzweite\n"));
  EXPECT_FALSE(Ink(h16, 2 * h16).isEmpty()) << "the endless heading";

  graphics::ClearScreen();
  std::mt19937 random(4);
  std::string binary(200000, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  Show(Write(binary));
  EXPECT_EQ(graphics::HorizJustify, 0);
}

// A folder of that name, and a file whose read fails: nothing is drawn, the state stays,
// and the first time the page says which file and why.
TEST_F(TitlePageTest, AFileThatCannotBeReadIsReportedOnce) {
  std::filesystem::create_directories(dir + "Ordner.txt");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir + "Ordner.txt", "das ist ein Ordner"},
      {"/proc/self/mem", "Ein-/Ausgabefehler"},  // the kernel refuses to read it at offset 0
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    TitleErrorReported = false;
    graphics::SetTextJustify(2, 2);
    try {
      Show(file);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                "Die Titelseite \"" + file + "\" kann nicht gelesen werden: " + reason + ".");
    }
    EXPECT_NO_THROW(Show(file)) << "reported once";
    EXPECT_NO_THROW(Show(file));
    EXPECT_TRUE(Ink(0, canvas().Height()).isEmpty());
    EXPECT_EQ(graphics::HorizJustify, 2);
    EXPECT_EQ(graphics::VertJustify, 2);
  }
}

// The pages that the program ships, German and English, on the screens of classrooms: every
// line is there, inside the window and right of the margin, and no two overlap; where one
// column fits, it is the specified one, a line under the other from the margin.
struct ScreenCase {
  const char* name;
  int width, height;
  bool oneColumn;
  const char* page = "venusbahn.txt";  // in data/: the German page, or the English one
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class ShippedTitlePage : public TitlePageTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ShippedTitlePage, ShowsEveryLineInsideTheWindowFromTheMargin) {
  const ScreenCase& c = GetParam();
  graphics::Canvas screen(c.width, c.height);
  graphics::DrawCanvas = &screen;
  graphics::ScreenWidth = graphics::ClientWidth = c.width;
  graphics::ScreenHeight = graphics::ClientHeight = c.height;
  graphics::ClearScreen();
  const std::string file = std::string(VENUSBAHN_SOURCE_DIR) + "/data/" + c.page;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::string> lines =
      TitleLines(std::string(std::istreambuf_iterator<char>(in), {}), true);
  ASSERT_GT(lines.size(), 30u);
  Show(file);
  const TestImage page(screen);
  const std::vector<std::optional<TitleSpot>> spots = TitleLayout(lines);
  ASSERT_EQ(spots.size(), lines.size());
  const int top = 3 * h16 + h12;  // under the version line
  std::vector<TestRect> cells;
  int left = 0;  // lines without a place: at most the empty one where the columns part
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (!spots[i]) {
      EXPECT_EQ(lines[i], "") << "line " << i + 1 << " has no place";
      ++left;
      continue;
    }
    const TestRect cell(spots[i]->x, spots[i]->y - h12, screen.TextWidth(lines[i]), h12);
    if (c.oneColumn) {
      EXPECT_EQ(TestPoint(cell.left(), cell.top()),
                TestPoint(kTitleMargin, top + static_cast<int>(i - 2) * h12))
          << "line " << i + 1;
    }
    EXPECT_GE(cell.left(), kTitleMargin) << "line " << i + 1;
    EXPECT_LE(cell.right(), graphics::MaxX()) << "line " << i + 1 << " cut at the right";
    EXPECT_GE(cell.top(), top) << "line " << i + 1;
    EXPECT_LE(cell.bottom(), graphics::MaxY()) << "line " << i + 1 << " below the window";
    for (const TestRect& other : cells) {
      const bool apart = cell.right() < other.left() || other.right() < cell.left() ||
                         cell.bottom() < other.top() || other.bottom() < cell.top();
      EXPECT_TRUE(apart) << "line " << i + 1 << " overlaps " << other;
    }
    // The page drew the line there.
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        ink += page.pixel(x, y) == graphics::Palette[graphics::Black];
      }
    }
    EXPECT_EQ(ink > 0, !lines[i].empty()) << "line " << i + 1;
    cells.push_back(cell);
  }
  EXPECT_LE(left, c.oneColumn ? 0 : 1);
  // No ink under the version line outside the cells.
  int stray = 0;
  for (int y = top; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (page.pixel(x, y) != graphics::Palette[graphics::Black]) continue;
      stray += std::none_of(cells.begin(), cells.end(),
                            [&](const TestRect& cell) { return cell.contains(TestPoint(x, y)); });
    }
  }
  EXPECT_EQ(stray, 0);
  graphics::DrawCanvas = &canvas();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedTitlePage,
                         testing::Values(ScreenCase{"Small1024x600", 1024, 600, false},
                                         ScreenCase{"Wide1280x720", 1280, 720, false},
                                         ScreenCase{"Laptop1366x768", 1366, 768, true},
                                         ScreenCase{"FullHd1920x1080", 1920, 1080, true},
                                         // The English page, line for line like the German
                                         // one, on those screens and on others.
                                         ScreenCase{"EnglishSmall1024x600", 1024, 600, false,
                                                    "venusbahn.en.txt"},
                                         ScreenCase{"EnglishWide1280x720", 1280, 720, false,
                                                    "venusbahn.en.txt"},
                                         ScreenCase{"EnglishLaptop1366x768", 1366, 768, true,
                                                    "venusbahn.en.txt"},
                                         ScreenCase{"EnglishTall1280x1024", 1280, 1024, true,
                                                    "venusbahn.en.txt"},
                                         ScreenCase{"EnglishFullHd1920x1080", 1920, 1080, true,
                                                    "venusbahn.en.txt"}),
                         NameFromName());

// Too many lines for two columns: the lines that fit, one under the other, the last one's
// cell whole in the window.
TEST_F(TitlePageTest, ALongPageWithEmptyLinesKeepsOneColumnWhenTwoDoNotFit) {
  std::string bytes = "Titel\nZweite\n";
  for (int i = 0; i < 200; ++i) bytes += i % 10 == 9 ? "\n" : "Zeile\n";
  const std::vector<std::string> lines = TitleLines(bytes, true);
  const auto spots = TitleLayout(lines);
  int placed = 0;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (!spots[i]) continue;
    ++placed;
    EXPECT_EQ(spots[i]->x, kTitleMargin);
    EXPECT_LE(spots[i]->y, graphics::MaxY() + 1);
  }
  EXPECT_EQ(placed, (graphics::MaxY() + 1 - 3 * h16 - h12) / h12);
}

}  // namespace
}  // namespace plotting
