// Placeholder so the program links; the prompt dialog replaces it.
#include "window/Eingabe.h"

namespace window {
void CreateEingabeDialog() {}
void AskString(const std::string&, std::string&) {}
void AskChar(const std::string&, char&) {}
}  // namespace window
