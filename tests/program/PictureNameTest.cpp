// Names of the picture files: the number with at least two digits; the absolute path that a
// confirmation shows.
#include "program/PictureName.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PictureFileName, NumberHasAtLeastTwoDigits) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "venusbahn01.gif"},   {9, "venusbahn09.gif"},    {10, "venusbahn10.gif"},
      {99, "venusbahn99.gif"},  {100, "venusbahn100.gif"}, {1234, "venusbahn1234.gif"},
  };
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(animation::PictureFileName("venusbahn", number), name);
  }
  EXPECT_EQ(animation::PictureFileName("Gr\xF6\xDF" "e", 3), "Gr\xF6\xDF" "e03.gif");
}

// The test runs in a folder of its own, named with an umlaut, and goes back afterwards.
class PicturePathTest : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(base + "/Gr\xC3\xB6\xC3\x9F" "e"); }
  ScratchFolder scratch;  // sets the current folder back
  const std::string base = scratch.Path().string();  // ASCII
};

TEST_F(PicturePathTest, IsTheCurrentFolderAndTheFileNameInCodePage1252) {
  std::filesystem::current_path(base + "/Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(animation::PicturePath("venusbahn", 3), base + "/Gr\xF6\xDF" "e/venusbahn03.gif");
  EXPECT_EQ(animation::PicturePath("B\xE4r", 12), base + "/Gr\xF6\xDF" "e/B\xE4r12.gif");
}

TEST_F(PicturePathTest, AFolderThatWasRemovedGivesTheFileNameAlone) {
  std::filesystem::current_path(base + "/Gr\xC3\xB6\xC3\x9F" "e");
  std::filesystem::remove(base + "/Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(animation::PicturePath("venusbahn", 1), "venusbahn01.gif");
}

}  // namespace
