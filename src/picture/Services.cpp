/*
 * Prepares the font and a blank screen, and blocks the calling thread for a pause.
 */
#include "picture/Services.h"

#include "picture/Shapes.h"
#include "picture/Text.h"

#include <chrono>
#include <thread>

namespace graphics {

void InitGraphics() {
  SetTextStyle(10, 0);
  ClearScreen();
}

void Delay(int ms) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const auto now = [] { return std::chrono::floor<milliseconds>(Clock::now()); };
  const auto start = now();
  // The start is rounded down, so the extra millisecond keeps the wait from falling short: begun
  // at 5.9, Delay(10) ends at 16.
  const auto end = start + milliseconds(ms) + milliseconds(1);
  while (now() < end) std::this_thread::sleep_until(end);
}

}  // namespace graphics
