// The program's name from its path, for the window title, the title file and the picture
// names. Strings in code page 1252. Pure code: no Qt.
#pragma once

#include <string>
#include <string_view>

namespace graphics {

// The stem of a program path: the part after the last "/" or "\", without its last
// extension where it has one ("./venusbahn" and "C:\Dir.x\venusbahn.exe" give "venusbahn").
std::string ProgramStem(std::string_view path);

}  // namespace graphics
