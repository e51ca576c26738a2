// The window as the frame cycle sees it, whatever front end shows the canvas: the key queue
// and the set-up flag. What the front end does for the core is its host (Host.h). GUI
// thread only.
#pragma once

#include <string>

namespace window {

inline std::string KeyQueue;  // pending key codes, oldest first, at most 255
inline bool SetupDone = false;

// The start values: an empty queue, no set-up.
void Initialize();
void Finalize();

bool KeyPressed();
int ReadKey();            // 0 when the queue is empty
void QueueKey(int code);  // dropped when the queue holds 255 codes

}  // namespace window
