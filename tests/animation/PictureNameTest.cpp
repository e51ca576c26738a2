// Names of the picture files: the number with at least two digits.
#include "animation/PictureName.h"

#include <gtest/gtest.h>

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

}  // namespace
