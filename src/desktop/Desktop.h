// The desktop front end: Qt's application, the full-screen main window and the prompt
// dialog, for the animation. GUI thread only.
#pragma once

#include "program/CommandLine.h"

namespace window {

// Runs the animation in a window until the program ends; returns the exit code. Without a
// display it says so and returns 1.
int RunDesktop(int argc, char** argv, const animation::CommandLine& line);

}  // namespace window
