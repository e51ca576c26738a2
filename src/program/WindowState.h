// What the program asks of the window it runs in, whatever front end shows the canvas: the
// key queue, the set-up flag, and what the front end does for the core (notices over the
// picture, error reports, the questions at the start, whether the window has the keys, the
// process that draws a film). The front end fills these in; without one (pictures and films
// from the command line, tests) errors go to stderr and nothing is asked. GUI thread only.
#pragma once

#include "picture/DrawState.h"

#include <functional>
#include <string>
#include <vector>

namespace window {

inline std::string KeyQueue;  // pending key codes, oldest first, at most 255
inline bool SetupDone = false;

// Runs the units' finalisation steps; set by the program's entry.
inline graphics::Procedure FinalizeUnits = nullptr;

// Shows the message of an error that ended a tick (the desktop: a message box).
inline std::function<void(const std::string&)> ShowErrorMessage;

// A short message over the picture for `milliseconds` (0: until it is hidden or replaced),
// its text cell's bottom left corner at (x, bottom), in the texts' colour on the background
// (picture/Look.h), in the canvas's current font (code page 1252). The front end shows it
// over the canvas, never in it, so that a picture stored meanwhile does not show it; a new
// message replaces the one showing.
inline std::function<void(const std::string& text, int x, int bottom, int milliseconds)>
    ShowNoticeHook;
inline std::function<void()> HideNoticeHook;
inline std::function<std::string()> NoticeTextHook;

// Whether the window has the keys; the set-up waits for that (true without a front end).
inline std::function<bool()> WindowActive;

// Asks a (j/n) question with `answer` proposed and keeps the answer's character there.
inline std::function<void(const std::string& prompt, char& answer)> AskAnswer;

// Starts the process that draws the film of these command-line arguments (after the
// program's name) to its standard output; the front end reports its end through
// animation::FilmDone or animation::FilmFailed.
inline std::function<void(const std::vector<std::string>& arguments)> StartFilmProcess;

// The start values: an empty queue, no set-up, the procedures empty, errors to stderr, no
// notice, nothing to ask.
void Initialize();
void Finalize();

bool KeyPressed();
int ReadKey();            // 0 when the queue is empty
void QueueKey(int code);  // dropped when the queue holds 255 codes

void ShowNotice(const std::string& text, int x, int bottom, int milliseconds);
void HideNotice();
std::string NoticeText();  // the message showing, empty when none is

}  // namespace window
