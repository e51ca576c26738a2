// The screen capture: a rectangle of the main window's canvas stored as a GIF file, the
// palette as its colour table and each pixel as the colour index that GetPixelIndex gives
// it. Pixels; GUI thread only.
#pragma once

#include "export/GIF.h"
#include "system/Files.h"

namespace exporting {

// The drawing canvas as a GIF image from (0, 0): the palette as its colours and each pixel
// read as it stands when a writer asks for it, until the palette changes or the canvas goes.
// A picture or film of the canvas written without a window goes through here too.
GifImage CanvasImage();

// The rectangle from (x1, y1) to (x2, y2), both included, as a new file: the first of the
// names nameFor(firstNumber), nameFor(firstNumber + 1), ... (UTF-8) that is not
// taken; returns its number. Never replaces a file. Throws std::runtime_error with a message
// in the language of the texts when the file cannot be written, and then leaves no file
// behind.
int SaveScreenAsGif(const graphics::FileNameFor& nameFor, int firstNumber, int x1, int y1, int x2,
                    int y2);

}  // namespace exporting
