/*
 * Checks how a program's path is cut down to its bare name, against a table of paths.
 */
#include "system/ProgramStem.h"

#include <gtest/gtest.h>

namespace graphics {
namespace {

TEST(ProgramStem, IsTheFileNameWithoutItsLastExtension) {
  // Slash and backslash both end a folder, whose dots don't count; "Name.part.ext" loses only
  // ".ext", and a leading dot starts no extension.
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

}  // namespace
}  // namespace graphics
