// What other clients of the X server, and the server itself, do to the program: one of its
// windows destroyed from outside, a request to close the main window while a dialog blocks
// it, the connection to the server lost. GUI thread only.
#pragma once

namespace window {

// On X11, from now on: the main window or the prompt dialog destroyed by another client ends
// the program as Abbruch does (a destroyed dialog cannot be shown again, and the main window
// would stay blocked behind it); an error box destroyed so counts as closed. A close request
// for the main window ends the program, also while a question or an error box blocks it.
// A lost connection is told on stderr in German as the process ends. Elsewhere: nothing.
void WatchWindowSystem();

}  // namespace window
