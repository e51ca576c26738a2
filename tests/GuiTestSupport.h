// Shared fixture of the GUI tests: every unit initialised afresh, a main window on the
// offscreen platform (800 x 800, active once shown) and an error report that never blocks.
#pragma once

#include "CoreTestSupport.h"

#include "desktop/Desktop.h"
#include "desktop/FilmProcess.h"
#include "desktop/MainWindow.h"
#include "desktop/QuestionDialog.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "program/Program.h"
#include "program/RunState.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A copy of the canvas's pixels as Qt's RGB32 image, to compare with what a widget shows.
inline QImage CanvasImage(const graphics::Canvas& canvas) {
  return QImage(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                canvas.Width() * 4, QImage::Format_RGB32)
      .copy();
}

// The desktop's host, but the errors recorded instead of shown in a box.
class GuiHost : public window::DesktopHost {
 public:
  void ShowError(const std::string& message) override { errors.push_back(message); }
  std::vector<std::string> errors;
};

class GuiTest : public testing::Test {
 protected:
  // Command line of the program under test; argument 0 is the program's path. The run
  // speaks `language`; StartUnitsIn starts it anew in another.
  void StartUnits(std::vector<std::string> arguments = {"/usr/bin/venusbahn"}) {
    arguments_ = std::move(arguments);
    window_.reset();
    host_ = GuiHost();
    Open({});
  }
  void StartUnitsIn(graphics::Language spoken,
                    std::vector<std::string> arguments = {"/usr/bin/venusbahn"}) {
    language = spoken;
    StartUnits(std::move(arguments));
  }

  void SetUp() override { StartUnits(); }

  // The main window and its animation anew, its timer running `tick` in the place of the
  // animation's tick.
  void UseTick(std::function<void()> tick) {
    window_.reset();
    Open(std::move(tick));
  }

  void TearDown() override { window_.reset(); }

  graphics::Canvas& canvas() { return window_->Animation().Canvas(); }
  animation::Animation& animation() { return window_->Animation(); }

  GuiHost host_;                                    // before the reference into it
  std::vector<std::string>& errors = host_.errors;  // messages that ticks reported
  // The language of the runs that StartUnits starts; a fixture of English runs sets it
  // before its SetUp.
  graphics::Language language = graphics::Language::German;

 private:
  // What the desktop's entry does: the main window with its animation, shown.
  void Open(std::function<void()> tick) {
    animation::StartOptions options = StartOptionsOf(arguments_);
    options.language = language;
    window_ = std::make_unique<window::MainWindow>(host_, options, std::move(tick));
    // Tests call the tick themselves: the window's own timer must not run the cycle
    // whenever they let Qt process events.
    window_->findChild<QTimer*>()->stop();
    window_->ShowFullScreen();
    QApplication::processEvents();
  }

  std::vector<std::string> arguments_;
  std::unique_ptr<window::MainWindow> window_;
};
