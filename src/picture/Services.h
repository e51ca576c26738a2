// Graphics start-up and the pacing wait. Milliseconds; GUI thread only.
#pragma once

#include <string>

namespace graphics {

// Sets the font (style 1 bold) and clears the screen.
void InitGraphics(const std::string& fontName, int fontSize, int fontStyle);

// Blocks the calling thread without handling events, sleeping, until a monotonic
// millisecond clock reads more than `milliseconds` after its reading at the start:
// Delay(0) waits for the clock's next step, a negative value returns at once.
void Delay(int milliseconds);

}  // namespace graphics
