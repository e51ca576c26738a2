// The modal prompt dialog: one question, one pre-filled answer, "OK" and "Abbruch" (which
// ends the program). Pixels; strings in code page 1252. GUI thread only.
#pragma once

#include <string>

namespace window {

// Creates the one dialog instance, hidden until a prompt shows it.
void CreateEingabeDialog();
void AskString(const std::string& prompt, std::string& answer);
void AskChar(const std::string& prompt, char& ch);

}  // namespace window
