// The program's entry and the pieces of its frame cycle: the units' start and end, the
// set-up and the step that an Animation (program/Animation.h) drives, and the one-time
// defaults. Front ends use Animation, never these. The state they keep is in RunState.h.
// GUI thread only.
#pragma once

#include "program/CommandLine.h"
#include "system/Files.h"

namespace animation {

void Initialize(int argc, char** argv);  // the run state's start values, the command line
void Finalize();
// All units' initialisation steps in their order, and their finalisation steps.
void InitializeUnits(int argc, char** argv);
void FinalizeUnits();

void LoadDefaults();
// The set-up of a start or a restart: waits for the window to be active, loads the defaults
// once, clears the screen and, without a parameter file or settings given, shows the title
// page and asks the three questions (the third answer finishes it); then the orbits.
void AnimationSetup();
// One tick of the frame cycle: the set-up while there is none (or a restart that ended
// early), else at most one key, one step and one frame. Nothing while a question waits.
void AnimationStep();
// The answer's character to the question the host was asked.
void Answer(char answer);

// The front end that runs the animation: the command line as given and as read; returns the
// exit code.
using FrontEnd = int (*)(int argc, char** argv, const CommandLine& line);

// The entry: reads the command line; help, version, bad input, pictures, films and the
// table of events are done here, without a window, Qt or a display; the animation is handed
// to the front end.
// Returns the exit code.
int Main(int argc, char** argv, FrontEnd animate);

}  // namespace animation
