// The program's entry and its frame cycle: the set-up and step procedures that the main
// window's timer drives, and the one-time defaults. The state they keep is in RunState.h.
// GUI thread only.
#pragma once

#include "animation/CommandLine.h"

#include <QStringList>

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

// The entry: creates the windows, starts the graphics, installs the procedures and runs the
// event loop. Returns the exit code.
int Main(int argc, char** argv);

}  // namespace animation
