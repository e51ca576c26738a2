// The full-screen main window: it shows the canvas, turns key events into the key queue,
// and its 1-millisecond timer calls the step procedure. Also the window's own state: the
// key queue and the set-up flag. GUI thread only.
#pragma once

#include "graphics/Canvas.h"
#include "graphics/DrawState.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace window {

inline std::string KeyQueue;  // pending key codes, oldest first, at most 255
inline bool SetupDone = false;

// Runs the units' finalisation steps; set by the program's entry.
inline graphics::Procedure FinalizeUnits = nullptr;

// Shows the message of an error that ended a tick: ShowErrorBox unless a test replaces it.
inline std::function<void(const std::string&)> ShowErrorMessage;

// The standard error report: a message box over the main window, shown once the tick has
// ended. Errors that come while it is open are counted in it, and it names the last of them.
void ShowErrorBox(const std::string& message);

void Initialize();
void Finalize();

bool KeyPressed();
int ReadKey();             // 0 when the queue is empty
void QueueKey(int code);   // dropped when the queue holds 255 codes

// A short message over the picture for `milliseconds`, its text cell's bottom left corner
// at (x, bottom), black on white in the canvas's current font (code page 1252). The window
// paints it over the canvas, never into it, so that a picture stored meanwhile does not
// show it; a new message replaces the one showing.
void ShowNotice(const std::string& text, int x, int bottom, int milliseconds);
// The message showing, empty when none is.
std::string NoticeText();

// Ends the process at once with exit code 0, after the units' finalisation steps.
[[noreturn]] void EndProgram();
// SIGINT, SIGTERM and SIGHUP end the program like Ctrl+C, between two events: never in the
// middle of a tick, so never while a picture is being written. SIGPIPE is ignored.
void InstallSignalHandlers();

class TGrundfenster : public QWidget {
  Q_OBJECT

 public:
  TGrundfenster();
  ~TGrundfenster() override;

  // Covers the primary screen, borderless, and takes the focus (also without a window
  // manager).
  void ShowFullScreen();
  void TakeFocus();
  bool IsActive() const;
  // One timer tick: keeps the title, calls StepProc, reports what it throws.
  void OnTimer();
  void ShowNotice(const std::string& text, int x, int bottom, int milliseconds);
  void HideNotice();
  const std::string& Notice() const { return notice_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnCreate();

  std::unique_ptr<graphics::Canvas> canvas_;
  QTimer timer_{this};
  std::string notice_;
  QRect noticeArea_;
  QFont noticeFont_;
  QTimer noticeTimer_{this};
};

inline TGrundfenster* Grundfenster = nullptr;

}  // namespace window
