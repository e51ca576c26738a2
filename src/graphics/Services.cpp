/*
 * Prepares font and screen, tests and reads files through POSIX descriptors, and waits on the
 * steady clock. Both file functions open without blocking, so a pipe that has no writer cannot
 * hold up the calling thread.
 */
#include "graphics/Services.h"

#include "graphics/Ansi.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

FileHead ReadFileHead(const std::string& name, std::size_t maxBytes) {
  FileHead head;
  const int fd = ::open(AnsiToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    head.failed = true;
    return head;
  }
  head.bytes.resize(maxBytes);
  std::size_t filled = 0;
  // One read may deliver fewer bytes than asked for, so the loop goes on to maxBytes, the file's
  // end or an error; EINTR just repeats the read.
  while (filled < maxBytes) {
    const ssize_t n = ::read(fd, head.bytes.data() + filled, maxBytes - filled);
    if (n > 0) {
      filled += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      head.failed = true;
      break;
    }
  }
  ::close(fd);
  head.bytes.resize(filled);
  return head;
}

void Delay(int ms) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const auto now = [] { return std::chrono::floor<milliseconds>(Clock::now()); };
  const auto start = now();
  // Started at 100.7 ms, Delay(5) floors to 100 and ends at 106, 5.3 ms later; without the extra
  // millisecond it would end after 4.3.
  const auto end = start + milliseconds(ms) + milliseconds(1);
  while (now() < end) std::this_thread::sleep_until(end);
}

}  // namespace graphics
