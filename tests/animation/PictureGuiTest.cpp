// The picture command: the whole client area as the next numbered file in the current
// folder; a failed save keeps the count.
#include "animation/Picture.h"

#include "GuiTestSupport.h"
#include "animation/Program.h"
#include "export/GIF.h"
#include "graphics/Shapes.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PictureTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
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
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  fs::path previous;
};

TEST_F(PictureTest, StoresTheClientAreaAsNumberedFiles) {
  graphics::SetFillColor(255, graphics::Red, graphics::Red);
  graphics::FillEllipse(graphics::MaxX(), graphics::MaxY(), 10, 10);
  animation::StorePicture();
  animation::StorePicture();
  EXPECT_EQ(animation::PictureCount, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif"}));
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
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn100.gif"});
}

TEST_F(PictureTest, BaseNameInCodePage1252) {
  animation::BaseName = "Gr\xF6\xDF" "e";
  animation::StorePicture();
  EXPECT_EQ(Names(), std::vector<std::string>{"Gr\u00F6\u00DFe01.gif"});
}

// A save that fails still counts: the next picture gets the next number.
TEST_F(PictureTest, FailedSaveKeepsTheNewCount) {
  fs::current_path("/sys");
  EXPECT_THROW(animation::StorePicture(), std::runtime_error);
  EXPECT_EQ(animation::PictureCount, 1);
  fs::current_path(folder);
  animation::StorePicture();
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn02.gif"});
}

}  // namespace
