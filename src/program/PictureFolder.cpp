/*
 * Finds the user's pictures folder from three environment variables and the text of
 * user-dirs.dirs. UserPicturesFolder does the input and output: it reads the variables, opens the
 * file that UserDirsFile names, passes its text to PicturesFolder and creates the folder that
 * comes back. PicturesFolder and its line parser work on the text and the UserEnvironment alone.
 * The result is returned, not stored in PictureFolder.
 */
#include "program/PictureFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace animation {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// The folder that one line of user-dirs.dirs gives the pictures, if it names them. A line
// counts in the two forms that xdg-user-dirs-update writes and the desktop's libraries read,
// XDG_PICTURES_DIR="$HOME/Bilder" and XDG_PICTURES_DIR="/abs"; inside the quotes `\` escapes
// $, `, " and \ as for the shell that sources the file.
std::optional<std::string> PicturesLine(std::string_view line, const std::string& home) {
  constexpr std::string_view kName = "XDG_PICTURES_DIR";
  constexpr std::string_view kHome = "$HOME";
  constexpr std::string_view kEscaped = "$`\"\\";
  SkipBlanks(line);
  if (!line.starts_with(kName)) return std::nullopt;
  line.remove_prefix(kName.size());
  SkipBlanks(line);
  if (!line.starts_with('=')) return std::nullopt;
  line.remove_prefix(1);
  SkipBlanks(line);
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  std::string path;
  // $HOME counts only as a whole word: "$HOMEX/a" leaves afterHome at "X/a", which fails both
  // tests, and since the line does not start with '/' it is rejected below.
  const std::string_view afterHome = line.starts_with(kHome) ? line.substr(kHome.size()) : "";
  if (afterHome.starts_with('/') || afterHome.starts_with('"')) {
    if (home.empty()) return std::nullopt;
    path = WithoutTrailingSlashes(home);
    if (path == "/") path.clear();  // $HOME/Bilder in / is /Bilder
    line = afterHome;
  } else if (!line.starts_with('/')) {
    return std::nullopt;  // a relative path means nothing here
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The path is empty here when HOME is / and the value is just "$HOME": that means the root.
    // Text after the closing quote is ignored.
    if (line[i] == '"') return path.empty() ? "/" : std::string(WithoutTrailingSlashes(path));
    // A backslash before any other character is kept as it stands.
    if (line[i] == '\\' && i + 1 < line.size() && kEscaped.find(line[i + 1]) != kEscaped.npos) {
      ++i;
    }
    path += line[i];
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

std::string UserDirsFile(const UserEnvironment& environment) {
  if (environment.configHome.starts_with('/')) return environment.configHome + "/user-dirs.dirs";
  return environment.home + "/.config/user-dirs.dirs";
}

std::string PicturesFolder(std::string_view userDirs, const UserEnvironment& environment) {
  std::optional<std::string> folder;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    // A later line that does not parse leaves the folder of an earlier one standing.
    if (auto path = PicturesLine(userDirs.substr(0, end), environment.home)) folder = path;
    // Without the test, npos + 1 would wrap to 0 and a last line without a newline would be read
    // forever.
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size() : end + 1);
  }
  if (folder) return *folder;
  if (environment.picturesDir.starts_with('/')) {
    return std::string(WithoutTrailingSlashes(environment.picturesDir));
  }
  return std::string(WithoutTrailingSlashes(environment.home));
}

std::string UserPicturesFolder() {
  const UserEnvironment environment = {Variable("HOME"), Variable("XDG_CONFIG_HOME"),
                                       Variable("XDG_PICTURES_DIR")};
  if (environment.home.empty()) return "";
  std::ifstream file(UserDirsFile(environment), std::ios::binary);
  // A file that cannot be opened gives an empty text, which sends PicturesFolder on to its
  // fallbacks.
  const std::string userDirs{std::istreambuf_iterator<char>(file), {}};
  const std::string folder = PicturesFolder(userDirs, environment);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace animation
