// Graphics start-up and the pacing wait. Milliseconds; GUI thread only.
#pragma once

#include <string>

namespace graphics {

// Sets the window's font (10 points, normal) and clears the screen.
void InitGraphics();

// Blocks the calling thread without handling events, sleeping, until a monotonic
// millisecond clock reads more than `milliseconds` after its reading at the start:
// Delay(0) waits for the clock's next step, a negative value returns at once.
void Delay(int milliseconds);

}  // namespace graphics
