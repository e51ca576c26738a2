// The picture command: the whole client area stored as the next numbered GIF file in the
// current folder. GUI thread only.
#pragma once

namespace animation {

// Counts the picture, then stores the screen; a failed save throws (German message) and the
// count keeps its new value, so the next picture takes the next name.
void StorePicture();

}  // namespace animation
