/*
 * Checks how the path a program is started with becomes its name, first in ProgramStem alone, then
 * through Initialize, which leaves it in ProgName.
 */
#include "graphics/DrawState.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

TEST(ProgramStem, IsTheFileNameWithoutItsLastExtension) {
  // Slash and backslash both end a folder, a dot in a folder name does not count, and a leading
  // dot starts no extension.
  const std::pair<const char*, const char*> cases[] = {
      {"./venusbahn", "venusbahn"},
      {"/usr/bin/venusbahn", "venusbahn"},
      {"build/venusbahn", "venusbahn"},
      {"venusbahn", "venusbahn"},
      {"C:\\Programme\\venusbahn.exe", "venusbahn"},
      {"D:\\Old.Dir\\Name.part.ext", "Name.part"},
      {"/home/x.y/venusbahn", "venusbahn"},
      {"/opt/.hidden", ".hidden"},
      {"", ""},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(ProgramStem(path), stem) << path;
}

TEST(ProgramStem, ProgNameComesFromArgumentZero) {
  Initialize("/usr/local/bin/venusbahn");
  EXPECT_EQ(ProgName, "venusbahn");
  Initialize("./bahn\xC3\xA4.x");  // UTF-8 on the command line, 1252 inside
  EXPECT_EQ(ProgName, "bahn\xE4");
  Finalize();
}

}  // namespace
}  // namespace graphics
