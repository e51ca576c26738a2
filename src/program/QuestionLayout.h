// The prompt dialog's layout arithmetic: its width from the question and the proposed
// answer, the places of its controls, and its place centred over the main window; and the
// character that an answer typed into it stands for, and whether that is a yes.
// Pixels; lefts inside the dialog are measured from its client area's left edge.
// Pure code: no Qt.
#pragma once

#include "picture/Canvas.h"
#include "system/Language.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace window {

inline constexpr int kQuestionDialogWidth = 344;         // outer width before a question widens it
inline constexpr int kQuestionDialogFrameWidth = 8;      // outer width less client width (344 - 336)
inline constexpr int kQuestionDialogClientHeight = 167;  // never changes
inline constexpr int kOKBtnWidth = 81;
inline constexpr int kEscBtnWidth = 89;
inline constexpr int kEditStartWidth = 121;       // the edit field's width before any prompt

struct QuestionLayout {
  int width;  // the dialog's outer width W
  int okLeft;
  int escLeft;
  int editLeft;
  int editWidth;  // the edit field's width for this prompt, carried into the next one
  int labelLeft;
  int labelWidth;
};

// promptWidth: the question's width in the label's font, as measured; answerChars: the
// number of characters of the proposed answer; editWidth: the edit field's width that the
// previous prompt left (kEditStartWidth before the first).
QuestionLayout LayOutQuestionDialog(int promptWidth, std::size_t answerChars, int editWidth);

struct ScreenPlace {
  int left;
  int top;
};

// The dialog's outer top-left corner on the screen, centred on the main window's client
// area (its top-left corner on the screen, width and height) by the dialog's outer size
// where it covers none of `texts` (rectangles in the client area's pixels, the title
// page's); otherwise the place inside the client area nearest to that centre, on a grid of
// 8 pixels, where it covers none; centred where there is no such place.
ScreenPlace PlaceQuestionDialog(int clientX, int clientY, int clientWidth, int clientHeight,
                                int width, int height,
                                const std::vector<graphics::PixelRect>& texts = {});

// The character that stands for a typed (j/n) answer: the last one typed, spaces around it
// left out; the language's word for yes ("ja", "yes") in any case is its first letter, and
// nothing typed is "n". Code page 1252.
char AnswerCharacter(std::string_view answer, graphics::Language language);

// Whether an answer's character is a yes: the first letter of the language's word for yes,
// in either case ('j' or 'J'; 'y' or 'Y' in English).
bool IsYes(char answer, graphics::Language language);

}  // namespace window
