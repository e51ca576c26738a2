// What the frame shows besides the bodies, each on its own key and off at start: the
// information lines and the name of the event that a jump landed on (under the frame label),
// the view of Venus from the Earth (an inset in the top-right corner) and the help box.
// Pixels and days; GUI thread only.
#pragma once

#include "model/Configurations.h"

#include <optional>
#include <string>
#include <vector>

namespace animation {

inline bool ShowInfo = false;       // "i": day, step, elongation, next event
inline bool ShowVenusView = false;  // "a": Venus as seen from the Earth

// The start values: everything off, nothing drawn.
void InitializeOverlays();
// The screen was cleared: nothing of the overlays is on it any more; what is on stays on.
void ForgetOverlays();

// The overlays of the frame for model time t. What the previous frame's overlays drew and
// this one does not cover is painted over first; then everything is drawn afresh, since
// the erase phase may have cut through it. Called between the erase phase (and the growth of
// Venus's trail, which lies under the overlays) and the Sun, so the Sun and the bodies always
// lie whole over the overlays.
void PaintOverlays(long double t);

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
// everything; the next frame removes it.
void DrawHelpBox(const std::vector<std::string>& lines);

// The inset's square in pixels: in the top-right corner, as large as the corner leaves
// room for outside the circle that the large Earth and its marker sweep, at most a quarter
// of the screen's height.
struct InsetSquare {
  int left, top, size;
};
InsetSquare InsetPlace();

}  // namespace animation
