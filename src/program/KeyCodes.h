// Key events to key codes 0 to 255: the cursor, editing and function keys get codes of their
// own, Enter 23, other characters their code page 1252 code. Pure code: the toolkit's key
// numbers come in as plain integers.
#pragma once

#include <string_view>
#include <vector>

namespace window {

// The key codes that stand for a key rather than for the character it types.
namespace key {
enum Code : int {
  Backspace = 8,
  Tab = 9,
  Left = 13,
  Right = 14,
  Up = 15,
  Down = 16,
  Home = 17,
  End = 18,
  PageUp = 19,
  PageDown = 20,
  Insert = 21,
  Delete = 22,
  Enter = 23,  // a typed carriage return: 13 is the Left arrow
  Esc = 27,
};
}  // namespace key

// The key numbers of the window toolkit's key events that the translation looks at (the
// window checks at compile time that they are the toolkit's own).
namespace qtkey {
inline constexpr int A = 0x41;
inline constexpr int C = 0x43;
inline constexpr int Z = 0x5a;
inline constexpr int Escape = 0x01000000;
inline constexpr int Tab = 0x01000001;
inline constexpr int Backtab = 0x01000002;
inline constexpr int Backspace = 0x01000003;
inline constexpr int Return = 0x01000004;
inline constexpr int Enter = 0x01000005;
inline constexpr int Insert = 0x01000006;
inline constexpr int Delete = 0x01000007;
inline constexpr int Home = 0x01000010;
inline constexpr int End = 0x01000011;
inline constexpr int Left = 0x01000012;
inline constexpr int Up = 0x01000013;
inline constexpr int Right = 0x01000014;
inline constexpr int Down = 0x01000015;
inline constexpr int PageUp = 0x01000016;
inline constexpr int PageDown = 0x01000017;
inline constexpr int F1 = 0x01000030;
inline constexpr int F12 = 0x0100003b;
}  // namespace qtkey

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Ctrl alone with the letter C: the program ends, nothing is queued.
bool IsCtrlC(int qtKey, KeyModifiers modifiers);

// The codes one key event queues, in order: a table code of the key itself, or the codes of
// the characters it types. `text` is the event's text.
std::vector<int> TranslateKey(int qtKey, KeyModifiers modifiers, std::u16string_view text);

}  // namespace window
