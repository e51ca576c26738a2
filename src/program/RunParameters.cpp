#include "program/RunParameters.h"

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Shapes.h"
#include "picture/TitlePage.h"
#include "program/Host.h"
#include "program/QuestionLayout.h"
#include "program/RunState.h"
#include "system/Files.h"
#include "system/Language.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace animation {
namespace {

// The four lines are looked for in the file's first mebibyte, so a huge file costs no more
// than that; a line longer than this has the lines after it counted as missing.
constexpr std::size_t kMaxParameterBytes = std::size_t{1} << 20;

// The three questions in the order asked (German; the host is asked them in the language of
// the texts): each keeps its answer's character, which the next start proposes, and sets its
// flag from it.
struct Question {
  std::string_view prompt;
  char* answer;
  bool* flag;
};
const Question kQuestions[] = {
    {graphics::ToTranslate("Soll die Bewegung synodisch dargestellt werden (j/n) ?"),
     &SynodicAnswer, &Synodic},
    {graphics::ToTranslate("Soll der Schatten dargestellt werden (j/n) ?"), &ShadowAnswer,
     &ShowShadow},
    {graphics::ToTranslate("Soll die Erde gro\xDF dargestellt werden (j/n) ?"), &LargeEarthAnswer,
     &LargeEarth},
};
constexpr int kNoQuestion = -1;
int waiting = kNoQuestion;  // the index of the question waiting for its answer

// Asks question `index`; it waits from before the host is asked, which may answer at once.
void Ask(int index) {
  waiting = index;
  try {
    window::TheHost().Ask(graphics::Translate(graphics::TextLanguage, kQuestions[index].prompt),
                          *kQuestions[index].answer);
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
    throw std::runtime_error(graphics::FillIn(
        graphics::Translate(graphics::TextLanguage,
                            "Die Parameterdatei \"%s\" kann nicht gelesen werden: %s."),
        {name, graphics::FileErrorReason(head.error, graphics::TextLanguage)}));
  }
}

void AskRunParameters() {
  const graphics::Language language = graphics::TextLanguage;
  // The page of the language beside the German one, "venusbahn.en.txt"; the German one
  // where that is missing, as a text without a translation shows in German.
  std::string titleFile;
  if (language != graphics::Language::German) {
    titleFile = plotting::FindTitleFile(
        graphics::ProgName + "." + std::string(graphics::LanguageCode(language)) + ".txt",
        graphics::ProgramFolder());
  }
  if (titleFile.empty()) {
    titleFile = plotting::FindTitleFile(graphics::ProgName + ".txt", graphics::ProgramFolder());
  }
  plotting::ShowTitlePage(titleFile, graphics::Translate(language, "24. Mai 2004"), Ink());
  Ask(0);
}

bool QuestionWaiting() { return waiting != kNoQuestion; }

bool TakeAnswer(char answer) {
  if (waiting == kNoQuestion) return false;
  const Question& question = kQuestions[waiting];
  *question.answer = answer;
  *question.flag = window::IsYes(answer, graphics::TextLanguage);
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
