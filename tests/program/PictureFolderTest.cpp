// The pictures folder of a program started from the desktop's menu: user-dirs.dirs read as
// the desktop's own `xdg-user-dir PICTURES` reads it (which each case is checked against,
// where both read a line alike), the variable XDG_PICTURES_DIR, the home folder as the last
// resort; the folder made where it is missing; the picture paths that point into it.
#include "program/PictureFolder.h"

#include "ScratchFolder.h"
#include "TestHelpers.h"
#include "program/PictureName.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace animation {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHome = "/home/lehrer";

// A user-dirs.dirs as xdg-user-dirs-update writes it on a German desktop.
constexpr const char* kGermanDesktop =
    "# This file is written by xdg-user-dirs-update\n"
    "# If you want to change or add directories, just edit the line you're\n"
    "# interested in. All local changes will be retained on the next run.\n"
    "# Format is XDG_xxx_DIR=\"$HOME/yyy\", where yyy is a shell-escaped\n"
    "# homedir-relative path, or XDG_xxx_DIR=\"/yyy\", where /yyy is an\n"
    "# absolute path. No other format is supported.\n"
    "# \n"
    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
    "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
    "XDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n"
    "XDG_PUBLICSHARE_DIR=\"$HOME/\xC3\x96" "ffentlich\"\n"
    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
    "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
    "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n";

struct FolderCase {
  const char* name;
  std::string userDirs;     // the file's text; empty: no file
  std::string picturesDir;  // XDG_PICTURES_DIR; empty: unset
  std::string folder;
  bool asTheShellReadsIt;   // xdg-user-dir gives the same folder
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

// Single quotes for sh: the text as it is.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// What `xdg-user-dir PICTURES` prints for that home, folder of user-dirs.dirs and
// XDG_PICTURES_DIR, without the newline and trailing slashes.
std::optional<std::string> XdgUserDir(const std::string& home, const std::string& configHome,
                                      const std::string& picturesDir) {
  std::string command = "env -i HOME=" + ShellQuoted(home) +
                        " XDG_CONFIG_HOME=" + ShellQuoted(configHome);
  if (!picturesDir.empty()) command += " XDG_PICTURES_DIR=" + ShellQuoted(picturesDir);
  command += " /usr/bin/xdg-user-dir PICTURES";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  if (::pclose(pipe) != 0) return std::nullopt;
  while (output.size() > 1 && (output.back() == '\n' || output.back() == '/')) output.pop_back();
  return output;
}

class PicturesFolderFromFile : public testing::TestWithParam<FolderCase> {};

TEST_P(PicturesFolderFromFile, IsTheFolderTheDesktopNames) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(PicturesFolder(c.userDirs, {kHome, "", c.picturesDir}), c.folder);
  if (!c.asTheShellReadsIt) return;
  const ScratchFolder config;
  if (!c.userDirs.empty()) std::ofstream(config.Path() / "user-dirs.dirs") << c.userDirs;
  EXPECT_EQ(XdgUserDir(kHome, config.Path().string(), c.picturesDir), c.folder)
      << "xdg-user-dir reads it otherwise";
}

const FolderCase kFolders[] = {
    {"AGermanDesktop", kGermanDesktop, "", "/home/lehrer/Bilder", true},
    {"AnAbsolutePath", "XDG_PICTURES_DIR=\"/srv/schule/bilder\"\n", "", "/srv/schule/bilder",
     true},
    {"SpacesAndUmlauts", "XDG_PICTURES_DIR=\"$HOME/Sch\xC3\xB6ne Bilder\"\n", "",
     "/home/lehrer/Sch\xC3\xB6ne Bilder", true},
    {"EscapedQuotesAndDollar", "XDG_PICTURES_DIR=\"$HOME/\\\"Klasse 7\\\" \\$a\"\n", "",
     "/home/lehrer/\"Klasse 7\" $a", true},
    {"TheHomeFolderItself", "XDG_PICTURES_DIR=\"$HOME/\"\n", "", "/home/lehrer", true},
    {"TrailingSlashesGo", "XDG_PICTURES_DIR=\"/srv/bilder//\"\n", "", "/srv/bilder", true},
    {"TheLastLineCounts",
     "XDG_PICTURES_DIR=\"$HOME/Alt\"\nXDG_PICTURES_DIR=\"$HOME/Neu\"\nXDG_MUSIC_DIR=\"/m\"\n",
     "", "/home/lehrer/Neu", true},
    {"IndentedWithoutNewlineAtTheEnd", "\t XDG_PICTURES_DIR=\"$HOME/Fotos\"", "",
     "/home/lehrer/Fotos", true},
    {"WindowsLineEnds", "XDG_MUSIC_DIR=\"$HOME/Musik\"\r\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n",
     "", "/home/lehrer/Bilder", false},
    {"TheFileComesBeforeTheVariable", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/media/bilder",
     "/home/lehrer/Bilder", true},
    {"TheVariableWithoutALineInTheFile", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "/media/bilder/",
     "/media/bilder", true},
    {"TheVariableWithoutAFile", "", "/media/bilder", "/media/bilder", true},
    {"NeitherFileNorVariable", "", "", "/home/lehrer", true},
    {"ACommentedLine", "# XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "", "/home/lehrer", true},
    {"ALongerName", "XDG_PICTURES_DIRS=\"$HOME/Bilder\"\n", "", "/home/lehrer", true},
    // A backslash before any other character stays (the shell's echo would read it again).
    {"OtherBackslashes", "XDG_PICTURES_DIR=\"/srv/a\\b\\\\c\"\n", "", "/srv/a\\b\\c", false},
    // What neither xdg-user-dirs-update nor the desktop's libraries take counts for nothing,
    // though a shell would read some of it.
    {"ARelativePath", "XDG_PICTURES_DIR=\"Bilder\"\n", "", "/home/lehrer", false},
    {"WithoutQuotes", "XDG_PICTURES_DIR=$HOME/Bilder\n", "", "/home/lehrer", false},
    {"AnUnclosedQuote", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", "", "/home/lehrer", false},
    {"AnotherVariable", "XDG_PICTURES_DIR=\"$HOMEPATH/Bilder\"\n", "", "/home/lehrer", false},
    {"ARelativeVariable", "", "Bilder", "/home/lehrer", false},
};

INSTANTIATE_TEST_SUITE_P(Table, PicturesFolderFromFile, testing::ValuesIn(kFolders),
                         NameFromName());

TEST(PicturesFolder, FollowsTheHomeFolderAsWritten) {
  const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(PicturesFolder(line, {"/home/lehrer/", "", ""}), "/home/lehrer/Bilder");
  EXPECT_EQ(PicturesFolder(line, {"/", "", ""}), "/Bilder");
  EXPECT_EQ(PicturesFolder("XDG_PICTURES_DIR=\"$HOME\"\n", {"/", "", ""}), "/");
  // Without a home folder only an absolute path names a folder.
  EXPECT_EQ(PicturesFolder(line, {"", "", ""}), "");
  EXPECT_EQ(PicturesFolder("XDG_PICTURES_DIR=\"/srv/bilder\"\n", {"", "", ""}), "/srv/bilder");
}

TEST(UserDirsFile, LiesInTheConfigurationFolder) {
  EXPECT_EQ(UserDirsFile({kHome, "", ""}), "/home/lehrer/.config/user-dirs.dirs");
  EXPECT_EQ(UserDirsFile({kHome, "/etc/lehrer", ""}), "/etc/lehrer/user-dirs.dirs");
  EXPECT_EQ(UserDirsFile({kHome, "konfig", ""}), "/home/lehrer/.config/user-dirs.dirs");
}

// The process's own environment, for one test: HOME, XDG_CONFIG_HOME and XDG_PICTURES_DIR
// set (or unset, for an empty value), and set back afterwards.
class UserEnvironmentTest : public testing::Test {
 protected:
  ~UserEnvironmentTest() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  void Set(const std::string& homeVariable, const std::string& configHome,
           const std::string& picturesDir = "") {
    const std::pair<const char*, std::string> values[] = {{"HOME", homeVariable},
                                                          {"XDG_CONFIG_HOME", configHome},
                                                          {"XDG_PICTURES_DIR", picturesDir}};
    for (const auto& [name, value] : values) {
      if (value.empty()) {
        ::unsetenv(name);
      } else {
        ::setenv(name, value.c_str(), 1);
      }
    }
  }
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }
  const std::pair<const char*, std::optional<std::string>> saved[3] = {
      {"HOME", Get("HOME")},
      {"XDG_CONFIG_HOME", Get("XDG_CONFIG_HOME")},
      {"XDG_PICTURES_DIR", Get("XDG_PICTURES_DIR")}};
  ScratchFolder scratch;
  const fs::path home = scratch.Path() / "home";
};

TEST_F(UserEnvironmentTest, AMissingFolderIsMadeWithItsParents) {
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Schule/Bilder\"\n";
  Set(home.string(), "");
  EXPECT_EQ(UserPicturesFolder(), (home / "Schule/Bilder").string());
  EXPECT_TRUE(fs::is_directory(home / "Schule/Bilder"));
}

TEST_F(UserEnvironmentTest, TheFileInXdgConfigHomeAndAFolderWithAnUmlaut) {
  fs::create_directories(scratch.Path() / "konfig");
  std::ofstream(scratch.Path() / "konfig/user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"$HOME/Gr\xC3\xB6\xC3\x9F" "e Bilder\"\n";
  fs::create_directories(home);
  Set(home.string(), (scratch.Path() / "konfig").string());
  EXPECT_EQ(UserPicturesFolder(), home.string() + "/Gr\xC3\xB6\xC3\x9F" "e Bilder")
      << "as the file system spells it";
  EXPECT_TRUE(fs::is_directory(home / "Gr\xC3\xB6\xC3\x9F" "e Bilder"));
}

// Without user-dirs.dirs the pictures go into the home folder, as from the menu before.
TEST_F(UserEnvironmentTest, WithoutAFileTheHomeFolder) {
  fs::create_directories(home);
  Set(home.string(), "");
  EXPECT_EQ(UserPicturesFolder(), home.string());
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"home"});
}

// Without HOME there is no pictures folder: the pictures stay in the current folder.
TEST_F(UserEnvironmentTest, WithoutHomeTheCurrentFolder) {
  Set("", "");
  EXPECT_EQ(UserPicturesFolder(), "");
}

// A folder that cannot be made is still the folder: storing there names it and says why.
TEST_F(UserEnvironmentTest, AFolderThatCannotBeMadeIsStillNamed) {
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/proc/bilder\"\n";
  Set(home.string(), "");
  EXPECT_EQ(UserPicturesFolder(), "/proc/bilder");
}

// A folder whose name code page 1252 cannot write: made, and the pictures go into it under
// its real name, while the confirmation on the screen shows "?" for what it cannot show.
TEST_F(UserEnvironmentTest, AFolderOutsideCodePage1252TakesThePictures) {
  const std::string photos = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";  // Фото
  fs::create_directories(home);
  Set(home.string(), (scratch.Path() / "keine").string(), home.string() + "/" + photos);
  PictureFolder = UserPicturesFolder();
  EXPECT_EQ(PictureFolder, home.string() + "/" + photos);
  EXPECT_TRUE(fs::is_directory(home / photos));
  EXPECT_EQ(PictureTarget("venusbahn", 1), home.string() + "/" + photos + "/venusbahn01.gif");
  EXPECT_EQ(PicturePath("B\xE4r", 2), home.string() + "/?\?\?\?/B\xE4r02.gif");
  const auto bytes = reinterpret_cast<const std::uint8_t*>("GIF89a");
  EXPECT_EQ(graphics::WriteNewFile(
                {graphics::Language::German, graphics::kPictureNotSaved},
                [](int number) { return PictureTarget("B\xE4r", number); }, 1,
                [&](const graphics::ByteSink& sink) { sink(bytes, 6); }),
            1);
  EXPECT_TRUE(fs::is_regular_file(home / photos / "B\xC3\xA4r01.gif"));
  EXPECT_EQ(fs::directory_iterator(home / photos)->path().filename(), "B\xC3\xA4r01.gif");
  PictureFolder.clear();
}

// The pictures' names point into the pictures folder wherever the current folder is; without
// one, the names stay relative to the current folder.
class PictureNamesTest : public testing::Test {
 protected:
  void SetUp() override { PictureFolder.clear(); }
  void TearDown() override { PictureFolder.clear(); }
  ScratchFolder scratch;
};

TEST_F(PictureNamesTest, PointIntoThePicturesFolder) {
  scratch.Enter();
  // The folder and the target as the file system spells them, the path as the screen shows it.
  PictureFolder = "/home/lehrer/Sch\xC3\xB6ne Bilder";
  EXPECT_EQ(PictureTarget("venusbahn", 3), "/home/lehrer/Sch\xC3\xB6ne Bilder/venusbahn03.gif");
  EXPECT_EQ(PicturePath("venusbahn", 3), "/home/lehrer/Sch\xF6ne Bilder/venusbahn03.gif");
  EXPECT_EQ(PictureTarget("B\xE4r", 3), "/home/lehrer/Sch\xC3\xB6ne Bilder/B\xC3\xA4r03.gif");
  PictureFolder.clear();
  EXPECT_EQ(PictureTarget("venusbahn", 3), "venusbahn03.gif");
  EXPECT_EQ(PictureTarget("B\xE4r", 3), "B\xC3\xA4r03.gif");
  EXPECT_EQ(PicturePath("venusbahn", 3), (scratch.Path() / "venusbahn03.gif").string());
}

}  // namespace
}  // namespace animation
