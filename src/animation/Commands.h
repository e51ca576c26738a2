// The keyboard commands of the running animation: one key code applied per tick.
// GUI thread only.
#pragma once

#include "window/KeyCodes.h"

#include <string_view>

namespace animation {

// An entry of the desktop's context menu: what it does, in German, and the key that does it,
// both UTF-8 (the menu is the toolkit's); choosing it queues `code` as that key would.
struct MenuEntry {
  std::string_view label;
  std::string_view key;
  int code;
};

// The code of the entry that ends the program as Ctrl+C does, which queues nothing.
inline constexpr int kEndProgram = -1;

// Every command of the running animation, in the help box's order.
inline constexpr MenuEntry kMenu[] = {
    {"schneller", "\u2192", window::key::Right},
    {"langsamer", "\u2190", window::key::Left},
    {"Zeitrichtung umkehren", "-", '-'},
    {"Einzelschritt ein/aus", "e", 'e'},
    {"Pause bis zur n\u00E4chsten Taste", "p", 'p'},
    {"siderisch/synodisch", "r", 'r'},
    {"Schatten ein/aus", "z", 'z'},
    {"gro\u00DFe/kleine Erde", "g", 'g'},
    {"Erde in der Mitte ein/aus", "w", 'w'},
    {"Bahnspur der Venus ein/aus", "b", 'b'},
    {"Tag, Schrittweite, Elongation ein/aus", "i", 'i'},
    {"n\u00E4chstes Ereignis", "n", 'n'},
    {"voriges Ereignis", "v", 'v'},
    {"Venus von der Erde aus gesehen ein/aus", "a", 'a'},
    {"schwarzer/wei\u00DFer Hintergrund", "d", 'd'},
    {"gr\u00F6\u00DFer/kleiner", "+", '+'},
    {"Bild speichern", "s", 's'},
    {"Film speichern", "f", 'f'},
    {"Hilfe", "h", 'h'},
    {"neu beginnen", "Esc", window::key::Esc},
    {"Beenden", "Strg+C", kEndProgram},
};

// Applies one key code 0 to 255; a code without a command, and 0, change nothing.
void ApplyCommand(int code);
// Whether ApplyCommand does something with the code.
bool HasCommand(int code);
void PauseOn();
void PauseOff();

// A click or tap in the animation: it goes on after "p" and after a jump, as a key without a
// command would; otherwise it does nothing.
void Click();

}  // namespace animation
