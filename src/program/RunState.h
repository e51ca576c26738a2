// The run state of the frame cycle that the commands, the picture command and the run
// parameters read: restart, pause, event-stop and help flags, the pictures stored, and the
// command line.
// GUI thread only.
#pragma once

#include "picture/Overlays.h"

#include <string>
#include <vector>

namespace animation {

inline bool Stopped = false;         // a restart is in progress
inline bool Paused = false;          // waiting for the next key
inline bool EventStop = false;       // standing still on JumpEvent after "n" or "v"
inline bool HelpShown = false;       // the help box is up; the next key closes it
inline bool DefaultsLoaded = false;  // LoadDefaults has run in this process
inline int PictureCount = 0;         // number of the last picture stored, 0 before the first
inline std::string BaseName;         // stem of the picture file names (code page 1252)
// The start's settings came with it (the browser page's address): the set-up asks nothing.
inline bool SettingsGiven = false;

// The command line in code page 1252: argument 0 is the program's path.
inline std::vector<std::string> Arguments;
int ArgumentCount();                          // arguments after argument 0
std::string Argument(int index);           // empty beyond ArgumentCount

}  // namespace animation
