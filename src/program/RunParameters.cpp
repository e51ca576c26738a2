#include "program/RunParameters.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Shapes.h"
#include "picture/TitlePage.h"
#include "program/Host.h"
#include "program/RunState.h"
#include "system/Files.h"

#include <iterator>
#include <stdexcept>

namespace animation {
namespace {

// The four lines are looked for in the file's first mebibyte, so a huge file costs no more
// than that; a line longer than this has the lines after it counted as missing.
constexpr std::size_t kMaxParameterBytes = std::size_t{1} << 20;

bool IsYes(char answer) { return answer == 'J' || answer == 'j'; }

// The three questions in the order asked: each keeps its answer's character, which the next
// start proposes, and sets its flag from it.
struct Question {
  const char* prompt;
  char* answer;
  bool* flag;
};
const Question kQuestions[] = {
    {"Soll die Bewegung synodisch dargestellt werden (j/n) ?", &SynodicAnswer, &Synodic},
    {"Soll der Schatten dargestellt werden (j/n) ?", &ShadowAnswer, &ShowShadow},
    {"Soll die Erde gro\xDF dargestellt werden (j/n) ?", &LargeEarthAnswer, &LargeEarth},
};
constexpr int kNoQuestion = -1;
int waiting = kNoQuestion;  // the index of the question waiting for its answer

// Asks question `index`; it waits from before the host is asked, which may answer at once.
void Ask(int index) {
  waiting = index;
  try {
    window::TheHost().Ask(kQuestions[index].prompt, *kQuestions[index].answer);
  } catch (...) {
    waiting = kNoQuestion;  // nothing asked: the next set-up asks again
    throw;
  }
}

}  // namespace

void InitializeRunParameters() {
  SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n';
  waiting = kNoQuestion;
}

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
  plotting::ShowTitlePage(titleFile, "24. Mai 2004", Ink());
  Ask(0);
}

bool QuestionWaiting() { return waiting != kNoQuestion; }

bool TakeAnswer(char answer) {
  if (waiting == kNoQuestion) return false;
  const Question& question = kQuestions[waiting];
  *question.answer = answer;
  *question.flag = IsYes(answer);
  const int next = waiting + 1;
  if (next < static_cast<int>(std::size(kQuestions))) {
    Ask(next);
    return false;
  }
  waiting = kNoQuestion;
  graphics::ClearScreen();
  return true;
}

}  // namespace animation
