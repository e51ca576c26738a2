// The desktop's film process: a second process of the program that writes the film of the
// running animation to a pipe, and its progress to another, while the animation goes on.
// Milliseconds; GUI thread only.
#pragma once

#include <string>
#include <vector>

namespace window {

// The program that draws a film (its path, UTF-8); empty: this program itself.
inline std::string FilmProgram;
// How long the film process may go without reporting progress before it is ended and the
// film reported as failed. The environment variable VENUSBAHN_FILM_SILENCE_SECONDS (whole
// seconds, 1 to 3600) sets it at the first film: for tests, which need not wait so long.
inline int FilmSilenceMilliseconds = 30000;

// Starts it with these arguments; its progress is reported to animation::FilmProgress, its
// end to animation::FilmDone or animation::FilmFailed, from the event loop. It ends with
// this process, however that ends. What the desktop's host does for StartFilm.
void RunFilmProcess(const std::vector<std::string>& arguments);

// Ends the film process at once, also a stopped one, and waits for it; nothing is reported.
// For the end of the program.
void EndFilmProcess();

}  // namespace window
