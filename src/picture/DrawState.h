// The drawing layer's state: the canvas in use, the palette of 256 colour indices with the
// sixteen named colour slots, fill, outline and text state, the language of the texts and the
// program's name. Colours are colour indices 0 to 255 everywhere outside this layer. GUI
// thread only.
#pragma once

#include "picture/ScreenTypes.h"
#include "system/Language.h"

#include <array>
#include <cstdint>
#include <string>

namespace graphics {

class Canvas;

inline Canvas* DrawCanvas = nullptr;
inline int ScreenWidth = 0;    // the whole primary screen, pixels
inline int ScreenHeight = 0;
inline int ClientWidth = 0;    // the main window's client area, kept current by the window
inline int ClientHeight = 0;
inline int TextWidthT = 0;     // the letter "T" in the current font, pixels
inline int TextHeightT = 0;

// The projector scale: every size drawn that is not a position (radii, line widths, text) is
// this many times the one the layout was made for, 1 to 4. SetTextStyle takes it into the
// face it chooses.
inline double SizeScale = 1;
// The largest scale SetTextStyle gives the texts' faces: the layout lowers it where the texts
// at SizeScale leave the scene no room on a small screen; otherwise above every scale.
inline double FaceLimit = 4;
inline int LineWidth = 1;  // pixels: the side of the square that a line stamps along its path

inline ScreenColor FillColor = 0xFFFFFF;
inline ScreenColor WindowColor = 0xFFFFFF;  // the main window's colour, which ClearScreen paints
enum class PenStyle { Solid, None };

inline PenStyle OutlineStyle = PenStyle::Solid;
inline int OutlineColor = 0;           // colour index
inline std::uint8_t HorizJustify = 0;  // 0 left, 1 centre, 2 right
inline std::uint8_t VertJustify = 0;   // 0 bottom, 1 centre, 2 top
inline int TextBackground = 0;         // colour index, or -1 for transparent

inline std::string ProgName;  // code page 1252

// The language of every text of the run, on the screen and in its messages: a setting that
// the run starts with (--language, the environment, the page's address) and keeps, also
// through Esc. Everything that shows a text translates it into this language.
inline Language TextLanguage = Language::German;

// Whether the run is the browser page's: its texts then name what the page has, the control
// bar and the key "Ende", where the desktop's name the right mouse button's menu and Ctrl+C
// (which the browser keeps for copying). Set at the start, like the language.
inline bool PageTexts = false;

// Colour index to the colour a pixel drawn with it reads back as.
inline std::array<ScreenColor, 256> Palette{};
// The components asked for when each entry was last set: blue, green, red, 0.
inline std::array<std::array<std::uint8_t, 4>, 256> PaletteRGB{};

inline int Black = 0, Blue = 0, Green = 0, Cyan = 0, Red = 0, Magenta = 0, Brown = 0,
           LightGray = 0, DarkGray = 0, LightBlue = 0, LightGreen = 0, LightCyan = 0,
           LightRed = 0, LightMagenta = 0, Yellow = 0, White = 0;

// The canvas that stands for the screen from now on: the screen and the main window's client
// area are its size, its font the window's own ("System", 10), the letter "T" measured in
// it. What every front end, picture and film does with its canvas first.
void UseCanvas(Canvas& canvas);

// Start values of the state (German texts); ProgName from argument 0 (in the system's encoding).
void Initialize(const char* argument0);
void Finalize();

// A size of the layout in pixels at the current SizeScale: rounded to whole pixels, halves
// up (20 at scale 1.5 is 30, 13 is 20).
int Scaled(int pixels);

void SetPaletteEntry(int index, int factor, int red, int green, int blue);
void SetDefaultPalette();
// The lowest index 0 to 254 whose palette colour is the pixel's colour, else 255.
int GetPixelIndex(int x, int y);

}  // namespace graphics
