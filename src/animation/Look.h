// The frame's colours by what they draw, for the white background or the dark one ("d").
// Colour indices and pixels. GUI thread only.
#pragma once

namespace animation {

inline bool Dark = false;  // "d": black background, white texts

void InitializeLook();

// The width of the Earth's ring in the dark, pixels. It lies outside the Earth's disc, whose
// size stays as it is.
int MarkWidth();

int Background();   // what the screen shows where nothing is drawn
int Ink();          // texts and help lines, the help box's frame
int VenusColor();
int ShadowColor();  // the shadow's triangle
int ShadowEdgeColor();
// The width of the ring round the Earth, 0 where there is none. The Earth's blue has only
// 2.4 : 1 against black: in the dark it gets a light ring.
int EarthRingWidth();
int EarthRingColor();

// The drawing layer's background for the current setting: what ClearScreen paints and what
// text cells are filled with.
void UseBackground();

}  // namespace animation
