// The picture command: the whole client area stored as the next numbered GIF file in the
// current folder. GUI thread only.
#pragma once

namespace animation {

void StorePicture();

}  // namespace animation
