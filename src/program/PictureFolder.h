// The folder that pictures and films are stored in: the current folder, or, started from the
// desktop's menu, the user's pictures folder as `xdg-user-dir PICTURES` names it (~/Bilder
// on a German desktop). Paths are the file system's (UTF-8) from the environment to the disk;
// only the texts drawn on the screen are code page 1252. Pure code: no Qt.
#pragma once

#include <string>
#include <string_view>

namespace animation {

// Where pictures are stored (UTF-8, also where code page 1252 cannot show it); empty: the
// current folder.
inline std::string PictureFolder;

// The environment that the lookup reads; an unset variable is empty.
struct UserEnvironment {
  std::string home;         // HOME
  std::string configHome;   // XDG_CONFIG_HOME
  std::string picturesDir;  // XDG_PICTURES_DIR
};

// The file of the user's folders: $XDG_CONFIG_HOME/user-dirs.dirs, or (with XDG_CONFIG_HOME
// unset or relative) $HOME/.config/user-dirs.dirs.
std::string UserDirsFile(const UserEnvironment& environment);

// The pictures folder from the text of user-dirs.dirs (empty when there is none): its last
// line XDG_PICTURES_DIR="$HOME/..." or XDG_PICTURES_DIR="/...", else the variable
// XDG_PICTURES_DIR when it is an absolute path, else the home folder; without trailing
// slashes. Empty when HOME is empty too.
std::string PicturesFolder(std::string_view userDirs, const UserEnvironment& environment);

// The pictures folder of the user who runs the program, from this process's environment and
// files, created (with its parents) if missing. Empty without HOME. A
// folder that cannot be created is still returned: storing there says why it fails.
std::string UserPicturesFolder();

}  // namespace animation
