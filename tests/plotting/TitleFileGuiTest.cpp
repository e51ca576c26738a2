// Where the title file is looked for: the current folder first, then the data folder
// installed beside the program's own folder.
#include "plotting/TitlePage.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace plotting {
namespace {

// What stands under the title file's name in one of the two folders.
enum class Entry { None, File, Folder };

struct LookupCase {
  const char* what;
  Entry current;           // in the current folder
  Entry installed;         // in <prefix>/share/venusbahn/
  bool programKnown;       // the executable's folder <prefix>/bin is passed
  const char* expected;    // the content of the file found; nullptr: none is found
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.what; }

// A prefix with bin/ and share/venusbahn/ beside a separate current folder, each title file
// holding the name of its place, so a test sees which one was found.
class FindTitleFileTable : public testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override {
    root = testing::TempDir() + "venusbahn-lookup-" + std::to_string(::getpid());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/prefix/bin");
    std::filesystem::create_directories(root + "/prefix/share/venusbahn");
    std::filesystem::create_directories(root + "/work");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root + "/work");
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }
  static void Place(Entry entry, const std::string& path, const std::string& content) {
    if (entry == Entry::File) std::ofstream(path) << content;
    if (entry == Entry::Folder) std::filesystem::create_directory(path);
  }
  std::string root;
  std::filesystem::path previous;
};

TEST_P(FindTitleFileTable, CurrentFolderFirstThenTheInstalledDataFolder) {
  const LookupCase& c = GetParam();
  Place(c.current, "venusbahn.txt", "current");
  Place(c.installed, root + "/prefix/share/venusbahn/venusbahn.txt", "installed");
  const std::string found =
      FindTitleFile("venusbahn.txt", c.programKnown ? root + "/prefix/bin" : "");
  if (c.expected == nullptr) {
    EXPECT_EQ(found, "") << c.what;
    return;
  }
  std::ifstream file(found);
  ASSERT_TRUE(file) << c.what << ": \"" << found << "\" cannot be opened";
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindTitleFileTable,
    testing::Values(
        LookupCase{"in both: the current folder wins", Entry::File, Entry::File, true, "current"},
        LookupCase{"only in the current folder", Entry::File, Entry::None, true, "current"},
        LookupCase{"only installed", Entry::None, Entry::File, true, "installed"},
        LookupCase{"in neither", Entry::None, Entry::None, true, nullptr},
        LookupCase{"a folder of that name in the current folder is passed over", Entry::Folder,
                   Entry::File, true, "installed"},
        LookupCase{"a folder of that name installed", Entry::None, Entry::Folder, true, nullptr},
        LookupCase{"executable's folder unknown", Entry::None, Entry::File, false, nullptr}),
    NameFromWhat());

}  // namespace
}  // namespace plotting
