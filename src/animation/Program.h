// The program's entry and its frame cycle: the set-up and step procedures that the main
// window's timer drives, and the one-time defaults. The state they keep is in RunState.h.
// GUI thread only.
#pragma once

#include "animation/CommandLine.h"

#include <QStringList>

namespace graphics {
class Canvas;
}

namespace animation {

void Initialize(int argc, char** argv);  // the run state's start values, the command line
void Finalize();
// All units' initialisation steps in their order, and their finalisation steps.
void InitializeUnits(int argc, char** argv);
void FinalizeUnits();

void LoadDefaults();
void AnimationSetup();
void AnimationStep();

// The command line, the program's name first, once Qt has taken its own options out of it:
// QCommandLineParser reads the options, Interpret (CommandLine.h) checks them.
CommandLine ReadCommandLine(const QStringList& arguments);

// The units, the drawing layer and the run state as a start with the command line's settings
// leaves them, but on `canvas` (of the picture's size) in place of the window's and with the
// command line's step: what pictures and films are drawn on. Argument 0 is the program's
// path.
void SetUpWithoutWindow(const CommandLine& line, graphics::Canvas& canvas, char* argument0);

// The entry: creates the windows, starts the graphics, installs the procedures and runs the
// event loop. Returns the exit code.
int Main(int argc, char** argv);

}  // namespace animation
