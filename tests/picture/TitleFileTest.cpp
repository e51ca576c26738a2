// Where the title file is looked for: the current folder first, then the data folder
// installed beside the program's own folder.
#include "picture/TitlePage.h"

#include "ScratchFolder.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plotting {
namespace {

// What stands under the title file's name in one of the two folders.
enum class Entry { None, File, Folder };

struct LookupCase {
  const char* what;
  Entry current;           // in the current folder
  Entry installed;         // in <prefix>/share/venusbahn/
  bool programKnown;       // the executable's folder <prefix>/bin is passed
  const char* expected;    // the place found, "current" or "installed"; nullptr: none
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.what; }

// A prefix with bin/ and share/venusbahn/ beside a separate current folder, each title file
// holding the name of its place, so a test sees which one was found.
class FindTitleFileTable : public testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root + "/prefix/bin");
    std::filesystem::create_directories(root + "/prefix/share/venusbahn");
    std::filesystem::create_directories(root + "/work");
    std::filesystem::current_path(root + "/work");  // set back by the scratch folder
  }
  static void Place(Entry entry, const std::string& path, const std::string& content) {
    if (entry == Entry::File) std::ofstream(path) << content;
    if (entry == Entry::Folder) std::filesystem::create_directory(path);
  }
  ScratchFolder scratch;
  const std::string root = scratch.Path().string();
};

TEST_P(FindTitleFileTable, CurrentFolderFirstThenTheInstalledDataFolder) {
  const LookupCase& c = GetParam();
  Place(c.current, "venusbahn.txt", "current");
  Place(c.installed, root + "/prefix/share/venusbahn/venusbahn.txt", "installed");
  const std::string found =
      FindTitleFile("venusbahn.txt", c.programKnown ? root + "/prefix/bin" : "");
  const std::string installed = root + "/prefix/bin/../share/venusbahn/venusbahn.txt";
  const std::string expected = c.expected == nullptr                ? ""
                               : std::string(c.expected) == "current" ? "venusbahn.txt"
                                                                      : installed;
  EXPECT_EQ(found, expected) << c.what;
  if (c.expected != nullptr && c.current != Entry::Folder && c.installed != Entry::Folder) {
    std::ifstream file(found);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.expected) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindTitleFileTable,
    testing::Values(
        LookupCase{"in both: the current folder wins", Entry::File, Entry::File, true, "current"},
        LookupCase{"only in the current folder", Entry::File, Entry::None, true, "current"},
        LookupCase{"only installed", Entry::None, Entry::File, true, "installed"},
        LookupCase{"in neither", Entry::None, Entry::None, true, nullptr},
        // Found all the same, so that showing it says why it cannot be read.
        LookupCase{"a folder of that name in the current folder", Entry::Folder, Entry::File,
                   true, "current"},
        LookupCase{"a folder of that name installed", Entry::None, Entry::Folder, true,
                   "installed"},
        LookupCase{"executable's folder unknown", Entry::None, Entry::File, false, nullptr}),
    NameFromWhat());

}  // namespace
}  // namespace plotting
