// One frame of the animation: the previous frame's shapes painted over in the background, the
// new positions, the new shapes over Venus's trail, the frame label, the help lines and the
// pause per frame. Pixels and days; GUI thread only.
#pragma once

#include "picture/Shadow.h"
#include "picture/Trail.h"

#include <functional>
#include <string>
#include <vector>

namespace animation {

// Whether the last frame drew the shadow's triangle: the next frame paints it over. Nothing
// is on the screen after a set-up, so it starts false.
inline bool ShadowDrawn = false;
// Whether DrawFrame pauses 10 ms after the frame, which paces the desktop's animation; the
// browser's animation frames pace it there, and a pause would block the page.
inline bool PauseAfterFrame = true;
// "l": the help lines at the bottom off, so that the picture is quiet; off at start, kept
// by a restart.
inline bool HideLegend = false;

void InitializeScene();

// The help lines as rows on a screen `width` pixels wide, top row first; `textWidth` gives a
// text's width in pixels. A line that fits is one row, as it is. A wider one is broken after
// its ", " separators (each row but the last ends with ", ") into as few rows as fit, the
// widest of them as narrow as can be; a row after the first begins with the line's leading
// spaces, its margin. An item wider than the screen alone is a row of its own, cut at the edge.
std::vector<std::string> HelpRows(const std::vector<std::string>& lines, int width,
                                  const std::function<int(const std::string&)>& textWidth);

// A help row on the current canvas: its text and its anchor (the left end of its bottom),
// pixels.
struct HelpRow {
  std::string text;
  int y;
  int x = 0;
};
// The help lines' rows as the frame draws them on the current canvas, top row first, each
// anchor below the last by the distance that keeps the text cells apart. In the plain frame
// (Layout.h) the two lines as they are, the last at MaxY() - 5, cut at the right edge;
// otherwise broken for the screen's width, the margin kept from every edge. None with
// HideLegend.
std::vector<HelpRow> HelpLayout();

// The help lines at the bottom on or off ("l"): the screen cleared with Venus's trail drawn
// again, the next frame draws everything else where the layout puts it.
void ToggleLegend();

// The frame label for the current frame of reference and view, with ", wirklicher Himmel"
// while the real sky is on, in the language of the texts after a blank, code page 1252.
std::string FrameLabel();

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

// The world window's origin in pixels and its pixels per world unit: what a pixel of the
// picture means, to carry it to another window.
struct Mapping {
  long double x0, y0, scale;
};
Mapping CurrentMapping();

// Venus's trail, drawn under the mapping `before`, carried to the world window in use and a
// screen of width x height pixels: each of its pixels taken about the world's origin to the
// new scale and joined to its neighbours by lines, so that a trail drawn larger has no
// gaps. Its last point is Venus's pixel now, from which it grows on.
Trail Carried(const Trail& trail, const Mapping& before, int width, int height);

// The world window set up again where the screen, the scale or a block of texts changed
// (Orbits.h ViewOutdated); the screen is cleared and Venus's trail carried to where the
// scene now stands. The frame does this first.
void FollowLayout();

// The frame for model time t without the pause: what DrawFrame draws.
void PaintFrame(long double t);
// The frame for model time t, then the 10-millisecond pause that paces the animation (when
// PauseAfterFrame holds).
void DrawFrame(long double t);

}  // namespace animation
