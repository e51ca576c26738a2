// The picture and film commands: the whole client area stored as the next numbered GIF file
// in the current folder, never replacing a file; a film of one synodic period from the
// current moment, drawn by a second process of the program while the animation goes on, and
// numbered like the pictures. GUI thread only.
#pragma once

#include <string>

namespace animation {

// Stores the screen under the first number after PictureCount whose file does not exist
// yet and makes that number the new PictureCount. A failed save throws (German message),
// stores nothing and leaves PictureCount as it was. A stored picture is confirmed on the
// screen for two seconds.
void StorePicture();

// The program that draws a film (its path, UTF-8); empty: this program itself.
inline std::string FilmProgram;

// Starts the film of the running animation: FilmProgram with FilmArguments (CommandLine.h)
// for the client area, writing to a pipe, and a notice on the screen. When it has ended,
// the film is stored like a picture (the first number after PictureCount whose file does not
// exist yet, which becomes PictureCount) and confirmed on the screen, or why it failed is
// shown by window::ShowErrorMessage. While one film is being made, "f" only says so.
void StoreFilm();
// Whether a film is being made.
bool FilmRunning();

}  // namespace animation
