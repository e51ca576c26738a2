// Graphics start-up, the file-existence test, reading a file from its start, and the pacing
// wait. Milliseconds; GUI thread only.
#pragma once

#include <cstddef>
#include <string>

namespace graphics {

// Sets the font (style 1 bold) and clears the screen.
void InitGraphics(const std::string& fontName, int fontSize, int fontStyle);
// True when Name (code page 1252) is a regular file that can be opened for reading; a
// directory, a pipe or device, a missing or unreadable file and the empty name give false.
bool FileExists(const std::string& name);

struct FileHead {
  std::string bytes;    // the bytes read, at most the number asked for
  bool failed = false;  // opening or reading failed; bytes holds what came before
};
// Reads a file (name in code page 1252) from its start, at most maxBytes bytes. Never
// waits for a pipe's writer.
FileHead ReadFileHead(const std::string& name, std::size_t maxBytes);

// Blocks the calling thread without handling events, sleeping, until a monotonic
// millisecond clock reads more than `milliseconds` after its reading at the start:
// Delay(0) waits for the clock's next step, a negative value returns at once.
void Delay(int milliseconds);

}  // namespace graphics
