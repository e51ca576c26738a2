// The picture and film commands: the whole client area stored as the next numbered GIF file
// in the current folder, never replacing a file; a film of one synodic period from the
// current moment, drawn by a second process (or worker) while the animation goes on, and
// numbered like the pictures. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace animation {

// Stores the screen under the first number after PictureCount whose file does not exist
// yet and makes that number the new PictureCount. A failed save throws (a message in the
// language of the texts), stores nothing and leaves PictureCount as it was. A stored picture
// is confirmed on the screen for two seconds.
void StorePicture();

// Starts the film of the running animation: the front end's film process
// (the host's StartFilm) with FilmArguments (CommandLine.h) for the client area, and a
// notice on the screen that stays until the film is stored or has failed. A folder in which
// the film could not be stored throws (a message in the language of the texts) and starts
// nothing. The front end
// reports the process's progress to FilmProgress, which shows it in the notice. When it has
// ended, the front end calls FilmDone with the film's bytes, which stores it like a picture
// (the first number after PictureCount whose file does not exist yet, which becomes
// PictureCount) and confirms it on the screen, or FilmFailed, which shows why by
// the host's ShowError. While one film is being made, "f" only says so.
void StoreFilm();
void FilmProgress(int percent);
void FilmDone(const std::vector<std::uint8_t>& bytes);
void FilmFailed(const std::string& message);
// Whether a film is being made.
bool FilmRunning();

}  // namespace animation
