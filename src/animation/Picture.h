// The picture command: the whole client area stored as the next numbered GIF file in the
// current folder, never replacing a file. GUI thread only.
#pragma once

namespace animation {

// Stores the screen under the first number after PictureCount whose file does not exist
// yet and makes that number the new PictureCount. A failed save throws (German message),
// stores nothing and leaves PictureCount as it was. A stored picture is confirmed on the
// screen for two seconds.
void StorePicture();

}  // namespace animation
