// One frame of the animation: the previous frame's shapes painted over in the background, the
// new positions, the new shapes over Venus's trail, the frame label, the help lines and the
// pause per frame. Pixels and days; GUI thread only.
#pragma once

#include "animation/Shadow.h"

#include <string>

namespace animation {

// Whether the last frame drew the shadow's triangle: the next frame paints it over. Nothing
// is on the screen after a set-up, so it starts false.
inline bool ShadowDrawn = false;
// Whether DrawFrame pauses 10 ms after the frame, which paces the desktop's animation; the
// browser's animation frames pace it there, and a pause would block the page.
inline bool PauseAfterFrame = true;

void InitializeScene();

// The frame label for the current frame of reference and view, code page 1252.
const std::string& FrameLabel();

// The previous frame's shapes painted over in the background where that frame drew them (its
// window and positions), and Venus's trail drawn again where they covered it.
void EraseShapes();
// Venus's trail begun afresh, and the screen cleared when it showed any of it: the next
// frame draws everything again.
void EraseTrail();

// The sizes or the colours changed (the projector scale, the dark background): the screen
// cleared in the background, Venus's trail drawn whole at its width; the next frame draws
// everything else afresh.
void ClearAndRedrawTrail();

// The frame for model time t without the pause: what DrawFrame draws.
void PaintFrame(long double t);
// The frame for model time t, then the 10-millisecond pause that paces the animation (when
// PauseAfterFrame holds).
void DrawFrame(long double t);

}  // namespace animation
