// The title page: a text file drawn on the cleared screen, two large bold lines centred at
// the top, a centred version line, then every further line from the left margin, in two
// columns where one would reach below the window. Strings in code page 1252; pixels. GUI
// thread only.
#pragma once

#include "picture/Canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace plotting {

// The title file to show: `name` (code page 1252, no folder part) in the current folder
// when it is there, else in the data folder installed with the program,
// `programFolder`/../share/venusbahn/ (the build tree has the same layout); empty when
// neither holds anything of that name. A file that cannot be read counts as there, so that
// showing it tells why. `programFolder` is the running executable's folder.
std::string FindTitleFile(const std::string& name, const std::string& programFolder);

// Set once a title file that exists but cannot be read has been reported: the page is
// shown at every set-up, its error only once per process.
inline bool TitleErrorReported = false;

void InitializeTitlePage();

// The cells of the texts the page last drew, pixels of the window: where a dialog over the
// page would hide them. Empty when no page was drawn.
inline std::vector<graphics::PixelRect> TitleCells;

inline constexpr int kTitleMargin = 8;  // pixels left of the lines, and right of a second column

// Where a line from the third on stands: the left end of its text cell's bottom edge.
struct TitleSpot {
  int x, y;
};

// The places of the lines from the third on (`lines` holds them all, the first two included),
// in the 12-point font of `fontName`, under the heading and the version line: one line under
// another from the left margin while the last one's cell ends inside the window. Where it would
// not, the lines are split at the empty line that balances two columns best, the first from
// the left margin, the second ending at the right margin, each from the top; the empty line
// at the split gets no place. Where even that does not fit, the lines below the window get
// none. Sets the 12-point font.
std::vector<std::optional<TitleSpot>> TitleLayout(const std::vector<std::string>& lines);

// The scale the page of these lines and this version is drawn at: the projector scale where
// every line (in one column or two) and the version line stand whole inside the window and
// its margin, else the largest smaller
// step (3, 2, 1.5) where they do; 1 at the least, where the page is as it always was. Sets
// the 12-point font at scale 1.
double TitleScale(const std::vector<std::string>& lines, const std::string& versionText);

// Draws the file at TitleScale in the colour index `color`; nothing happens when there is no such file.
// Ends with the anchors at left, bottom whenever a line was drawn. Reads the file's first
// 256 KiB and draws no line that would fall below the window. A file that cannot be read (a
// folder, no permission, a failing read) ends the page at the lines read before the
// failure; unless TitleErrorReported, it then throws std::runtime_error with a message in
// the language of the texts naming the file and the system's reason, and sets
// TitleErrorReported.
void ShowTitlePage(const std::string& fileName, const std::string& versionText, int color);

}  // namespace plotting
