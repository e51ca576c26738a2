// The run state of the frame cycle that the commands, the picture command and the run
// parameters read: restart and pause flags, the pictures stored, and the command line.
// GUI thread only.
#pragma once

#include <string>
#include <vector>

namespace animation {

inline bool Stopped = false;         // a restart is in progress
inline bool Paused = false;          // waiting for the next key
inline bool DefaultsLoaded = false;  // LoadDefaults has run in this process
inline int PictureCount = 0;         // pictures stored in this process
inline std::string BaseName;         // stem of the picture file names (code page 1252)

// The command line in code page 1252: argument 0 is the program's path.
inline std::vector<std::string> Arguments;
int ParamCount();                          // arguments after argument 0
std::string ParamStr(int index);           // empty beyond ParamCount

}  // namespace animation
