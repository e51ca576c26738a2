// The browser page's pictures and films as the page draws them: what `venusbahn --picture`
// or `--film` writes for the same arguments, but with the page's texts (graphics::PageTexts:
// the key "Ende" and the control bar where the desktop names Ctrl+C and the right mouse
// button). The browser tests hold the page's screenshots and downloads against these.
//
//   page_offscreen --picture - [SETTINGS]   or   page_offscreen --film - [SETTINGS]
//     the GIF on standard output; exit code 2 with the message for any other command line
#include "program/Animation.h"
#include "program/CommandLine.h"
#include "system/Language.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  const animation::CommandLine line =
      animation::ReadCommandLine(arguments, graphics::Language::German);
  if ((line.task != animation::Task::Picture && line.task != animation::Task::Film) ||
      line.target != "-") {
    std::fprintf(stderr, "page_offscreen: %s\n",
                 line.message.empty() ? "--picture - or --film - only" : line.message.c_str());
    return 2;
  }
  animation::Offscreen drawing(line, arguments[0], true);
  std::vector<std::uint8_t> gif;
  const auto sink = [&](const std::uint8_t* bytes, std::size_t count) {
    gif.insert(gif.end(), bytes, bytes + count);
  };
  if (line.task == animation::Task::Picture) {
    drawing.Picture(sink);
  } else {
    drawing.Film(sink, [](int) {});
  }
  return std::fwrite(gif.data(), 1, gif.size(), stdout) == gif.size() &&
                 std::fflush(stdout) == 0
             ? 0
             : 2;
}
