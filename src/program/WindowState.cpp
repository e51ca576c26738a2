/*
 * A first-in, first-out buffer of one-byte key codes for the frame cycle.
 */
#include "program/WindowState.h"

#include <cstddef>

namespace window {
namespace {

constexpr std::size_t kKeyQueueCapacity = 255;

}  // namespace

void Initialize() {
  KeyQueue.clear();
  SetupDone = false;
}

void Finalize() { KeyQueue.clear(); }

bool KeyPressed() { return !KeyQueue.empty(); }

int ReadKey() {
  if (KeyQueue.empty()) return 0;
  // Through unsigned char, so that a code such as 200 does not come back negative.
  const int code = static_cast<unsigned char>(KeyQueue.front());
  KeyQueue.erase(0, 1);
  return code;
}

void QueueKey(int code) {
  if (KeyQueue.size() < kKeyQueueCapacity) KeyQueue += static_cast<char>(code);
}

}  // namespace window
