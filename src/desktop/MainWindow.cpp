#include "desktop/MainWindow.h"

#include "desktop/FilmProcess.h"
#include "desktop/QtText.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Shapes.h"
#include "program/Commands.h"
#include "program/Host.h"
#include "program/KeyCodes.h"
#include "program/Program.h"

#include <QContextMenuEvent>
#include <QGesture>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)  // GCC
#define VENUSBAHN_LEAK_CHECK 1
#elif defined(__has_feature)       // Clang
#if __has_feature(address_sanitizer)
#define VENUSBAHN_LEAK_CHECK 1
#endif
#endif
#if VENUSBAHN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace window {
namespace {

// The key translation is pure code and names the toolkit's key numbers itself.
static_assert(qtkey::A == Qt::Key_A && qtkey::C == Qt::Key_C && qtkey::Z == Qt::Key_Z);
static_assert(qtkey::Escape == Qt::Key_Escape && qtkey::Tab == Qt::Key_Tab &&
              qtkey::Backtab == Qt::Key_Backtab && qtkey::Backspace == Qt::Key_Backspace &&
              qtkey::Return == Qt::Key_Return && qtkey::Enter == Qt::Key_Enter);
static_assert(qtkey::Insert == Qt::Key_Insert && qtkey::Delete == Qt::Key_Delete &&
              qtkey::Home == Qt::Key_Home && qtkey::End == Qt::Key_End &&
              qtkey::Left == Qt::Key_Left && qtkey::Up == Qt::Key_Up &&
              qtkey::Right == Qt::Key_Right && qtkey::Down == Qt::Key_Down &&
              qtkey::PageUp == Qt::Key_PageUp && qtkey::PageDown == Qt::Key_PageDown);
static_assert(qtkey::F1 == Qt::Key_F1 && qtkey::F12 == Qt::Key_F12);

int signalPipe[2] = {-1, -1};

// Wakes the event loop, which ends the program. The write end never blocks: a burst of
// signals that fills the socket loses only wake-ups that are already pending. The code that
// the signal interrupted finds errno as it left it.
void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

// The error box that is open, and what it reports: the first error, how many came after it
// while it was open, and the last of those. No error goes unreported, and a burst of them
// (a full disk and many "s") does not stack one box on another.
QPointer<QMessageBox> errorBox;
std::string firstError;
std::string lastError;
int laterErrors = 0;

QString ErrorBoxText() {
  using graphics::Translate;
  const graphics::Language language = graphics::TextLanguage;
  std::string text = firstError;
  if (laterErrors == 1) {
    text += "\n\n" + Translate(language, "Danach ein weiterer Fehler:") + "\n" + lastError;
  }
  if (laterErrors > 1) {
    text += "\n\n" +
            graphics::FillIn(Translate(language, "Danach %d weitere Fehler, zuletzt:"),
                             {std::to_string(laterErrors)}) +
            "\n" + lastError;
  }
  return Cp1252ToQString(text);
}

}  // namespace

void ShowErrorBox(const std::string& message) {
  if (errorBox) {
    ++laterErrors;
    lastError = message;
    errorBox->setText(ErrorBoxText());
    return;
  }
  firstError = message;
  lastError.clear();
  laterErrors = 0;
  errorBox = new QMessageBox(QMessageBox::Critical, Cp1252ToQString(graphics::ProgName),
                             ErrorBoxText(), QMessageBox::Ok, TheMainWindow);
  // Shown once the failed tick has ended, so the timer and the animation go on behind it.
  QTimer::singleShot(0, errorBox, [box = errorBox] {
    box->exec();
    delete box.data();  // gone already if the main window went while it was open
    if (TheMainWindow) TheMainWindow->TakeFocus();
  });
}

void EndProgram() {
  EndFilmProcess();
  if (TheMainWindow) TheMainWindow->EndAnimation();
  std::fflush(nullptr);
#if VENUSBAHN_LEAK_CHECK
  // _Exit skips the leak check that the sanitizer runs at exit: run it now. A leak is
  // reported on stderr and ends the process with the sanitizer's exit code instead of 0.
  __lsan_do_leak_check();
#endif
  // At once, also from inside a modal dialog's event loop: nothing after this runs.
  std::_Exit(0);
}

void InstallSignalHandlers() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [] { EndProgram(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);  // the terminal that started the program has closed
  // A write to a closed pipe or socket (stderr, the display's connection) fails with EPIPE
  // instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
}

MainWindow::MainWindow(Host& host, const animation::StartOptions& options,
                       std::function<void()> tick)
    : tick_(std::move(tick)) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  // A long press on a touch screen opens the menu as a right click does.
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::TapAndHoldGesture);
  TheMainWindow = this;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  animation_ =
      std::make_unique<animation::Animation>(host, screen.width(), screen.height(), options);
  if (!tick_) tick_ = [this] { animation_->Tick(); };
  OnCreate();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::OnTimer);
  timer_.start();
  noticeTimer_.setSingleShot(true);
  connect(&noticeTimer_, &QTimer::timeout, this, &MainWindow::HideNotice);
}

MainWindow::~MainWindow() {
  if (TheMainWindow == this) TheMainWindow = nullptr;
}

void MainWindow::OnCreate() {
  graphics::Canvas& canvas = animation_->Canvas();
  canvas.OnChange = [this](const graphics::PixelRect& area) { Changed(area); };
  // The window shows the canvas's own memory: no copy per frame.
  image_ = QImage(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(),
                  canvas.Height(), canvas.Width() * 4, QImage::Format_RGB32);
  setGeometry(QGuiApplication::primaryScreen()->geometry());
  animation_->ClientSize(width(), height());
  setWindowTitle(Cp1252ToQString(graphics::ProgName));
}

void MainWindow::Changed(const graphics::PixelRect& area) {
  if (changedAreas_ > kMostAreas) return;  // the whole window is repainted anyway
  if (++changedAreas_ > kMostAreas) {
    update();
    return;
  }
  update(area.left, area.top, area.width, area.height);
}

void MainWindow::ShowFullScreen() {
  setGeometry(QGuiApplication::primaryScreen()->geometry());
  showFullScreen();
  TakeFocus();
}

void MainWindow::TakeFocus() {
  raise();
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

bool MainWindow::IsActive() const { return isActiveWindow(); }

void MainWindow::OnTimer() {
  const QString title = Cp1252ToQString(graphics::ProgName);
  if (windowTitle() != title) setWindowTitle(title);
  // No exception may cross the event handler: report it, and the timer goes on.
  try {
    tick_();
  } catch (const std::exception& error) {
    TheHost().ShowError(error.what());
  } catch (...) {
    TheHost().ShowError(graphics::Translate(graphics::TextLanguage, "Unbekannter Fehler"));
  }
}

void MainWindow::ShowNotice(const std::string& text, int x, int bottom, int milliseconds) {
  HideNotice();
  notice_ = text;
  const std::unique_ptr<graphics::Canvas> notice = animation::NoticeCanvas(text);
  noticeImage_ = QImage(reinterpret_cast<const uchar*>(notice->Pixels()), notice->Width(),
                        notice->Height(), notice->Width() * 4, QImage::Format_RGB32)
                     .copy();
  noticeArea_ = QRect(x, bottom - notice->Height(), notice->Width(), notice->Height());
  update(noticeArea_);
  if (milliseconds > 0) noticeTimer_.start(milliseconds);
}

void MainWindow::HideNotice() {
  noticeTimer_.stop();
  if (notice_.empty()) return;
  notice_.clear();
  update(noticeArea_);  // the canvas below shows again
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // The canvas is the window's memory: whatever area needs painting, also after another
  // window covered it, is copied from it: only the areas asked for, not their bounding box,
  // which for a frame's label and help lines would be most of the screen.
  changedAreas_ = 0;
  QPainter painter(this);
  for (const QRect& area : event->region()) painter.drawImage(area, image_, area);
  if (!notice_.empty() && event->region().intersects(noticeArea_)) {
    painter.drawImage(noticeArea_.topLeft(), noticeImage_);
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers();
  const KeyModifiers modifiers{held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                               held.testFlag(Qt::AltModifier)};
  if (IsCtrlC(event->key(), modifiers)) EndProgram();
  const QString text = event->text();
  for (int code : TranslateKey(event->key(), modifiers,
                               std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                   static_cast<size_t>(text.size())))) {
    animation_->Key(code);
  }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) { OpenMenu(event->globalPos()); }

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) animation_->Click();
}

void MainWindow::OpenMenu(const QPoint& at) {
  QMenu menu(this);
  const graphics::Language language = graphics::TextLanguage;
  // The menu at the projector's scale and in the dark look, as the picture is; at scale 1 in
  // the light the toolkit's own.
  if (graphics::SizeScale != 1) {
    QFont font = menu.font();
    if (font.pointSizeF() > 0) {
      font.setPointSizeF(font.pointSizeF() * graphics::SizeScale);
    } else {
      font.setPixelSize(graphics::ScaledPixels(font.pixelSize(), graphics::SizeScale));
    }
    menu.setFont(font);
  }
  if (animation::Dark) {
    QPalette colours = menu.palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      colours.setColor(role, Qt::black);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      colours.setColor(role, Qt::white);
    }
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    colours.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    menu.setPalette(colours);
  }
  for (const animation::Command& command : animation::Commands()) {
    // After a tab the toolkit sets the key in a column of its own, as it does with shortcuts.
    QAction* action = menu.addAction(
        QString::fromStdString(graphics::TranslateUtf8(language, command.menuLabel)) + "\t" +
        QString::fromStdString(graphics::TranslateUtf8(language, command.key)));
    action->setData(command.code);
  }
  const QAction* chosen = menu.exec(at);
  TakeFocus();
  if (chosen == nullptr) return;
  const int code = chosen->data().toInt();
  if (code == animation::kEndProgram) EndProgram();
  animation_->Key(code);
}

void MainWindow::closeEvent(QCloseEvent*) { EndProgram(); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  if (animation_) animation_->ClientSize(width(), height());
  QWidget::resizeEvent(event);
}

bool MainWindow::event(QEvent* event) {
  // A modal dialog or message box over the window has closed: take the keys back, which
  // no window manager does for us on a bare X server.
  if (event->type() == QEvent::WindowUnblocked) TakeFocus();
  if (event->type() == QEvent::Gesture) {
    const auto* hold =
        static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
    if (hold != nullptr && hold->state() == Qt::GestureFinished) {
      OpenMenu(static_cast<const QTapAndHoldGesture*>(hold)->position().toPoint());
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace window
