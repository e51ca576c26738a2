// The keyboard commands of the running animation: one key code applied per tick.
// GUI thread only.
#pragma once

namespace animation {

// Applies one key code 0 to 255; a code without a command, and 0, change nothing.
void ApplyCommand(int code);
// Whether ApplyCommand does something with the code.
bool HasCommand(int code);
void PauseOn();
void PauseOff();

}  // namespace animation
