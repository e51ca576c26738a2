// Placeholder so the frame cycle links; the command table replaces it.
#include "animation/Commands.h"

#include "animation/Program.h"

namespace animation {
void ApplyCommand(int) {}
void PauseOn() { Paused = true; }
void PauseOff() { Paused = false; }
}  // namespace animation
