// The drawing layer on the main window's canvas: palette, fill colours, shapes, text.
#include "CoreTestSupport.h"

#include "picture/Shapes.h"
#include "picture/Text.h"


namespace graphics {
namespace {

// Starts each test from the default palette and a white canvas, which is why Drawn takes white as
// its background. Colours are compared as ScreenColor values with red in the lowest byte.
class DrawingTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SetDefaultPalette();
    ClearScreen();
  }

  // The smallest rectangle holding every pixel that is not `background`.
  TestRect Drawn(ScreenColor background = 0xFFFFFF) {
    // Stays empty if no pixel differs from the background, so Drawn().isEmpty() is the proof that
    // a shape was erased completely.
    TestRect box;
    for (int y = 0; y < canvas().Height(); ++y) {
      for (int x = 0; x < canvas().Width(); ++x) {
        if (canvas().Pixel(x, y) != background) box |= TestRect(x, y, 1, 1);
      }
    }
    return box;
  }

  int Count(ScreenColor color, const TestRect& area) {
    int n = 0;
    // TestRect's bottom and right are the last row and column inside it, hence <= in both loops; a
    // full cell then counts width times height pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += canvas().Pixel(x, y) == color;
    }
    return n;
  }
};

// The directory and the extension are dropped, and the rest is converted: the two UTF-8 bytes C3
// A4 become the single byte E4.
TEST(ProgramStem, ProgNameComesFromArgumentZero) {
  Initialize("/usr/local/bin/venusbahn");
  EXPECT_EQ(ProgName, "venusbahn");
  Initialize("./bahn\xC3\xA4.x");  // UTF-8 on the command line, 1252 inside
  EXPECT_EQ(ProgName, "bahn\xE4");
  Finalize();
}

// Entry 15 is the odd one out: it is full white, 255 a channel, while its repeats such as 31 and
// 255 hold 252. Palette packs blue, green, red from the high byte down; PaletteRGB stores the same
// colours as bytes in the order blue, green, red, 0.
TEST_F(DrawingTest, DefaultPaletteHoldsTheSixteenColoursSixteenTimes) {
  EXPECT_EQ(Palette[15], 0xFFFFFFu);
  EXPECT_EQ(Palette[31], 0xFCFCFCu);
  EXPECT_EQ(Palette[255], 0xFCFCFCu);
  EXPECT_EQ(Palette[4], 0x1C1CA0u);   // red 160, green 28, blue 28
  EXPECT_EQ(Palette[20], Palette[4]);
  EXPECT_EQ(Palette[14], 0x48FCFCu);  // yellow: 252, 252, 72
  EXPECT_EQ(PaletteRGB[15], (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(PaletteRGB[1], (std::array<std::uint8_t, 4>{160, 0, 0, 0}));  // blue first
  EXPECT_EQ(PaletteRGB[31], (std::array<std::uint8_t, 4>{252, 252, 252, 0}));
  const int named[] = {Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray,
                       LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(named[i], i);
  EXPECT_EQ(TextBackground, 15);
}

// The second argument multiplies the components: 2 times 10, 20, 30 gives red 20, green 40, blue
// 60, or 0x3C2814. Setting an entry also draws on the canvas, so the pixel at the origin changes.
TEST_F(DrawingTest, SetPaletteEntryShowsItsColourAtTheOrigin) {
  SetPaletteEntry(200, 2, 10, 20, 30);
  EXPECT_EQ(canvas().Pixel(0, 0), 0x3C2814u);
  EXPECT_EQ(Palette[200], 0x3C2814u);
  EXPECT_EQ(PaletteRGB[200], (std::array<std::uint8_t, 4>{60, 40, 20, 0}));
}

TEST_F(DrawingTest, GetPixelIndexFindsTheLowestIndexOr255) {
  EXPECT_EQ(GetPixelIndex(400, 400), 15);  // the white background
  // This colour stands in entry 31 and again in entry 255; the search returns the lower index.
  canvas().SetPixel(10, 10, 0xFCFCFC);
  EXPECT_EQ(GetPixelIndex(10, 10), 31);
  canvas().SetPixel(11, 10, 0x1C1CA0);
  EXPECT_EQ(GetPixelIndex(11, 10), 4);
  // The result 255 means that no entry matched, so a caller cannot tell it from a real index 255.
  SetFillColor(100, LightBlue, Black);  // blue 114: in no entry
  FillEllipse(50, 50, 5, 5);
  EXPECT_EQ(GetPixelIndex(50, 50), 255);
  // Entry 255 is never compared.
  Palette[255] = 0x010203;
  canvas().SetPixel(12, 10, 0x010203);
  EXPECT_EQ(GetPixelIndex(12, 10), 255);
}

// One call of SetFillColor, with fill and outline as palette indices, and the brush colour and
// outline style it must lead to.
struct FillCase {
  int intensity;
  int fill;
  int outline;
  ScreenColor color;
  PenStyle style;
};

// The intensity times 1.15, rounded with ties to even and capped at 255, gives k; each channel
// then becomes channel * k / 255, rounded. For intensity 100, k is 115 and blue 252 turns into
// 113.6, so 114. The outline style is None when fill and outline are the same index, otherwise
// Solid.
TEST_F(DrawingTest, SetFillColorScalesThePaletteColour) {
  const FillCase cases[] = {
      {255, 15, 15, 0xFFFFFF, PenStyle::None},
      {100, 9, 0, 114u << 16, PenStyle::Solid},          // k 115: blue 252 becomes 114
      {221, 14, 14, 0x48FBFB, PenStyle::None},           // k 254: 252 -> 251, 72 -> 72
      {222, 14, 0, 0x48FCFC, PenStyle::Solid},           // k 255.3 -> 255
      {223, 12, 12, 0x2828FC, PenStyle::None},           // k 256, clamped to 255
      {0, 15, 4, 0x000000, PenStyle::Solid},
      {10, 15, 15, 0x0C0C0C, PenStyle::None},            // 11.5 is a tie: k 12
      {30, 15, 15, 0x222222, PenStyle::None},            // 34.5 is a tie: k 34
  };
  for (const auto& c : cases) {
    SetFillColor(c.intensity, c.fill, c.outline);
    EXPECT_EQ(FillColor, c.color) << c.intensity;
    EXPECT_EQ(OutlineStyle, c.style) << c.intensity;
    EXPECT_EQ(OutlineColor, c.outline);
    EXPECT_EQ(canvas().BrushColor, c.color) << "the brush is left at the fill colour";
  }
}

TEST_F(DrawingTest, FillEllipseCoversItsBoxAndWhiteErasesIt) {
  SetFillColor(255, LightRed, LightRed);
  FillEllipse(100, 50, 20, 10);
  // The arguments are a centre and two half-axes, and both ends count: 100 - 20 to 100 + 20 is 41
  // columns, 50 - 10 to 50 + 10 is 21 rows.
  EXPECT_EQ(Drawn(), TestRect(TestPoint(80, 40), TestPoint(120, 60)));
  EXPECT_EQ(canvas().Pixel(100, 50), Palette[LightRed]);
  SetFillColor(255, White, White);
  FillEllipse(100, 50, 20, 10);
  EXPECT_TRUE(Drawn().isEmpty());
}

TEST_F(DrawingTest, FillEllipseOutlinesInTheOutlineColour) {
  SetFillColor(255, Yellow, Black);
  FillEllipse(100, 100, 10, 10);
  EXPECT_EQ(canvas().Pixel(100, 100), Palette[Yellow]);
  // The leftmost and the lowest pixel of the ellipse, 10 away from the centre, belong to the
  // outline.
  EXPECT_EQ(canvas().Pixel(90, 100), Palette[Black]);
  EXPECT_EQ(canvas().Pixel(100, 110), Palette[Black]);
}

TEST_F(DrawingTest, FillPolyUsesTheFirstCountPointsAndWhiteErasesIt) {
  // The fourth point lies beyond the count of 3; if it were used, the drawn box would reach far
  // past 60.
  const CanvasPoint points[] = {{10, 10}, {60, 10}, {10, 60}, {300, 300}};
  SetFillColor(255, LightGray, LightGray);
  FillPoly(3, points);
  const TestRect drawn = Drawn();
  // Bounds instead of equality, because a fill without outline leaves out pixels on the right and
  // bottom edges.
  EXPECT_GE(drawn.left(), 10);
  EXPECT_GE(drawn.top(), 10);
  EXPECT_LE(drawn.right(), 60);
  EXPECT_LE(drawn.bottom(), 60);
  EXPECT_EQ(canvas().Pixel(20, 20), Palette[LightGray]);
  SetFillColor(255, White, White);
  FillPoly(3, points);
  EXPECT_TRUE(Drawn().isEmpty());
}

// FillPoly takes only the outline style from SetFillColor. The colour is whatever the pen holds,
// here the red left by Line, and not OutlineColor, whereas FillEllipse does use OutlineColor.
TEST_F(DrawingTest, FillPolyOutlineTakesTheColourOfTheLastLine) {
  Line(0, 700, 10, 700, LightRed);
  SetFillColor(255, Yellow, Black);  // outline solid
  const CanvasPoint points[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
  FillPoly(4, points);
  EXPECT_EQ(canvas().Pixel(150, 100), Palette[LightRed]);
  EXPECT_EQ(canvas().Pixel(150, 150), Palette[Yellow]);
}

TEST_F(DrawingTest, LineIsErasedByTheSameLineInWhite) {
  Line(5, 5, 300, 120, Black);
  EXPECT_EQ(canvas().Pixel(5, 5), Palette[Black]);
  EXPECT_FALSE(Drawn().isEmpty());
  Line(5, 5, 300, 120, White);
  EXPECT_TRUE(Drawn().isEmpty());
}

TEST_F(DrawingTest, OperationsKeepOrRestorePenAndBrush) {
  Canvas& c = canvas();
  SetFillColor(255, Yellow, Yellow);
  Line(1, 1, 2, 2, Blue);
  EXPECT_EQ(c.PenColor, Palette[Blue]) << "Line leaves the pen colour";
  EXPECT_EQ(c.BrushColor, Palette[Yellow]) << "Line keeps the brush";

  const CanvasPoint triangle[] = {{10, 10}, {20, 10}, {10, 20}};
  SetFillColor(255, Green, Green);  // outline none
  // A brush unlike FillColor, so that a restored brush can be told from one left at the fill
  // colour.
  c.BrushColor = 0x123456;
  FillPoly(3, triangle);
  EXPECT_EQ(c.BrushColor, 0x123456u) << "FillPoly restores the brush";
  EXPECT_TRUE(c.PenSolid) << "FillPoly restores the pen style";
  EXPECT_EQ(c.PenColor, Palette[Blue]);

  SetFillColor(255, Red, Black);
  FillEllipse(50, 50, 3, 3);
  EXPECT_EQ(c.PenColor, Palette[Blue]) << "FillEllipse restores the pen colour";

  ClearScreen();
  EXPECT_EQ(c.BrushColor, Palette[Red]) << "ClearScreen restores the brush";
  EXPECT_TRUE(c.PenSolid);
  FillEllipse(50, 50, 3, 3);
  EXPECT_EQ(c.Pixel(50, 50), Palette[Red]) << "a fill after ClearScreen keeps FillColor";

  // With -1 the text gets no background; the brush style must be solid again afterwards, or later
  // fills would suffer.
  SetTextBackground(-1);
  OutTextXY(100, 100, "T", Magenta);
  EXPECT_EQ(c.BrushColor, Palette[Red]) << "OutTextXY restores the brush colour";
  EXPECT_TRUE(c.BrushSolid) << "OutTextXY restores the brush style";
  EXPECT_EQ(c.FontColor, Palette[Magenta]) << "OutTextXY leaves the font colour";
}

TEST_F(DrawingTest, ClearScreenWhitensTheWholeCanvas) {
  SetFillColor(255, Black, Black);
  FillEllipse(400, 400, 300, 300);
  ClearScreen();
  EXPECT_TRUE(Drawn().isEmpty());
  // MaxX and MaxY are the last valid coordinates, one less than the size.
  EXPECT_EQ(MaxX(), 799);  // the offscreen screen is 800 x 800
  EXPECT_EQ(MaxY(), 799);
}

// Horizontally 0, 1, 2 put the cell's left edge, middle or right edge at the point; vertically 0
// puts the cell above it, 1 centres it and 2 hangs it below. With 0 and a cell 20 pixels high, the
// text fills rows 280 to 299 and leaves row 300 untouched.
TEST_F(DrawingTest, TextIsAnchoredAtItsPointMeasuredInTheFontInUse) {
  SetTextStyle(12, 0);
  const std::string text = "siderisch";
  const int w = canvas().TextWidth(text);
  const int h = canvas().TextHeight(text);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  SetTextBackground(Yellow);  // the cell shows as a yellow box
  for (int horiz = 0; horiz <= 2; ++horiz) {
    for (int vert = 0; vert <= 2; ++vert) {
      ClearScreen();
      SetTextJustify(static_cast<std::uint8_t>(horiz), static_cast<std::uint8_t>(vert));
      OutTextXY(400, 300, text, Black);
      const int left = horiz == 0 ? 400 : horiz == 1 ? 400 - w / 2 : 400 - w;
      const int top = vert == 0 ? 300 - h : vert == 1 ? 300 - h / 2 : 300;
      EXPECT_EQ(Drawn(), TestRect(left, top, w, h)) << horiz << "," << vert;
    }
  }
}

TEST_F(DrawingTest, TextBackgroundPaintsTheCellOrLeavesItTransparent) {
  SetFillColor(255, LightGray, LightGray);
  const CanvasPoint box[] = {{0, 0}, {300, 0}, {300, 100}, {0, 100}};
  FillPoly(4, box);
  SetTextBackground(-1);
  OutTextXY(10, 50, "Erde", Black);
  // Assumes left and bottom anchoring, justification 0 and 0, which this test does not set itself.
  // The cell must also lie within the grey box for the counts below to add up.
  const TestRect cell(10, 50 - canvas().TextHeight("Erde"), canvas().TextWidth("Erde"),
                   canvas().TextHeight("Erde"));
  EXPECT_GT(Count(Palette[Black], cell), 0);
  EXPECT_GT(Count(Palette[LightGray], cell), 0) << "the gaps keep their colour";
  // Black and grey together fill the cell, so glyph edges are not blended into other shades.
  EXPECT_EQ(Count(Palette[Black], cell) + Count(Palette[LightGray], cell), cell.width() * cell.height());

  SetTextBackground(White);
  OutTextXY(10, 50, "Erde", Black);
  EXPECT_EQ(Count(Palette[LightGray], cell), 0) << "the cell is painted white";
  OutTextXY(10, 50, "Erde", White);
  EXPECT_EQ(Count(Palette[White], cell), cell.width() * cell.height()) << "white text erases";
}

TEST_F(DrawingTest, TextStyleRecordsTheSizeOfT) {
  SetTextStyle(16, 1);
  EXPECT_TRUE(canvas().FontBold());
  EXPECT_EQ(TextWidthT, canvas().TextWidth("T"));
  EXPECT_EQ(TextHeightT, canvas().TextHeight("T"));
  // Copied, because the next SetTextStyle overwrites TextHeightT.
  const int bigHeight = TextHeightT;
  SetTextStyle(10, 2);  // only 1 is bold
  EXPECT_FALSE(canvas().FontBold());
  EXPECT_LT(TextHeightT, bigHeight);
}

TEST_F(DrawingTest, ShapesReportOnlyTheAreaTheyChange) {
  std::vector<TestRect> changed;
  canvas().OnChange = [&](const graphics::PixelRect& area) { changed.push_back(area); };
  SetFillColor(255, Yellow, Yellow);
  FillEllipse(400, 400, 20, 20);
  // One fill gives one report. The ellipse needs 41 by 41 pixels, so the limit of 45 leaves little
  // slack around it.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_TRUE(changed[0].contains(TestRect(TestPoint(380, 380), TestPoint(420, 420))));
  EXPECT_LE(changed[0].width(), 45);
  EXPECT_LE(changed[0].height(), 45);
}

TEST_F(DrawingTest, ShapesFarOutsideTheCanvasDoNotOverflow) {
  const std::int32_t far = 2147483647;
  SetFillColor(255, Black, Black);
  // The right edge would be 2147483647 + 25, past the 32-bit range; the next call does the same
  // below the negative end.
  FillEllipse(far, far, 25, 25);
  FillEllipse(-far, 400, 25, 25);
  Line(400, 400, far, far, Black);
  const CanvasPoint points[] = {{400, 400}, {far, 400}, {far, far}};
  FillPoly(3, points);
  EXPECT_EQ(canvas().Pixel(400, 400), Palette[Black]);
  // Only the polygon can have blackened this pixel: the line from (400, 400) runs diagonally and
  // leaves the canvas at (799, 799).
  EXPECT_EQ(canvas().Pixel(799, 400), Palette[Black]) << "the clipped polygon reaches the edge";
}

}  // namespace
}  // namespace graphics
