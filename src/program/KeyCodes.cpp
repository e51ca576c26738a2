#include "program/KeyCodes.h"

#include "system/CodePage1252.h"

namespace window {
namespace {

// The cursor and editing keys: their code whatever the modifiers.
int EditingKeyCode(int key) {
  switch (key) {
    case qtkey::Left: return key::Left;
    case qtkey::Right: return key::Right;
    case qtkey::Up: return key::Up;
    case qtkey::Down: return key::Down;
    case qtkey::Home: return key::Home;
    case qtkey::End: return key::End;
    case qtkey::PageUp: return key::PageUp;
    case qtkey::PageDown: return key::PageDown;
    case qtkey::Insert: return key::Insert;
    case qtkey::Delete: return key::Delete;
    default: return -1;
  }
}

// Keys that type a fixed character whatever text the platform supplies.
int FixedCharacter(int key) {
  switch (key) {
    case qtkey::Return:
    case qtkey::Enter: return key::Enter;
    case qtkey::Escape: return key::Esc;
    case qtkey::Backspace: return key::Backspace;
    case qtkey::Tab:
    case qtkey::Backtab: return key::Tab;
    default: return -1;
  }
}

}  // namespace

bool IsCtrlC(int qtKey, KeyModifiers modifiers) {
  return qtKey == qtkey::C && modifiers.ctrl && !modifiers.shift && !modifiers.alt;
}

std::vector<int> TranslateKey(int qtKey, KeyModifiers modifiers, std::u16string_view text) {
  if (const int code = EditingKeyCode(qtKey); code >= 0) return {code};
  if (qtKey >= qtkey::F1 && qtKey <= qtkey::F12) {
    const int number = qtKey - qtkey::F1 + 1;
    if (!modifiers.shift && !modifiers.ctrl && !modifiers.alt) return {number};
    if (modifiers.shift && !modifiers.ctrl && !modifiers.alt) return {number + 27};
    return {};
  }
  // Alt alone makes menu keys, not characters; Ctrl with Alt is AltGr and types its text.
  if (modifiers.alt && !modifiers.ctrl) return {};
  if (modifiers.ctrl && !modifiers.alt) {
    // Ctrl with a letter is its control character, the carriage return of Ctrl+M becoming
    // Enter's code. Ctrl with any other key gives nothing: the platform's text for it would
    // be the plain character ("-", "2") or a code of its own, and either is a command.
    if (qtKey < qtkey::A || qtKey > qtkey::Z) return {};
    const int code = qtKey - qtkey::A + 1;
    return {code == '\r' ? key::Enter : code};
  }
  if (const int code = FixedCharacter(qtKey); code >= 0) return {code};
  std::vector<int> codes;
  for (char16_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // half of a character beyond 1252's reach
    if (const int code = graphics::UnicodeToCp1252(c); code >= 0) codes.push_back(code);
  }
  return codes;
}

}  // namespace window
