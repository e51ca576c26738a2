// The names of the picture files. Pure code: no Qt.
#pragma once

#include <string>

namespace animation {

// BaseName, the number with at least two digits, ".gif": venusbahn01.gif, venusbahn100.gif.
std::string PictureFileName(const std::string& baseName, int number);

}  // namespace animation
