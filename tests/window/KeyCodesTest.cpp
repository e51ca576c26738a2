#include "window/KeyCodes.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// Key numbers of the toolkit beyond those the translation names.
constexpr int kF5 = qtkey::F1 + 4;
constexpr int kE = 0x45;
constexpr int kV = 0x56;
constexpr int kMinus = 0x2d;
constexpr int kSpace = 0x20;
constexpr int kAdiaeresis = 0xc4;
constexpr int kSsharp = 0xdf;
constexpr int kShiftKey = 0x01000020;
constexpr int kUnknown = 0x01ffffff;

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlShift{true, true, false};
constexpr KeyModifiers kCtrlAlt{false, true, true};
constexpr KeyModifiers kAll{true, true, true};

struct KeyCase {
  const char* what;
  int key;
  KeyModifiers modifiers;
  std::u16string text;
  std::vector<int> codes;
};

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
      {"a umlaut", kAdiaeresis, kNone, u"\u00e4", {228}},
      {"sharp s", kSsharp, kNone, u"\u00df", {223}},
      {"euro with AltGr", kE, kCtrlAlt, u"\u20ac", {128}},
      {"a character 1252 lacks", kUnknown, kNone, u"\u2603", {}},
      {"Alt+e makes no character", kE, kAlt, u"e", {}},
      {"Shift alone", kShiftKey, kShift, u"", {}},
      {"two characters from an input method", kUnknown, kNone, u"ab", {97, 98}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.text), c.codes) << c.what;
  }
}

TEST(KeyCodes, OnlyCtrlAloneWithCEndsTheProgram) {
  EXPECT_TRUE(IsCtrlC(qtkey::C, kCtrl));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kCtrlShift));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kCtrlAlt));
  EXPECT_FALSE(IsCtrlC(qtkey::C, kNone));
  EXPECT_FALSE(IsCtrlC(kV, kCtrl));
}

}  // namespace
}  // namespace window
