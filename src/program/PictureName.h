// The names and paths of the picture files. Pure code: no Qt.
#pragma once

#include <string>

namespace animation {

// BaseName, the number with at least two digits, ".gif": venusbahn01.gif, venusbahn100.gif.
std::string PictureFileName(const std::string& baseName, int number);

// The name that the picture file of that name and number (code page 1252) is written under,
// as the file system spells it (UTF-8): in PictureFolder its path there, else the file name
// alone, in the current folder.
std::string PictureTarget(const std::string& baseName, int number);

// The absolute path under which the picture file of that name and number is stored:
// PictureFolder, or the current folder, then the file name, e.g.
// /home/lehrer/Bilder/venusbahn01.gif, as a confirmation shows it: in code page 1252, where
// a character it lacks is "?". Just the file name when the current folder is meant and
// cannot be found.
std::string PicturePath(const std::string& baseName, int number);

}  // namespace animation
