#include "graphics/Services.h"

#include "graphics/Ansi.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace graphics {

void InitGraphics(const std::string& fontName, int fontSize, int fontStyle) {
  SetTextStyle(fontName, fontSize, fontStyle);
  ClearScreen();
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  const int fd = ::open(AnsiToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // Only a regular file: a directory is no file, and reading a pipe or device could block.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

void Delay(int ms) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const auto now = [] { return std::chrono::floor<milliseconds>(Clock::now()); };
  const auto start = now();
  const auto end = start + milliseconds(ms) + milliseconds(1);
  while (now() < end) std::this_thread::sleep_until(end);
}

}  // namespace graphics
