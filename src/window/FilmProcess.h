// The desktop's film process: a second process of the program that writes the film of the
// running animation to a pipe while the animation goes on. GUI thread only.
#pragma once

#include <string>
#include <vector>

namespace window {

// The program that draws a film (its path, UTF-8); empty: this program itself.
inline std::string FilmProgram;

// Starts it with these arguments; its end is reported to animation::FilmDone or
// animation::FilmFailed from the event loop. What window::StartFilmProcess does on the
// desktop.
void RunFilmProcess(const std::vector<std::string>& arguments);

}  // namespace window
