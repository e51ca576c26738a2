// Key events to key codes 0 to 255: the cursor, editing and function keys get codes of their
// own, Enter 23, other characters their code page 1252 code. Pure code: Qt key numbers come
// in as plain integers.
#pragma once

#include <string_view>
#include <vector>

namespace window {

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
