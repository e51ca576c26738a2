/*
 * Checks how a key press, given as a Qt key, its modifiers and its text, becomes the program's
 * one-byte key codes. Two tables of cases go through TranslateKey, and each row's result is
 * compared with the full list of expected codes, where an empty list means the key gives nothing.
 * The first table covers function, navigation and text keys, the second the stricter treatment of
 * Ctrl. A last test pins down the one combination that IsCtrlC accepts.
 */
#include "window/KeyCodes.h"

#include <QtCore/qnamespace.h>

#include <gtest/gtest.h>

namespace window {
namespace {

constexpr KeyModifiers kNone{};
// The flags stand in the order Shift, Ctrl, Alt; swapping two of them would still compile and
// quietly test other keys.
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlShift{true, true, false};
// Also stands for AltGr, which can arrive as Ctrl and Alt together. Such a key counts as typing,
// so its text decides the code.
constexpr KeyModifiers kCtrlAlt{false, true, true};
constexpr KeyModifiers kAll{true, true, true};

struct KeyCase {
  const char* what;
  int key;
  KeyModifiers modifiers;
  std::u16string text;
  // A list, because one event can carry several characters or none that has a code.
  std::vector<int> codes;
};

// Function keys count from 1, and Shift adds 27: F5 gives 5, Shift+F5 gives 32. They give nothing
// with Ctrl or Alt, whereas the arrows and their neighbours keep their code under the modifiers
// tried here. Other keys go by their text, converted to code page 1252, so the euro sign U+20AC
// becomes 128 and a character without a place there is dropped. Ctrl with a letter goes by the
// key, not the text: Z is the 26th letter, hence 26 even when the text is "z".
TEST(KeyCodes, TranslatesKeyEventsToCodes) {
  const KeyCase cases[] = {
      {"F1", Qt::Key_F1, kNone, u"", {1}},
      {"F5", Qt::Key_F5, kNone, u"", {5}},
      {"F12", Qt::Key_F12, kNone, u"", {12}},
      {"Shift+F1", Qt::Key_F1, kShift, u"", {28}},
      {"Shift+F5 (same as the blank)", Qt::Key_F5, kShift, u"", {32}},
      {"Shift+F12", Qt::Key_F12, kShift, u"", {39}},
      {"Ctrl+F5", Qt::Key_F5, kCtrl, u"", {}},
      {"Alt+F5", Qt::Key_F5, kAlt, u"", {}},
      {"Ctrl+Shift+F5", Qt::Key_F5, kCtrlShift, u"", {}},
      {"Left", Qt::Key_Left, kNone, u"", {13}},
      {"Shift+Left", Qt::Key_Left, kShift, u"", {13}},
      {"Ctrl+Left", Qt::Key_Left, kCtrl, u"", {13}},
      {"Right with everything", Qt::Key_Right, kAll, u"", {14}},
      {"Up", Qt::Key_Up, kAlt, u"", {15}},
      {"Down", Qt::Key_Down, kNone, u"", {16}},
      {"Home", Qt::Key_Home, kNone, u"", {17}},
      {"End", Qt::Key_End, kCtrl, u"", {18}},
      {"Page Up", Qt::Key_PageUp, kNone, u"", {19}},
      {"Page Down", Qt::Key_PageDown, kShift, u"", {20}},
      {"Insert", Qt::Key_Insert, kNone, u"", {21}},
      {"Delete, never also 127", Qt::Key_Delete, kNone, u"\x7f", {22}},
      {"Enter", Qt::Key_Return, kNone, u"\r", {23}},
      {"keypad Enter", Qt::Key_Enter, kNone, u"\r", {23}},
      {"Esc", Qt::Key_Escape, kNone, u"\x1b", {27}},
      {"Backspace", Qt::Key_Backspace, kNone, u"\b", {8}},
      {"Tab", Qt::Key_Tab, kNone, u"\t", {9}},
      {"Ctrl+A without text", Qt::Key_A, kCtrl, u"", {1}},
      {"Ctrl+Z with a letter as text", Qt::Key_Z, kCtrl, u"z", {26}},
      {"Ctrl+Shift+C", Qt::Key_C, kCtrlShift, u"\x03", {3}},
      {"small a", Qt::Key_A, kNone, u"a", {97}},
      {"capital A", Qt::Key_A, kShift, u"A", {65}},
      {"blank", Qt::Key_Space, kNone, u" ", {32}},
      {"minus", Qt::Key_Minus, kNone, u"-", {45}},
      {"a umlaut", Qt::Key_Adiaeresis, kNone, u"\u00e4", {228}},
      {"sharp s", Qt::Key_ssharp, kNone, u"\u00df", {223}},
      {"euro with AltGr", Qt::Key_E, kCtrlAlt, u"\u20ac", {128}},
      {"a character 1252 lacks", Qt::Key_unknown, kNone, u"\u2603", {}},
      {"Alt+e makes no character", Qt::Key_E, kAlt, u"e", {}},
      {"Shift alone", Qt::Key_Shift, kShift, u"", {}},
      {"two characters from an input method", Qt::Key_unknown, kNone, u"ab", {97, 98}},
  };
  for (const auto& c : cases) {
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the label
    // tells which row it was.
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.text), c.codes) << c.what;
  }
}

// With Ctrl, a letter is its control character and every other key gives nothing: the text
// that X and other platforms supply for Ctrl with a digit or a punctuation key is the key's
// plain character or a control code, and either would be a command.
TEST(KeyCodes, CtrlGivesControlCharactersOfLettersOnly) {
  // Ctrl+M would be 13, which is already the Left arrow, so it becomes 23. Other overlaps stay:
  // Ctrl+N shares 14 with Right. The text of one NUL character is built with a count, since a
  // plain literal would end at the NUL and give an empty string.
  const KeyCase cases[] = {
      {"Ctrl+A", Qt::Key_A, kCtrl, u"\x01", {1}},
      {"Ctrl+E, not the command e", Qt::Key_E, kCtrl, u"\x05", {5}},
      {"Ctrl+L", Qt::Key_L, kCtrl, u"\x0c", {12}},
      {"Ctrl+M is a carriage return: 23 like Enter, never the Left arrow's 13", Qt::Key_M, kCtrl,
       u"\r", {23}},
      {"Ctrl+Shift+M", Qt::Key_M, kCtrlShift, u"\r", {23}},
      {"Ctrl+N", Qt::Key_N, kCtrl, u"\x0e", {14}},
      {"Ctrl+Z", Qt::Key_Z, kCtrl, u"\x1a", {26}},
      {"Ctrl+S, not the picture command", Qt::Key_S, kCtrl, u"s", {19}},
      {"Ctrl+minus, not the reversal of time", Qt::Key_Minus, kCtrl, u"-", {}},
      {"Ctrl+Shift+minus", Qt::Key_Underscore, kCtrlShift, u"_", {}},
      {"Ctrl+2, whose text is the character 0", Qt::Key_2, kCtrl, std::u16string(1, u'\0'), {}},
      {"Ctrl+3, whose text is Esc", Qt::Key_3, kCtrl, u"\x1b", {}},
      {"Ctrl+1", Qt::Key_1, kCtrl, u"1", {}},
      {"Ctrl+8, whose text is 127", Qt::Key_8, kCtrl, u"\x7f", {}},
      {"Ctrl+period", Qt::Key_Period, kCtrl, u".", {}},
      {"Ctrl+comma", Qt::Key_Comma, kCtrl, u",", {}},
      {"Ctrl+slash", Qt::Key_Slash, kCtrl, u"\x1f", {}},
      {"Ctrl+bracket, whose text is Esc", Qt::Key_BracketLeft, kCtrl, u"\x1b", {}},
      {"Ctrl+space", Qt::Key_Space, kCtrl, std::u16string(1, u'\0'), {}},
      {"Ctrl+a umlaut", Qt::Key_Adiaeresis, kCtrl, u"\u00e4", {}},
      {"Ctrl+Enter", Qt::Key_Return, kCtrl, u"\n", {}},
      {"Ctrl+Esc", Qt::Key_Escape, kCtrl, u"\x1b", {}},
      {"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, u"\x7f", {}},
      {"Ctrl alone", Qt::Key_Control, kCtrl, u"", {}},
      {"Ctrl+Left keeps its code", Qt::Key_Left, kCtrl, u"", {13}},
      {"Ctrl+Shift+F5 stays nothing", Qt::Key_F5, kCtrlShift, u"", {}},
      {"AltGr+minus types its text", Qt::Key_Minus, kCtrlAlt, u"-", {45}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.text), c.codes) << c.what;
  }
}

TEST(KeyCodes, OnlyCtrlAloneWithCEndsTheProgram) {
  EXPECT_TRUE(IsCtrlC(Qt::Key_C, kCtrl));
  // Shift or Alt beside Ctrl must not end the program: Ctrl+Shift+C still yields code 3 above, and
  // Ctrl+Alt may be AltGr typing a character.
  EXPECT_FALSE(IsCtrlC(Qt::Key_C, kCtrlShift));
  EXPECT_FALSE(IsCtrlC(Qt::Key_C, kCtrlAlt));
  EXPECT_FALSE(IsCtrlC(Qt::Key_C, kNone));
  EXPECT_FALSE(IsCtrlC(Qt::Key_V, kCtrl));
}

}  // namespace
}  // namespace window
