// The program's entry and its frame cycle: the set-up and step procedures that the main
// window's timer drives, the one-time defaults, and the run state of the cycle.
// GUI thread only.
#pragma once

#include "animation/Configurations.h"

#include <optional>
#include <string>
#include <vector>

namespace animation {

inline bool Stopped = false;         // a restart is in progress
inline bool Paused = false;          // waiting for the next key
inline bool EventStop = false;       // standing still on JumpEvent after "n" or "v"
inline bool HelpShown = false;       // the help box is up; the next key closes it
// The event of the last jump: the step of the tick that takes "n" or "v" lands exactly on
// its time, and every frame drawn at that time names it.
inline std::optional<ConfigurationEvent> JumpEvent;
inline bool DefaultsLoaded = false;  // LoadDefaults has run in this process
inline int PictureCount = 0;         // pictures stored in this process
inline std::string BaseName;         // stem of the picture file names (code page 1252)

// The command line in code page 1252: argument 0 is the program's path.
inline std::vector<std::string> Arguments;
int ParamCount();                          // arguments after argument 0
std::string ParamStr(int index);           // empty beyond ParamCount

void Initialize(int argc, char** argv);    // the program unit's start values
void Finalize();
// All units' initialisation steps in their order, and their finalisation steps.
void InitializeUnits(int argc, char** argv);
void FinalizeUnits();

void LoadDefaults();
void AnimationSetup();
void AnimationStep();

// The entry: creates the windows, starts the graphics, installs the procedures and runs the
// event loop. Returns the exit code.
int Main(int argc, char** argv);

}  // namespace animation
