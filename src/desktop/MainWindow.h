// The full-screen main window: it runs the animation on a canvas of the screen's size, shows
// the canvas's pixels, hands key events and its context menu's entries to the animation,
// shows notices over the canvas, and its 1-millisecond timer ticks the animation. GUI
// thread only.
#pragma once

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "program/Animation.h"
#include "program/Host.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace window {

// The standard error report: a message box over the main window, shown once the tick has
// ended. Errors that come while it is open are counted in it, and it names the last of them.
void ShowErrorBox(const std::string& message);

// Ends the process at once with exit code 0, after its film process (EndFilmProcess) and the
// units' finalisation steps.
[[noreturn]] void EndProgram();
// SIGINT, SIGTERM and SIGHUP end the program like Ctrl+C, between two events: never in the
// middle of a tick, so never while a picture is being written. SIGPIPE is ignored.
void InstallSignalHandlers();

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The animation started with `host` and `options` on a canvas of the primary screen's
  // size. `tick` runs at every tick of the window's timer; without one, the animation's.
  MainWindow(window::Host& host, const animation::StartOptions& options,
             std::function<void()> tick = {});
  ~MainWindow() override;

  // Covers the primary screen, borderless, and takes the focus (also without a window
  // manager).
  void ShowFullScreen();
  void TakeFocus();
  bool IsActive() const;
  // One timer tick: keeps the title, runs the tick, reports what it throws to the host.
  void OnTimer();
  void ShowNotice(const std::string& text, int x, int bottom, int milliseconds);
  void HideNotice();
  const std::string& Notice() const { return notice_; }
  animation::Animation& Animation() { return *animation_; }
  // The animation ends: its units' finalisation steps. Nothing may tick after this.
  void EndAnimation() { animation_.reset(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A right click or a long press opens the menu of every command; a left click or a tap
  // goes on after a pause or a jump and does nothing else.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnCreate();
  // The menu at `at` (screen pixels); the entry chosen queues its key.
  void OpenMenu(const QPoint& at);
  // A changed area of the canvas to be repainted. Each area asked for costs the toolkit
  // time that grows with the areas already waiting: beyond kMostAreas before the next paint
  // (Venus's trail drawn again in many short runs) the whole window is repainted instead.
  void Changed(const graphics::PixelRect& area);
  static constexpr int kMostAreas = 256;
  int changedAreas_ = 0;  // areas asked for since the last paint

  std::function<void()> tick_;
  std::unique_ptr<animation::Animation> animation_;
  QImage image_;  // over the canvas's pixels
  QTimer timer_{this};
  std::string notice_;
  QRect noticeArea_;
  QImage noticeImage_;  // the notice as the core's glyphs draw it
  QTimer noticeTimer_{this};
};

inline MainWindow* TheMainWindow = nullptr;

}  // namespace window
