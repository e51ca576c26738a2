// What a front end does for the core, given once as it starts the animation (UseHost): error
// reports, notices over the picture, the questions of the start, whether its window has the
// keys, the process that draws a film. Texts in code page 1252, positions in pixels. Without
// a front end (pictures and films from the command line) the headless host stands in. GUI
// thread only.
#pragma once

#include <string>
#include <vector>

namespace window {

class Host {
 public:
  virtual ~Host() = default;

  // The message of an error that ended a tick (the desktop: a message box).
  virtual void ShowError(const std::string& message) = 0;

  // A short message over the picture for `milliseconds` (0: until it is hidden or replaced),
  // its text cell's bottom left corner at (x, bottom), in the texts' colour on the
  // background (picture/Look.h), in the canvas's current font. The front end shows it over
  // the canvas, never in it, so that a picture stored meanwhile does not show it; a new
  // message replaces the one showing.
  virtual void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) = 0;
  virtual void HideNotice() = 0;
  // The message showing, empty when none is.
  virtual std::string NoticeText() const = 0;

  // Whether the window has the keys; the set-up waits for that.
  virtual bool WindowActive() const = 0;

  // Asks a (j/n) question with `proposed` as the answer offered. The front end hands the
  // answer's character to its Animation's Answer when it has it: later, from its event loop,
  // or at once, from inside this call.
  virtual void Ask(const std::string& prompt, char proposed) = 0;

  // Starts the process that draws the film of these command-line arguments (after the
  // program's name) to its standard output; the front end reports its progress and end to
  // its Animation (FilmProgress, FilmDone, FilmFailed).
  virtual void StartFilm(const std::vector<std::string>& arguments) = 0;
};

// Without a front end: errors to stderr with the program's name, no notice, the window
// always active; it has no one to ask and no film process (both throw std::logic_error).
class HeadlessHost : public Host {
 public:
  void ShowError(const std::string& message) override;
  void ShowNotice(const std::string&, int, int, int) override {}
  void HideNotice() override {}
  std::string NoticeText() const override { return {}; }
  bool WindowActive() const override { return true; }
  void Ask(const std::string& prompt, char proposed) override;
  void StartFilm(const std::vector<std::string>& arguments) override;
};

// The front end's host from UseHost(&host) on, until UseHost(nullptr); the headless host
// before and after. The host must live as long as it is in use.
Host& TheHost();
void UseHost(Host* host);

}  // namespace window
