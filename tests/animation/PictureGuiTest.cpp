// The picture command: the whole client area as the next numbered file in the current
// folder; a failed save keeps the count.
#include "animation/Picture.h"

#include "GuiTestSupport.h"
#include "animation/Orbits.h"
#include "animation/Program.h"
#include "animation/Scene.h"
#include "export/GIF.h"
#include "graphics/Shapes.h"
#include "window/FensterGraf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stores pictures of the canvas with StorePicture and reads them back from disk, comparing names,
// size and pixels with what was drawn. Each test works in a new temporary folder made the current
// one, because the pictures go to the current folder. The set-up also fixes the palette, a cleared
// screen and the base name, on which the expected colours and names rest. The tear-down goes back
// to the previous folder before deleting the temporary one, since the next set-up asks for the
// current folder and that would fail if it no longer existed.
class PictureTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/venusbahn-picture-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    previous = fs::current_path();
    fs::current_path(folder);
    graphics::SetDefaultPalette();
    graphics::ClearScreen();
    animation::BaseName = "venusbahn";
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
    GuiTest::TearDown();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename());
    }
    // A directory iterator gives its entries in no particular order, so they are sorted to compare
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  fs::path previous;
};

TEST_F(PictureTest, StoresTheClientAreaAsNumberedFiles) {
  graphics::SetFillColor(255, graphics::Red, graphics::Red);
  // The ellipse is centred on the last pixel of the canvas, so the check of that corner shows that
  // the last column and row are stored too.
  graphics::FillEllipse(graphics::MaxX(), graphics::MaxY(), 10, 10);
  animation::StorePicture();
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif"}));
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString((folder / "venusbahn01.gif").string())));
  EXPECT_EQ(picture.width(), graphics::MaxX() + 1);
  EXPECT_EQ(picture.height(), graphics::MaxY() + 1);
  // The mask drops the alpha byte and leaves red, green and blue.
  EXPECT_EQ(picture.pixel(graphics::MaxX(), graphics::MaxY()) & 0xFFFFFF, 0xA01C1Cu);
  EXPECT_EQ(picture.pixel(0, graphics::MaxY()) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PictureTest, HundredthPictureHasThreeDigits) {
  // StorePicture raises the count before it names the file, so 99 gives 100.
  animation::PictureCount = 99;
  animation::StorePicture();
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn100.gif"});
}

TEST_F(PictureTest, BaseNameInCodePage1252) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\xDFe" would
  // be read as one escape.
  animation::BaseName = "Gr\xF6\xDF" "e";
  animation::StorePicture();
  EXPECT_EQ(Names(), std::vector<std::string>{"Gr\u00F6\u00DFe01.gif"});
}

// A save that fails still counts: the next picture gets the next number.
TEST_F(PictureTest, FailedSaveKeepsTheNewCount) {
  fs::current_path("/sys");
  EXPECT_THROW(animation::StorePicture(), std::runtime_error);
  EXPECT_EQ(animation::PictureCount, 1);
  // The failed save has left the count at 1, so the first file here is 02 and 01 stays unused. A
  // film that fails leaves the count as it was.
  fs::current_path(folder);
  animation::StorePicture();
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn02.gif"});
}

// The confirmation shows over the picture for about two seconds, then the picture shows
// again; it is never part of the canvas, so a picture stored meanwhile does not show it.
TEST_F(PictureTest, ConfirmationShowsOverThePictureButNotInIt) {
  animation::SetUpOrbits();
  animation::PaintFrame(animation::ModelTime);
  // A copy of its own, to compare with after the canvas has been used further.
  const QImage frame = canvas().Image().copy();
  animation::StorePicture();
  EXPECT_EQ(window::NoticeText(), "Bild gespeichert: " + (folder / "venusbahn01.gif").string());
  EXPECT_EQ(canvas().Image(), frame) << "the canvas holds no confirmation";
  const QImage shown = window::Grundfenster->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int x = canvas().TextWidth(animation::FrameLabel()) + 2 * graphics::TextWidthT;
  // The compared strip starts to the right of the label. With a TextWidthT of 10 it covers rows 0
  // to 19; bottom() is then 19, so the rest of the picture is compared from row 20 on.
  const QRect line(x, 0, canvas().Width() - x, 2 * graphics::TextWidthT);
  EXPECT_NE(shown.copy(line), frame.copy(line)) << "the window shows the confirmation";
  EXPECT_EQ(shown.copy(0, line.bottom() + 1, shown.width(), shown.height() - line.bottom() - 1),
            frame.copy(0, line.bottom() + 1, frame.width(), frame.height() - line.bottom() - 1))
      << "and nothing else over the picture";

  animation::StorePicture();  // while the first confirmation shows
  QImage stored;
  ASSERT_TRUE(stored.load(QString::fromStdString((folder / "venusbahn02.gif").string())));
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), frame);
  EXPECT_EQ(window::NoticeText(), "Bild gespeichert: " + (folder / "venusbahn02.gif").string());

  QElapsedTimer clock;
  clock.start();
  // The loop also ends after five seconds if the notice stays; the check for an empty notice below
  // then fails.
  while (!window::NoticeText().empty() && clock.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_GE(clock.elapsed(), 1500) << "shown for about two seconds";
  EXPECT_EQ(window::NoticeText(), "");
  EXPECT_EQ(window::Grundfenster->grab().toImage().convertToFormat(QImage::Format_RGB32), frame)
      << "the picture shows again where the confirmation was";
}

}  // namespace
