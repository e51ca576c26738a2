#include "window/KeyCodes.h"

#include "graphics/Ansi.h"

#include <QtCore/qnamespace.h>

namespace window {
namespace {

// The cursor and editing keys: their code whatever the modifiers.
int EditingKeyCode(int key) {
  switch (key) {
    case Qt::Key_Left: return 13;
    case Qt::Key_Right: return 14;
    case Qt::Key_Up: return 15;
    case Qt::Key_Down: return 16;
    case Qt::Key_Home: return 17;
    case Qt::Key_End: return 18;
    case Qt::Key_PageUp: return 19;
    case Qt::Key_PageDown: return 20;
    case Qt::Key_Insert: return 21;
    case Qt::Key_Delete: return 22;
    default: return -1;
  }
}

// Keys that type a fixed character whatever text the platform supplies.
int FixedCharacter(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 23;  // Enter's carriage return; 13 is the Left arrow
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: return -1;
  }
}

}  // namespace

bool IsCtrlC(int qtKey, KeyModifiers modifiers) {
  return qtKey == Qt::Key_C && modifiers.ctrl && !modifiers.shift && !modifiers.alt;
}

std::vector<int> TranslateKey(int qtKey, KeyModifiers modifiers, std::u16string_view text) {
  if (const int code = EditingKeyCode(qtKey); code >= 0) return {code};
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    const int number = qtKey - Qt::Key_F1 + 1;
    if (!modifiers.shift && !modifiers.ctrl && !modifiers.alt) return {number};
    if (modifiers.shift && !modifiers.ctrl && !modifiers.alt) return {number + 27};
    return {};
  }
  // Alt alone makes menu keys, not characters; Ctrl with Alt is AltGr and types its text.
  if (modifiers.alt && !modifiers.ctrl) return {};
  if (modifiers.ctrl && !modifiers.alt) {
    // Ctrl with a letter is its control character, the carriage return of Ctrl+M becoming 23
    // like Enter's. Ctrl with any other key gives nothing: the platform's text for it would
    // be the plain character ("-", "2") or a code of its own, and either is a command.
    if (qtKey < Qt::Key_A || qtKey > Qt::Key_Z) return {};
    const int code = qtKey - Qt::Key_A + 1;
    return {code == 13 ? 23 : code};
  }
  if (const int code = FixedCharacter(qtKey); code >= 0) return {code};
  std::vector<int> codes;
  for (char16_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // half of a character beyond 1252's reach
    if (const int code = graphics::UnicodeToAnsi(c); code >= 0) codes.push_back(code);
  }
  return codes;
}

}  // namespace window
