#include "program/RunParameters.h"

#include "picture/Look.h"
#include "picture/Orbits.h"
#include "program/RunState.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "system/Files.h"
#include "picture/Shapes.h"
#include "picture/TitlePage.h"
#include "program/WindowState.h"

#include <stdexcept>

namespace animation {
namespace {

// The four lines are looked for in the file's first mebibyte, so a huge file costs no more
// than that; a line longer than this has the lines after it counted as missing.
constexpr std::size_t kMaxParameterBytes = std::size_t{1} << 20;

bool IsYes(char answer) { return answer == 'J' || answer == 'j'; }

void Ask(const std::string& prompt, char& answer) {
  if (!window::AskAnswer) throw std::logic_error("no one to ask");
  window::AskAnswer(prompt, answer);
}

}  // namespace

void InitializeRunParameters() { SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n'; }

void ReadRunParameters() {
  const std::string name = Argument(1);
  const graphics::FileHead head = graphics::ReadFileHead(name, kMaxParameterBytes);
  if (head.missing) return;
  const RunParameterLines lines = ParseRunParameters(head.bytes, head.error == 0);
  if (lines.synodic) Synodic = *lines.synodic;
  if (lines.largeEarth) LargeEarth = *lines.largeEarth;
  if (lines.showShadow) ShowShadow = *lines.showShadow;
  if (lines.timeDirection) TimeDirection = *lines.timeDirection;
  if (head.error != 0) {
    throw std::runtime_error("Die Parameterdatei \"" + name + "\" kann nicht gelesen werden: " +
                             graphics::FileErrorReason(head.error) + ".");
  }
}

void AskRunParameters() {
  const std::string titleFile = plotting::FindTitleFile(
      graphics::ProgName + ".txt", graphics::ProgramFolder());
  plotting::ShowTitlePage(titleFile, "Courier", "24. Mai 2004", Ink());
  Ask("Soll die Bewegung synodisch dargestellt werden (j/n) ?", SynodicAnswer);
  Synodic = IsYes(SynodicAnswer);
  Ask("Soll der Schatten dargestellt werden (j/n) ?", ShadowAnswer);
  ShowShadow = IsYes(ShadowAnswer);
  Ask("Soll die Erde gro\xDF dargestellt werden (j/n) ?", LargeEarthAnswer);
  LargeEarth = IsYes(LargeEarthAnswer);
  graphics::ClearScreen();
}

}  // namespace animation
