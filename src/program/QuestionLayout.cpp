#include "program/QuestionLayout.h"

#include <algorithm>
#include <string>

namespace window {
namespace {

// Beyond this an answer is wider than any screen; the bound keeps 15 pixels a character
// within int (and within the largest size a window may have).
constexpr std::size_t kMaxAnswerChars = 1'000'000;

// The word for yes that the questions' "(j/n)" names by its first letter (code page 1252).
std::string YesWord(graphics::Language language) {
  return graphics::Translate(language, "ja");
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

QuestionLayout LayOutQuestionDialog(int promptWidth, std::size_t answerChars, int editWidth) {
  QuestionLayout layout{};
  int w = kQuestionDialogWidth;
  const int t = promptWidth;
  const int c = 15 * static_cast<int>(std::min(answerChars, kMaxAnswerChars));
  if (t > w - 70) w = t + 70;
  // The edit width only widens the dialog here; its own width for this prompt follows below.
  int e = editWidth;
  if (c + 70 > e) {
    e = c + 70;
  } else if (3 * c < e) {
    e = 3 * c;
  }
  if (e + 70 > w) w = e + 70;
  layout.width = w;
  // Integer division truncates towards zero, as the arithmetic expects.
  layout.okLeft = (w - kOKBtnWidth - kEscBtnWidth) / 3;
  layout.escLeft = 2 * layout.okLeft + kOKBtnWidth;
  layout.editWidth = std::max(c, 150);
  layout.editLeft = (w - layout.editWidth) / 2;
  layout.labelWidth = t;
  layout.labelLeft = (w - t) / 2;
  return layout;
}

ScreenPlace PlaceQuestionDialog(int clientX, int clientY, int clientWidth, int clientHeight,
                                int width, int height,
                                const std::vector<graphics::PixelRect>& texts) {
  const int centreX = (clientWidth - width) / 2, centreY = (clientHeight - height) / 2;
  const auto free = [&](int x, int y) {
    return std::none_of(texts.begin(), texts.end(), [&](const graphics::PixelRect& text) {
      return !graphics::Intersect(text, {x, y, width, height}).Empty();
    });
  };
  ScreenPlace best{centreX, centreY};
  if (free(centreX, centreY)) return {clientX + centreX, clientY + centreY};
  long long nearest = -1;
  constexpr int kGrid = 8;
  for (int y = 0; y + height <= clientHeight; y += kGrid) {
    for (int x = 0; x + width <= clientWidth; x += kGrid) {
      const long long d = 1LL * (x - centreX) * (x - centreX) + 1LL * (y - centreY) * (y - centreY);
      if ((nearest < 0 || d < nearest) && free(x, y)) {
        nearest = d;
        best = {x, y};
      }
    }
  }
  return {clientX + best.left, clientY + best.top};
}

char AnswerCharacter(std::string_view answer, graphics::Language language) {
  const std::size_t first = answer.find_first_not_of(' ');
  // An answer deleted to nothing has no last character: it counts as no.
  if (first == std::string_view::npos) return 'n';
  answer = answer.substr(first, answer.find_last_not_of(' ') - first + 1);
  // The word for yes is what the title page asks for; its last character would make it a no.
  const std::string yes = YesWord(language);
  const bool isYesWord =
      answer.size() == yes.size() &&
      std::equal(answer.begin(), answer.end(), yes.begin(),
                 [](char typed, char letter) { return Lower(typed) == Lower(letter); });
  return isYesWord ? answer[0] : answer.back();
}

bool IsYes(char answer, graphics::Language language) {
  return Lower(answer) == Lower(YesWord(language).front());
}

}  // namespace window
