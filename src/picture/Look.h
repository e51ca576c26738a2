// The frame's colours by what they draw, for the white background or the dark one ("d"), and
// the contrast marks: a darker rim round the Sun and a white ring round the marker. Colour
// indices and pixels. GUI thread only.
#pragma once

#include "picture/Canvas.h"

#include <memory>
#include <string>

namespace animation {

inline bool Dark = false;  // "d": black background, white texts

void InitializeLook();

// Whether the Sun and the marker get their marks: in the dark and at any scale above 1.
bool ContrastMarks();
// The width of the Sun's rim, the marker's ring and the Earth's ring in the dark, pixels: the
// scale's line width. Each lies outside the body's disc, whose size stays as it is.
int MarkWidth();

int Background();   // what the screen shows where nothing is drawn
int Ink();          // texts and help lines, the help box's frame
int VenusColor();
int ShadowColor();  // the shadow's triangle
int ShadowEdgeColor();
// The widths of the marks round the discs, 0 where there is none. The Earth's blue has
// only 2.4 : 1 against black: in the dark it gets a light ring.
int SunRimWidth();
int MarkerRingWidth();
int EarthRingWidth();
int SunRimColor();
int MarkerRingColor();
int EarthRingColor();

// A notice as the front ends show it over the picture: `text` in the drawing canvas's current
// font (its scale included) and the texts' colours, on a canvas of its own.
std::unique_ptr<graphics::Canvas> NoticeCanvas(const std::string& text);

// The drawing layer's background for the current setting: what ClearScreen paints and what
// text cells are filled with.
void UseBackground();

}  // namespace animation
