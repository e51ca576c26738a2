// One frame of the animation: the previous frame's shapes painted over in white, the new
// positions, the new shapes, the frame label, the help lines and the pause per frame.
// Pixels and days; GUI thread only.
#pragma once

namespace animation {

void DrawFrame(long double t);

}  // namespace animation
