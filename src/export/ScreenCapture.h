// The screen capture: a rectangle of the main window's canvas stored as a GIF file, the
// palette as its colour table and each pixel as the colour index that GetPixelIndex gives
// it. Pixels; GUI thread only.
#pragma once

#include <string>

namespace exporting {

// The rectangle from (x1, y1) to (x2, y2), both included, as the file fileName (code page
// 1252); an existing file of that name is replaced only by a complete new one. Throws
// std::runtime_error with a German message when the file cannot be written.
void SaveScreenAsGif(const std::string& fileName, int x1, int y1, int x2, int y2);

}  // namespace exporting
