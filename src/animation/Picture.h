// The picture command: the whole client area stored as the next numbered GIF file in the
// current folder, never replacing a file. GUI thread only.
#pragma once

#include <string>

namespace animation {

// BaseName, the number with at least two digits, ".gif": venusbahn01.gif, venusbahn100.gif.
std::string PictureFileName(const std::string& baseName, int number);

// Stores the screen under the first number after PictureCount whose file does not exist
// yet and makes that number the new PictureCount. A failed save throws (German message),
// stores nothing and leaves PictureCount as it was.
void StorePicture();

}  // namespace animation
