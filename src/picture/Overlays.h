// What the frame shows besides the bodies, each on its own key and off at start: the
// information lines and the name of the event that a jump landed on (under the frame label),
// the view of Venus from the Earth (an inset in the top-right corner) and the help box.
// Pixels and days; GUI thread only.
#pragma once

#include "model/Configurations.h"
#include "picture/Canvas.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace animation {

inline bool ShowInfo = false;       // "i": day, step, elongation, next event
inline bool ShowVenusView = false;  // "a": Venus as seen from the Earth
// The right end the rows may reach, pixels: the layout narrows them into a column where
// that leaves the scene more room (Layout.h); INT_MAX: the inset's or the screen's edge.
inline int RowsLimit = INT_MAX;

// The start values: everything off, nothing drawn.
void InitializeOverlays();
// The screen was cleared: nothing of the overlays is on it any more; what is on stays on.
void ForgetOverlays();

// The overlays of the frame for model time t. What the previous frame's overlays drew and
// this one does not cover is painted over first; then the inset is drawn afresh, since the
// erase phase may have cut through it, and the rows and the caption are laid out. Called
// between the erase phase (and the growth of Venus's trail) and the Sun.
void PaintOverlays(long double t);
// The rows and the caption that PaintOverlays laid out, each on a cell of the background:
// after the bodies, so that nothing that passes under a text touches a letter.
void PaintOverlayTexts();

// A text of the frame in the texts' colour, anchored at the left end of its bottom; outside
// the plain frame (Layout.h) on a cell of the background, so that nothing drawn before it
// (the shadow reaches beyond the scene) touches a letter.
void FrameText(int x, int y, const std::string& text);

// The cells of the rows and the caption as the last frame drew them: where their letters are.
std::vector<graphics::PixelRect> TextCells();

// The rows under the frame label at model time t (code page 1252): the name of the event
// that a jump landed on, or, with the information, of the event that t stands on as the rows
// show it (EventAt); then the information's lines.
std::vector<std::string> RowTexts(long double t);

// The caption under the view of Venus at model time t (code page 1252), in the language of the
// texts: "Venus, von der Erde aus gesehen", with the real sky on followed by her apparent
// diameter in arcseconds (", Durchmesser 23,4\"").
std::string VenusViewCaption(long double t);

// The event of the last jump: the step of the tick that takes "n" or "v" lands exactly on
// its time, and every frame drawn at that time names it.
inline std::optional<ConfigurationEvent> JumpEvent;

// The help box with these lines (code page 1252) in the middle of the screen, over
// everything, inside the screen's margin: in one column or two, at the scale's face or the
// largest smaller one that fits. The next frame removes it.
void DrawHelpBox(const std::vector<std::string>& lines);

// The inset's square in pixels: in the top-right corner, as large as the corner leaves
// room for outside the circle that the large Earth and its marker sweep in the plain frame,
// at most a quarter of the screen's height; above scale 1 never smaller than at scale 1.
struct InsetSquare {
  int left, top, size;
};
InsetSquare InsetPlace();

// The blocks the layout keeps free of the scene (Layout.h), pixels: the frame label with the
// room the rows take at their widest from model time t on (InfoLineForms; the row of an
// event also where none is named), and the inset with its caption where it stands when it
// is on. Either in its own font, whichever is set.
graphics::PixelRect RowsBlock(long double t);
graphics::PixelRect ViewBlock();

}  // namespace animation
