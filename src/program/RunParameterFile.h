// The parameter file's bytes to the run parameters they give. Pure code: no Qt.
#pragma once

#include <optional>
#include <string_view>

namespace animation {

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

}  // namespace animation
