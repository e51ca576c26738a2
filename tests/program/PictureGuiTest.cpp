// The picture command: the whole client area as the next numbered file in the current
// folder that does not exist yet; a file is never replaced, a failed save uses no number.
#include "program/Picture.h"

#include "GuiTestSupport.h"
#include "ScratchFolder.h"
#include "desktop/MainWindow.h"
#include "export/GIF.h"
#include "picture/Orbits.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "program/PictureName.h"
#include "program/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PictureTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    scratch.Enter();
    graphics::SetDefaultPalette();
    graphics::ClearScreen();
    animation::BaseName = "venusbahn";
  }


  ScratchFolder scratch;
  const fs::path folder = scratch.Path();
};

TEST_F(PictureTest, StoresTheClientAreaAsNumberedFiles) {
  graphics::SetFillColor(255, graphics::Red, graphics::Red);
  graphics::FillEllipse(graphics::MaxX(), graphics::MaxY(), 10, 10);
  animation::StorePicture();
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 2);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif"}));
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString((folder / "venusbahn01.gif").string())));
  EXPECT_EQ(picture.width(), graphics::MaxX() + 1);
  EXPECT_EQ(picture.height(), graphics::MaxY() + 1);
  EXPECT_EQ(picture.pixel(graphics::MaxX(), graphics::MaxY()) & 0xFFFFFF, 0xA01C1Cu);
  EXPECT_EQ(picture.pixel(0, graphics::MaxY()) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PictureTest, HundredthPictureHasThreeDigits) {
  animation::PictureCount = 99;
  animation::StorePicture();
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"venusbahn100.gif"});
}

TEST_F(PictureTest, BaseNameInCodePage1252) {
  animation::BaseName = "Gr\xF6\xDF" "e";
  animation::StorePicture();
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Gr\u00F6\u00DFe01.gif"});
}

// Pictures of an earlier lesson (or of another program) stay as they are: the numbering
// goes on after them, and a gap below a taken number is filled.
TEST_F(PictureTest, ExistingFilesAreNeverReplaced) {
  const auto write = [this](const std::string& name) {
    std::ofstream(folder / name) << "aus der letzten Stunde: " << name;
  };
  for (int n = 1; n <= 6; ++n) write(animation::PictureFileName("venusbahn", n));
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 7);
  for (int n = 1; n <= 6; ++n) {
    const std::string name = animation::PictureFileName("venusbahn", n);
    std::ifstream in(folder / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "aus der letzten Stunde: " + name);
  }
  QImage picture;
  EXPECT_TRUE(picture.load(QString::fromStdString((folder / "venusbahn07.gif").string())));

  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  animation::PictureCount = 0;
  write("venusbahn01.gif");
  write("venusbahn03.gif");
  animation::StorePicture();
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 4);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif",
                                               "venusbahn03.gif", "venusbahn04.gif"}));
}

// A save that fails takes no number: the next picture tries the same name again.
TEST_F(PictureTest, FailedSaveUsesNoNumber) {
  fs::current_path("/sys");
  EXPECT_THROW(animation::StorePicture(), std::runtime_error);
  EXPECT_EQ(animation::PictureCount, 0);
  fs::current_path(folder);
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 1);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"venusbahn01.gif"});
}

// The working folder deleted under the running program: the message names it as it was.
TEST_F(PictureTest, DeletedWorkingFolderIsNamedInTheMessage) {
  const fs::path gone = folder / "Stunde";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  UseTick([] { animation::StorePicture(); });
  animation::BaseName = "venusbahn";  // the new window's animation started afresh
  window::TheMainWindow->OnTimer();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Das Bild \"venusbahn01.gif\" konnte nicht im Ordner \"" + gone.string() +
                           "\" gespeichert werden: der Ordner ist nicht vorhanden.");
  EXPECT_EQ(animation::PictureCount, 0);
}

// The confirmation shows over the picture for about two seconds, then the picture shows
// again; it is never part of the canvas, so a picture stored meanwhile does not show it.
TEST_F(PictureTest, ConfirmationShowsOverThePictureButNotInIt) {
  animation::SetUpOrbits();
  animation::PaintFrame(animation::ModelTime);
  const QImage frame = CanvasImage(canvas());
  animation::StorePicture();
  EXPECT_EQ(window::TheHost().NoticeText(), "Bild gespeichert: " + (folder / "venusbahn01.gif").string());
  EXPECT_EQ(CanvasImage(canvas()), frame) << "the canvas holds no confirmation";
  const QImage shown = window::TheMainWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int x = canvas().TextWidth(animation::FrameLabel()) + 2 * graphics::TextWidthT;
  const QRect line(x, 0, canvas().Width() - x, 2 * graphics::TextWidthT);
  EXPECT_NE(shown.copy(line), frame.copy(line)) << "the window shows the confirmation";
  EXPECT_EQ(shown.copy(0, line.bottom() + 1, shown.width(), shown.height() - line.bottom() - 1),
            frame.copy(0, line.bottom() + 1, frame.width(), frame.height() - line.bottom() - 1))
      << "and nothing else over the picture";

  animation::StorePicture();  // while the first confirmation shows
  QElapsedTimer clock;  // from the second confirmation on, whatever reading the file takes
  clock.start();
  QImage stored;
  ASSERT_TRUE(stored.load(QString::fromStdString((folder / "venusbahn02.gif").string())));
  EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), frame);
  EXPECT_EQ(window::TheHost().NoticeText(), "Bild gespeichert: " + (folder / "venusbahn02.gif").string());

  while (!window::TheHost().NoticeText().empty() && clock.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_GE(clock.elapsed(), 1500) << "shown for about two seconds";
  EXPECT_EQ(window::TheHost().NoticeText(), "");
  EXPECT_EQ(window::TheMainWindow->grab().toImage().convertToFormat(QImage::Format_RGB32), frame)
      << "the picture shows again where the confirmation was";
}

}  // namespace
