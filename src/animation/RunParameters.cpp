#include "animation/RunParameters.h"

#include "animation/Orbits.h"
#include "animation/Program.h"
#include "graphics/Ansi.h"
#include "graphics/DrawState.h"
#include "graphics/Services.h"
#include "graphics/Shapes.h"
#include "plotting/TitlePage.h"
#include "window/Eingabe.h"

#include <stdexcept>

namespace animation {
namespace {

// The four lines are looked for in the file's first mebibyte, so a huge file costs no more
// than that; a line longer than this has the lines after it counted as missing.
constexpr std::size_t kMaxParameterBytes = std::size_t{1} << 20;

bool IsYes(char answer) { return answer == 'J' || answer == 'j'; }

}  // namespace

RunParameterLines ParseRunParameters(std::string_view bytes, bool wholeFile) {
  // Editors that write UTF-8 may put a byte order mark first; it is not part of line 1.
  if (bytes.starts_with(graphics::kUtf8Bom)) bytes.remove_prefix(graphics::kUtf8Bom.size());
  RunParameterLines lines;
  std::size_t start = 0;  // first byte of the next line
  for (int line = 1; line <= 4; ++line) {
    if (start >= bytes.size() && !wholeFile) break;
    // End of file, LF and CR all count as neither "j" nor "+". An empty line ends at its own
    // line end: with LF line ends too, so it never takes the following line with it.
    const char first = start < bytes.size() ? bytes[start] : '\0';
    switch (line) {
      case 1: lines.synodic = first == 'j'; break;
      case 2: lines.largeEarth = first == 'j'; break;
      case 3: lines.showShadow = first == 'j'; break;
      case 4: lines.timeDirection = first == '+' ? 1 : -1; break;
    }
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      if (!wholeFile) break;  // where the next line begins was not read
      start = bytes.size();
    } else {
      start = end + 1;
    }
  }
  return lines;
}

void ReadRunParameters() {
  const std::string name = ParamStr(1);
  if (!graphics::FileExists(name)) return;
  const graphics::FileHead head = graphics::ReadFileHead(name, kMaxParameterBytes);
  const RunParameterLines lines = ParseRunParameters(head.bytes, !head.failed);
  if (lines.synodic) Synodic = *lines.synodic;
  if (lines.largeEarth) LargeEarth = *lines.largeEarth;
  if (lines.showShadow) ShowShadow = *lines.showShadow;
  if (lines.timeDirection) TimeDirection = *lines.timeDirection;
  if (head.failed) {
    throw std::runtime_error("Die Parameterdatei \"" + name + "\" kann nicht gelesen werden.");
  }
}

void AskRunParameters() {
  plotting::ShowTitlePage(graphics::ProgName + ".txt", "Courier", "24. Mai 2004",
                          graphics::Black);
  window::AskChar("Soll die Bewegung synodisch dargestellt werden (j/n) ?", SynodicAnswer);
  Synodic = IsYes(SynodicAnswer);
  window::AskChar("Soll der Schatten dargestellt werden (j/n) ?", ShadowAnswer);
  ShowShadow = IsYes(ShadowAnswer);
  window::AskChar("Soll die Erde gro\xDF dargestellt werden (j/n) ?", LargeEarthAnswer);
  LargeEarth = IsYes(LargeEarthAnswer);
  graphics::ClearScreen();
}

}  // namespace animation
