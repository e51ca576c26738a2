// The keyboard commands of the running animation: one key code applied per tick.
// GUI thread only.
#pragma once

#include "program/KeyCodes.h"
#include "system/Language.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace animation {

// One command of the running animation: the key that gives it, what every front end shows
// of it, and what it does. The table below is the one list of commands: ApplyCommand, the
// help box, the desktop's context menu and the page's control bar read it. Its texts are
// German, each shown translated into the language of the texts (graphics::Translate and
// TranslateUtf8); keys without words ("Esc") have no translation and stay.
struct Command {
  int code;                    // the key code it is applied for; kEndProgram for the end
  std::string_view key;        // the key as the menu names it (UTF-8)
  std::string_view pageKey;    // the key as the browser names it (KeyboardEvent.key); empty
                               // for the end, which the page's control bar does itself
  std::string_view menuLabel;  // the desktop's context menu (UTF-8)
  std::string_view barLabel;   // the page's control bar, also the button's aria-label (UTF-8)
  std::string_view helpKeys;   // its line in the help box: the keys, then the text (code page
  std::string_view helpText;   // 1252); both empty where the line before names it too
  void (*action)();            // nullptr for the end, which the front ends do themselves
};

// The code of the entry that ends the program as Ctrl+C does, which queues nothing.
inline constexpr int kEndProgram = -1;

// Every command of the running animation, in the help box's, the menu's and the control
// bar's order; the end comes last.
std::span<const Command> Commands();

// The texts of the help box in the language, code page 1252: a heading, a line for each
// command (two commands share some; the keys, then the text from the eleventh column on),
// and how the box closes. With graphics::PageTexts, the heading names the page's control bar
// and the end's line its key "Ende".
std::vector<std::string> HelpLines(graphics::Language language);

// Applies one key code 0 to 255 by the table's action; a code without a command, and 0,
// change nothing.
void ApplyCommand(int code);
// Whether the table has an action for the code.
bool HasCommand(int code);
void PauseOn();
void PauseOff();

// A click or tap in the animation: it goes on after "p" and after a jump, as a key without a
// command would; otherwise it does nothing.
void Click();

}  // namespace animation
