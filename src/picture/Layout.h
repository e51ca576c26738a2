// Where each block of the frame stands: the frame label with the rows under it (top left),
// the view of Venus with its caption (top right), the help lines (bottom), and the scene's
// circle (the Earth's orbit with the large Earth and its marker) in what they leave free.
// Pixels; the scene's scale in pixels per world unit. GUI thread only.
#pragma once

#include "picture/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace animation {

// No text stands nearer to the screen's edge, and no block nearer to the scene's circle.
inline constexpr int kLayoutMargin = 8;

// What the blocks need, measured in the fonts they are drawn in; an empty rectangle is a
// block that is off.
struct LayoutNeeds {
  int width = 0, height = 0;  // the screen
  graphics::PixelRect rows;   // the frame label and the rows
  graphics::PixelRect view;   // the view's square and its caption
  graphics::PixelRect help;   // the help lines' cells, to the last row's bottom
  int sunX = 0, sunY = 0;     // the scene's centre as the plain frame has it
  int reach = 0;              // the circle's radius the scene needs at its full size
};

// The scene's circle: its centre (the Sun, or the Earth in the view from the Earth) and the
// radius that the Earth's orbit with the large Earth and its marker may take.
struct SceneCircle {
  int x = 0, y = 0, reach = 0;
  bool operator==(const SceneCircle&) const = default;
};

// The circle as the plain frame has it where it keeps kLayoutMargin from every block and
// from the screen's edges; otherwise the largest circle that does, nearest to the middle.
// Never larger than the plain frame's.
SceneCircle FitScene(const LayoutNeeds& needs);

// Whether every block lies inside the screen, kLayoutMargin from its right and bottom edges
// (the texts' cells begin with a blank on the left), and no two overlap.
bool BlocksFit(const LayoutNeeds& needs);

// A row broken into rows no wider than `width`: first after its " \xB7 " separators (the
// separator ends the row), then between words, the separator kept with the word before it;
// as few rows as a greedy fill gives. A word wider than `width` is a row of its own.
std::vector<std::string> BreakRow(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& textWidth);

// Whether the frame is the plain one: scale 1, the light look, the help lines on, none of
// the rows and the view of Venus. The plain frame's scene and texts stand where they always
// stood.
bool PlainFrame();

// The frame label's anchor row (its bottom), pixels: in the plain frame where it always
// stood, two "T" widths down; otherwise low enough that its cell keeps kLayoutMargin from
// the top.
int LabelBottom();

// The blocks of the current frame on the drawing canvas, measured in its fonts, the rows'
// room at their widest from ModelTime on (RowsBlock); the scene's plain circle left for the
// caller.
LayoutNeeds CurrentNeeds();

}  // namespace animation
