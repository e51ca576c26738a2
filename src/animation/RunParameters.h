// The run parameters: frame, shadow, Earth size and direction of time, from the parameter
// file named on the command line or from three questions after the title page. The answer
// characters carry each answer over to the next set-up. GUI thread only, except the reader
// of the file's bytes, which is pure code.
#pragma once

#include <optional>
#include <string_view>

namespace animation {

inline char SynodicAnswer = 'n';
inline char ShadowAnswer = 'n';
inline char LargeEarthAnswer = 'n';

// What the parameter file's lines give: line 1 the frame ("j" synodic), line 2 the Earth's
// size ("j" large), line 3 the shadow ("j" shown), line 4 the direction of time ("+"
// forwards, else backwards). Only a line's first character counts; an empty line and a line
// missing at the end of the file count as beginning with neither "j" nor "+".
struct RunParameterLines {
  std::optional<bool> synodic;
  std::optional<bool> largeEarth;
  std::optional<bool> showShadow;
  std::optional<int> timeDirection;  // +1 or -1
};

// Reads the lines from the file's leading bytes. With wholeFile false the bytes end early
// (a read failed): only the lines whose first character they hold have a value.
RunParameterLines ParseRunParameters(std::string_view bytes, bool wholeFile);

// Reads the file named by argument 1 once; nothing changes when there is no such file. A
// file that cannot be read (a folder, no permission, a failing read) sets what was read
// before the failure and throws (German message with the system's reason).
void ReadRunParameters();
// Shows the title page and asks the three questions, then clears the screen.
void AskRunParameters();

}  // namespace animation
