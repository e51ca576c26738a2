// A title file's bytes to its lines in code page 1252, case by case; where the title file is
// looked for.
#include "plotting/TitlePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace plotting {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

struct LinesCase {
  const char* what;
  std::string bytes;
  bool wholeFile;
  Lines expected;
};

class TitleLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(TitleLinesTable, SplitsAndDecodes) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(TitleLines(c.bytes, c.wholeFile), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TitleLinesTable,
    testing::Values(
        LinesCase{"empty file", "", true, {}},
        LinesCase{"one line without line end", "Venus", true, {"Venus"}},
        LinesCase{"LF", "a\nb\n", true, {"a", "b"}},
        LinesCase{"CR LF", "a\r\nb\r\n", true, {"a", "b"}},
        LinesCase{"a lone line end is one empty line", "\n", true, {""}},
        LinesCase{"empty lines keep their place", "a\n\nc\r\n\r\ne", true, {"a", "", "c", "", "e"}},
        LinesCase{"a CR inside a line stays", "a\rb\n", true, {"a\rb"}},
        // "Größe" in UTF-8 and in code page 1252 give the same 1252 bytes.
        LinesCase{"UTF-8 umlauts", "Gr\xC3\xB6\xC3\x9F" "e\n\xE2\x82\xAC", true, {"Gr\xF6\xDF" "e", "\x80"}},
        LinesCase{"code page 1252 umlauts", "Gr\xF6\xDF" "e\n\x80", true, {"Gr\xF6\xDF" "e", "\x80"}},
        LinesCase{"one invalid byte makes the whole file 1252", "\xC3\xB6\n\xF6", true, {"\xC3\xB6", "\xF6"}},
        LinesCase{"a character without a 1252 byte", "\xE2\x86\x92 Venus", true, {"? Venus"}},
        LinesCase{"UTF-8 byte order mark", "\xEF\xBB\xBFTitel\n", true, {"Titel"}},
        LinesCase{"binary bytes stay bytes", "\0\x01\xFF\n\x89PNG"s, true, {"\0\x01\xFF"s, "\x89PNG"}},
        // Bytes cut off after the first byte of a two-byte character: still UTF-8.
        LinesCase{"UTF-8 cut inside a character", "S\xC3\xBC" "d\nS\xC3", false, {"S\xFC" "d", "S"}},
        LinesCase{"a file ending in a 1252 umlaut", "S\xC3\xBC" "d\nS\xC3", true, {"S\xC3\xBC" "d", "S\xC3"}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return "Case" + std::to_string(info.index); });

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
    [](const testing::TestParamInfo<LookupCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace plotting
