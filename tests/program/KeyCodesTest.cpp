/*
 * Checks how a key event becomes the codes that the program works with. An event is given as a key
 * number, the modifiers held and the text typed, and the result is a list, which may be empty or
 * hold several codes. Two tables run through TranslateKey, the first over keys of all kinds, the
 * second over what Ctrl changes. The last test covers IsCtrlC, which judges the key and its
 * modifiers without the text.
 */
#include "program/KeyCodes.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// Key numbers of the toolkit beyond those the translation names.
constexpr int kF5 = qtkey::F1 + 4;
constexpr int kE = 0x45;
constexpr int kV = 0x56;
constexpr int kMinus = 0x2d;
constexpr int kPlus = 0x2b;
constexpr int kSpace = 0x20;
// The number of the capital letter, though the row without Shift types the small one, 228: the
// code follows the text, not the key number.
constexpr int kAdiaeresis = 0xc4;
constexpr int kSsharp = 0xdf;
constexpr int kShiftKey = 0x01000020;
// Stands in rows where the key number says nothing and only the text can decide.
constexpr int kUnknown = 0x01ffffff;

// The three flags are Shift, Ctrl and Alt, in this order.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlShift{true, true, false};
// Ctrl and Alt together count as AltGr, which types characters: the text decides, and the rules
// for Ctrl alone or Alt alone do not apply.
constexpr KeyModifiers kCtrlAlt{false, true, true};
constexpr KeyModifiers kAll{true, true, true};

// One row of a table: the event and the codes expected from it. Empty codes mean that the event
// must give nothing at all; what is the label printed when the row fails.
struct KeyCase {
  const char* what;
  int key;
  KeyModifiers modifiers;
  std::u16string text;
  std::vector<int> codes;
};

// Function keys give their own number, and with Shift 27 more: F5 gives 5, Shift+F5 gives 32. With
// Ctrl or Alt they give nothing, while the arrow and paging keys keep their codes under the
// modifiers tried. Typed text goes through code page 1252, so the euro sign becomes 128 and the
// snowman, which has no place there, is dropped. Delete brings the text 127 along, which must not
// be added as a second code.
TEST(KeyCodes, TranslatesKeyEventsToCodes) {
  const KeyCase cases[] = {
      {"F1", qtkey::F1, kNone, u"", {1}},
      {"F5", kF5, kNone, u"", {5}},
      {"F12", qtkey::F12, kNone, u"", {12}},
      {"Shift+F1", qtkey::F1, kShift, u"", {28}},
      {"Shift+F5 (same as the blank)", kF5, kShift, u"", {32}},
      {"Shift+F12", qtkey::F12, kShift, u"", {39}},
      {"Ctrl+F5", kF5, kCtrl, u"", {}},
      {"Alt+F5", kF5, kAlt, u"", {}},
      {"Ctrl+Shift+F5", kF5, kCtrlShift, u"", {}},
      {"Left", qtkey::Left, kNone, u"", {key::Left}},
      {"Shift+Left", qtkey::Left, kShift, u"", {key::Left}},
      {"Ctrl+Left", qtkey::Left, kCtrl, u"", {key::Left}},
      {"Right with everything", qtkey::Right, kAll, u"", {key::Right}},
      {"Up", qtkey::Up, kAlt, u"", {key::Up}},
      {"Down", qtkey::Down, kNone, u"", {key::Down}},
      {"Home", qtkey::Home, kNone, u"", {key::Home}},
      {"End", qtkey::End, kCtrl, u"", {key::End}},
      {"Page Up", qtkey::PageUp, kNone, u"", {key::PageUp}},
      {"Page Down", qtkey::PageDown, kShift, u"", {key::PageDown}},
      {"Insert", qtkey::Insert, kNone, u"", {key::Insert}},
      {"Delete, never also 127", qtkey::Delete, kNone, u"\x7f", {key::Delete}},
      {"Enter", qtkey::Return, kNone, u"\r", {key::Enter}},
      {"keypad Enter", qtkey::Enter, kNone, u"\r", {key::Enter}},
      {"Esc", qtkey::Escape, kNone, u"\x1b", {key::Esc}},
      {"Backspace", qtkey::Backspace, kNone, u"\b", {key::Backspace}},
      {"Tab", qtkey::Tab, kNone, u"\t", {key::Tab}},
      {"Ctrl+A without text", qtkey::A, kCtrl, u"", {1}},
      {"Ctrl+Z with a letter as text", qtkey::Z, kCtrl, u"z", {26}},
      {"Ctrl+Shift+C", qtkey::C, kCtrlShift, u"\x03", {3}},
      {"small a", qtkey::A, kNone, u"a", {97}},
      {"capital A", qtkey::A, kShift, u"A", {65}},
      {"blank", kSpace, kNone, u" ", {32}},
      {"minus", kMinus, kNone, u"-", {45}},
      // "+" is a key of its own on a German keyboard and on the keypad, Shift+= elsewhere.
      {"plus", kPlus, kNone, u"+", {43}},
      {"plus with Shift", kPlus, kShift, u"+", {43}},
      {"a umlaut", kAdiaeresis, kNone, u"\u00e4", {228}},
      {"sharp s", kSsharp, kNone, u"\u00df", {223}},
      {"euro with AltGr", kE, kCtrlAlt, u"\u20ac", {128}},
      {"a character 1252 lacks", kUnknown, kNone, u"\u2603", {}},
      {"Alt+e makes no character", kE, kAlt, u"e", {}},
      {"Shift alone", kShiftKey, kShift, u"", {}},
      {"two characters from an input method", kUnknown, kNone, u"ab", {97, 98}},
  };
  // The whole list is compared, so an extra code fails as well as a wrong one. EXPECT lets the
  // remaining rows run after a failure.
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.text), c.codes) << c.what;
  }
}

// With Ctrl, a letter is its control character and every other key gives nothing: the text
// that X and other platforms supply for Ctrl with a digit or a punctuation key is the key's
// plain character or a control code, and either would be a command. (The toolkit numbers
// the keys of letters, digits and punctuation by their ASCII characters, letters capital.)
TEST(KeyCodes, CtrlGivesControlCharactersOfLettersOnly) {
  // Number of the Ctrl key itself, whose own press must give no code.
  constexpr int kControlKey = 0x01000021;
  // A letter's code is its capital minus 64, whatever the text says: S is 83 and gives 19 although
  // the text is s. The rows with a zero character build their string by length, because a literal
  // u"\0" would end at once and arrive as an empty text.
  const KeyCase cases[] = {
      {"Ctrl+A", 'A', kCtrl, u"\x01", {1}},
      {"Ctrl+E, not the command e", kE, kCtrl, u"\x05", {5}},
      {"Ctrl+L", 'L', kCtrl, u"\x0c", {12}},
      {"Ctrl+M is a carriage return: Enter's code, never the Left arrow's 13", 'M', kCtrl, u"\r",
       {key::Enter}},
      {"Ctrl+Shift+M", 'M', kCtrlShift, u"\r", {key::Enter}},
      {"Ctrl+N", 'N', kCtrl, u"\x0e", {14}},
      {"Ctrl+Z", qtkey::Z, kCtrl, u"\x1a", {26}},
      {"Ctrl+S, not the picture command", 'S', kCtrl, u"s", {19}},
      {"Ctrl+minus, not the reversal of time", kMinus, kCtrl, u"-", {}},
      {"Ctrl+Shift+minus", '_', kCtrlShift, u"_", {}},
      {"Ctrl+2, whose text is the character 0", '2', kCtrl, std::u16string(1, u'\0'), {}},
      {"Ctrl+3, whose text is Esc", '3', kCtrl, u"\x1b", {}},
      {"Ctrl+1", '1', kCtrl, u"1", {}},
      {"Ctrl+8, whose text is 127", '8', kCtrl, u"\x7f", {}},
      {"Ctrl+period", '.', kCtrl, u".", {}},
      {"Ctrl+comma", ',', kCtrl, u",", {}},
      {"Ctrl+slash", '/', kCtrl, u"\x1f", {}},
      {"Ctrl+bracket, whose text is Esc", '[', kCtrl, u"\x1b", {}},
      {"Ctrl+space", kSpace, kCtrl, std::u16string(1, u'\0'), {}},
      {"Ctrl+a umlaut", kAdiaeresis, kCtrl, u"\u00e4", {}},
      {"Ctrl+Enter", qtkey::Return, kCtrl, u"\n", {}},
      {"Ctrl+Esc", qtkey::Escape, kCtrl, u"\x1b", {}},
      {"Ctrl+Backspace", qtkey::Backspace, kCtrl, u"\x7f", {}},
      {"Ctrl alone", kControlKey, kCtrl, u"", {}},
      {"Ctrl+Left keeps its code", qtkey::Left, kCtrl, u"", {key::Left}},
      {"Ctrl+Shift+F5 stays nothing", kF5, kCtrlShift, u"", {}},
      {"AltGr+minus types its text", kMinus, kCtrlAlt, u"-", {45}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.text), c.codes) << c.what;
  }
}

// The modifiers must match exactly. Ctrl+Shift+C is an ordinary key, which the first table
// translates to 3, and AltGr+C may type a character, so neither may end the program.
TEST(KeyCodes, OnlyCtrlAloneWithCEndsTheProgram) {
  EXPECT_TRUE(IsCtrlC(qtkey::C, kCtrl));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kCtrlShift));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kCtrlAlt));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kNone));
  EXPECT_FALSE(IsCtrlC(kV, kCtrl));
}

}  // namespace
}  // namespace window
