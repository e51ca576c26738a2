// One frame of the animation: the previous frame's shapes painted over in white, the new
// positions, the new shapes, the frame label, the help lines and the pause per frame.
// Pixels and days; GUI thread only.
#pragma once

#include "animation/Shadow.h"

namespace animation {

// The frame for model time t without the pause: what DrawFrame draws.
void PaintFrame(long double t);
// The frame for model time t, then the 10-millisecond pause that paces the animation.
void DrawFrame(long double t);

}  // namespace animation
