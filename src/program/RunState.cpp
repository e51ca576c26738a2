/*
 * Access to the command line by index; with `Arguments` empty the count is -1.
 */
#include "program/RunState.h"

namespace animation {

int ArgumentCount() { return static_cast<int>(Arguments.size()) - 1; }

std::string Argument(int index) {
  if (index < 0 || index >= static_cast<int>(Arguments.size())) return {};
  return Arguments[static_cast<size_t>(index)];
}

}  // namespace animation
