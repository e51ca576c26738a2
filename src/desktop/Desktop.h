// The desktop front end: Qt's application, the full-screen main window and the prompt
// dialog for the animation, and the host through which the core uses them. GUI thread only.
#pragma once

#include "program/CommandLine.h"
#include "program/Host.h"

#include <string>
#include <vector>

namespace window {

// The desktop's host: the main window's notices and error box, the question dialog, the
// film process. Without a main window the notices are nothing and the window counts as
// active.
class DesktopHost : public Host {
 public:
  void ShowError(const std::string& message) override;
  void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) override;
  void HideNotice() override;
  std::string NoticeText() const override;
  bool WindowActive() const override;
  void Ask(const std::string& prompt, char proposed) override;
  void StartFilm(const std::vector<std::string>& arguments) override;
};

// Runs the animation in a window until the program ends; returns the exit code. Without a
// display it says so and returns 1.
int RunDesktop(int argc, char** argv, const animation::CommandLine& line);

}  // namespace window
