// The picture command: the whole client area stored as the next numbered GIF file in the
// current folder. GUI thread only.
#pragma once

#include <string>

namespace animation {

// BaseName, the number with at least two digits, ".gif": venusbahn01.gif, venusbahn100.gif.
std::string PictureFileName(const std::string& baseName, int number);

// The absolute path under which the picture file of that name and number is stored: the
// current folder, then the file name, e.g. /home/lehrer/venusbahn01.gif (code page 1252).
// Just the file name when the current folder cannot be found.
std::string PicturePath(const std::string& baseName, int number);

// Counts the picture, then stores the screen; a failed save throws (German message) and the
// count keeps its new value, so the next picture takes the next name.
void StorePicture();

}  // namespace animation
