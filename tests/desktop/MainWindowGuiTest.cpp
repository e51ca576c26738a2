// The main window: key queue, key events, the timer tick's title and error handling, the
// context menu.
#include "GuiTestSupport.h"

#include "model/Calendar.h"
#include "model/OrbitModel.h"
#include "picture/Orbits.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "program/Commands.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace window {
namespace {

using MainWindowTest = GuiTest;

TEST_F(MainWindowTest, QueueHoldsAtMost255CodesInArrivalOrder) {
  for (int i = 0; i < 300; ++i) QueueKey(i % 256);
  EXPECT_EQ(KeyQueue.size(), 255u);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 1);
  QueueKey(200);  // room again: goes to the end
  EXPECT_EQ(KeyQueue.size(), 254u);
  for (int i = 2; i < 255; ++i) ASSERT_EQ(ReadKey(), i);
  EXPECT_EQ(ReadKey(), 200);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0) << "an empty queue gives 0";
}

TEST_F(MainWindowTest, QueuedZeroIsTellableFromAnEmptyQueue) {
  QueueKey(0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_FALSE(KeyPressed());
  QueueKey(228);
  EXPECT_EQ(ReadKey(), 228) << "codes above 127 come back unsigned";
}

TEST_F(MainWindowTest, KeyEventsOfTheWindowReachTheQueue) {
  const auto press = [](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(TheMainWindow, &event);
  };
  press(Qt::Key_R, Qt::NoModifier, "r");
  press(Qt::Key_Return, Qt::NoModifier, "\r");
  press(Qt::Key_Left, Qt::ShiftModifier, "");
  press(Qt::Key_F5, Qt::ShiftModifier, "");
  press(Qt::Key_Delete, Qt::NoModifier, "\x7f");
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03");
  press(Qt::Key_ssharp, Qt::NoModifier, QString(QChar(0xDF)));
  EXPECT_EQ(KeyQueue, std::string("r\x17\x0d\x20\x16\x03\xDF"));
}

// Keys typed into the window of the running animation in single-step mode. Ctrl+M is a
// carriage return: one step of the unchanged size, as with Enter, where the Left arrow
// halves the step. Ctrl with "-" or a digit queues nothing, so nothing moves.
TEST_F(MainWindowTest, InSingleStepCtrlMAdvancesByTheUnchangedStep) {
  struct StepCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int steps;    // 0 or 1
    bool halved;  // the step before it is taken
  };
  const StepCase cases[] = {
      {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "\r", 1, false},
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 1, false},
      {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, "-", 0, false},
      {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, QString(QChar(0)), 0, false},
      {"Left", Qt::Key_Left, Qt::NoModifier, "", 1, true},
  };
  StartUnits({"/usr/bin/venusbahn", "no-such-parameter-file"});  // no questions
  animation().Tick();
  ASSERT_TRUE(SetupDone);
  animation::SingleStep = true;
  for (const StepCase& c : cases) {
    const long double step = animation::TimeStep;
    const long double time = animation::ModelTime;
    const int direction = animation::TimeDirection;
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    QApplication::sendEvent(TheMainWindow, &event);
    animation().Tick();
    animation().Tick();  // without a further key, no further step
    const long double expectedStep = c.halved ? step / 2 : step;
    EXPECT_EQ(animation::TimeStep, expectedStep) << c.what;
    EXPECT_EQ(animation::ModelTime, time + c.steps * direction * expectedStep) << c.what;
    EXPECT_EQ(animation::TimeDirection, direction) << c.what;
    EXPECT_FALSE(KeyPressed()) << c.what;
  }
}

int stepCalls = 0;
void CountingStep() { ++stepCalls; }
void ThrowingStep() {
  ++stepCalls;
  throw std::runtime_error("Lesefehler");
}

TEST_F(MainWindowTest, TickKeepsTheTitleAndRunsItsStep) {
  stepCalls = 0;
  UseTick(CountingStep);
  TheMainWindow->setWindowTitle("etwas anderes");
  TheMainWindow->OnTimer();
  EXPECT_EQ(TheMainWindow->windowTitle(), "venusbahn");
  EXPECT_EQ(stepCalls, 1);
}

TEST_F(MainWindowTest, AnErrorEndsOnlyItsTickAndIsReported) {
  stepCalls = 0;
  UseTick(ThrowingStep);
  TheMainWindow->OnTimer();
  TheMainWindow->OnTimer();
  EXPECT_EQ(stepCalls, 2) << "the timer goes on after an error";
  EXPECT_EQ(errors, (std::vector<std::string>{"Lesefehler", "Lesefehler"}));
}

int picture = 0;
void FailingSave() {
  ++picture;
  throw std::runtime_error("Bild " + std::to_string(picture) + " nicht gespeichert.");
}

// Runs `action` on the error box from inside its own event loop once it is open.
void WhenErrorBoxOpen(std::function<void(QMessageBox&)> action, int attempts = 2000) {
  QTimer::singleShot(1, [action = std::move(action), attempts]() mutable {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      action(*box);
    } else if (attempts > 0) {
      WhenErrorBoxOpen(std::move(action), attempts - 1);
    } else {
      ADD_FAILURE() << "no error box opened";
    }
  });
}

void WaitUntil(const bool& done) {
  for (int i = 0; i < 4000 && !done; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_TRUE(done);
}

// Ticks that fail while the error box is open (many "s" on a full disk): the box counts
// them and names the last; once it is closed, the next error opens a box of its own.
TEST_F(MainWindowTest, ErrorsWhileTheErrorBoxIsOpenAreCountedInIt) {
  DesktopHost boxes;  // the desktop's own error box
  UseTick(FailingSave);
  UseHost(&boxes);
  picture = 0;
  std::vector<QString> texts;
  bool closed = false;
  WhenErrorBoxOpen([&texts, &closed](QMessageBox& box) {
    texts.push_back(box.text());
    for (int i = 0; i < 15; ++i) TheMainWindow->OnTimer();
    texts.push_back(box.text());
    box.accept();
    closed = true;
  });
  TheMainWindow->OnTimer();
  TheMainWindow->OnTimer();  // before the box has opened
  WaitUntil(closed);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Bild 1 nicht gespeichert.\n\nDanach ein weiterer Fehler:\n"
                      "Bild 2 nicht gespeichert.");
  EXPECT_EQ(texts[1], "Bild 1 nicht gespeichert.\n\nDanach 16 weitere Fehler, zuletzt:\n"
                      "Bild 17 nicht gespeichert.");

  for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i) QApplication::processEvents();
  closed = false;
  WhenErrorBoxOpen([&texts, &closed](QMessageBox& box) {
    texts.push_back(box.text());
    box.accept();
    closed = true;
  });
  TheMainWindow->OnTimer();
  WaitUntil(closed);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], "Bild 18 nicht gespeichert.");
  EXPECT_EQ(picture, 18);
}

// The window's own timer runs the frame cycle: its first tick sets the animation up (a
// parameter file that does not exist: no questions) and draws the first frame.
TEST_F(MainWindowTest, ItsTickRunsTheFrameCycle) {
  StartUnits({"/usr/bin/venusbahn", "no-such-parameter-file"});
  TheMainWindow->setWindowTitle("x");
  EXPECT_FALSE(SetupDone);
  TheMainWindow->OnTimer();
  EXPECT_EQ(TheMainWindow->windowTitle(), "venusbahn");
  EXPECT_TRUE(SetupDone);
  EXPECT_EQ(animation::ModelTime, animation::StartTime + animation::StartStep);
}

// "k" typed into the window switches the real sky on and off, and the window shows it: the
// frame label gains ", wirklicher Himmel" and loses it again.
TEST_F(MainWindowTest, KTypedInTheWindowSwitchesTheRealSky) {
  StartUnits({"/usr/bin/venusbahn", "no-such-parameter-file"});
  TheMainWindow->OnTimer();
  const auto label = [] {
    // The label's row, right of " siderisch", as the window shows it: dark pixels there.
    const QImage shown = TheMainWindow->grab().toImage();
    const int from = graphics::DrawCanvas->TextWidth(" siderisch") + 2;
    int ink = 0;
    for (int y = 0; y < 2 * graphics::TextWidthT; ++y) {
      for (int x = from; x < from + 200; ++x) ink += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
  };
  ASSERT_EQ(label(), 0);
  const auto type = [](const QString& text) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, text);
    QApplication::sendEvent(TheMainWindow, &event);
    TheMainWindow->OnTimer();
  };
  const long double before = animation::ClockTime();
  type("k");
  EXPECT_TRUE(animation::RealSkyOn());
  EXPECT_GE(animation::ModelTime, before);
  EXPECT_LT(animation::ModelTime, animation::ClockTime() + 1);
  EXPECT_GT(label(), 0);
  type("k");
  EXPECT_FALSE(animation::RealSkyOn());
  EXPECT_EQ(animation::ModelTime, animation::StartTime + animation::StartStep);
  EXPECT_EQ(label(), 0);
}

TEST_F(MainWindowTest, WindowCoversTheScreenAndShowsTheCanvas) {
  EXPECT_EQ(TheMainWindow->geometry(), QRect(0, 0, 800, 800));
  EXPECT_EQ(graphics::ScreenWidth, 800);
  EXPECT_EQ(graphics::ClientHeight, 800);
  EXPECT_TRUE(TheMainWindow->IsActive());
  EXPECT_EQ(TheMainWindow->cursor().shape(), Qt::CrossCursor);
  graphics::SetDefaultPalette();
  graphics::SetFillColor(255, graphics::LightRed, graphics::LightRed);
  graphics::FillEllipse(300, 200, 10, 10);
  const QImage shown = TheMainWindow->grab().toImage();
  EXPECT_EQ(shown.pixel(300, 200), qRgb(252, 40, 40));
  EXPECT_EQ(shown.pixel(600, 600), qRgb(255, 255, 255));
}

// The program ends through _Exit, which skips the sanitizer's leak check at exit: in the
// sanitizer build EndProgram runs it first, so a leak fails the run instead of passing
// unseen. Checked in a child process of its own.
class EndProgramDeathTest : public MainWindowTest {};

[[gnu::noinline]] void Leak() {
  std::string* lost = new std::string(300, 'x');
  lost->push_back('y');
  lost = nullptr;
}

// Overwrites the stack where Leak's locals were, so no stale pointer keeps the string.
[[gnu::noinline]] void ClearStack() {
  volatile char stack[4096];
  for (char& c : const_cast<char(&)[4096]>(stack)) c = 0;
}

TEST_F(EndProgramDeathTest, TheSanitizerBuildReportsALeakWhenTheProgramEnds) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "leaks are checked in the sanitizer build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto failed = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
  EXPECT_EXIT(
      {
        Leak();
        ClearStack();
        EndProgram();
      },
      failed, "LeakSanitizer");
  EXPECT_EXIT(EndProgram(), testing::ExitedWithCode(0), "") << "no leak: exit code 0";
}

// The entries of the context menu that a right click opens: each one's text and key code.
std::vector<std::pair<QString, int>> MenuEntries() {
  std::vector<std::pair<QString, int>> entries;
  std::function<void(int)> look = [&](int attempts) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (attempts > 0) QTimer::singleShot(1, [&look, attempts] { look(attempts - 1); });
      else ADD_FAILURE() << "no menu opened";
      return;
    }
    for (const QAction* action : menu->actions()) {
      entries.emplace_back(action->text(), action->data().toInt());
    }
    menu->close();
  };
  QTimer::singleShot(1, [&look] { look(2000); });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                          TheMainWindow->mapToGlobal(QPoint(100, 100)));
  QApplication::sendEvent(TheMainWindow, &event);
  return entries;
}

// The context menu is the table of commands: an entry for each, in its order, with its label
// and, after a tab, its key (choosing one: e2e/test_menu.sh).
TEST_F(MainWindowTest, TheMenuHoldsEveryCommandOfTheTable) {
  const std::vector<std::pair<QString, int>> entries = MenuEntries();
  const auto commands = animation::Commands();
  ASSERT_EQ(entries.size(), commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const animation::Command& command = commands[i];
    EXPECT_EQ(entries[i].first,
              QString::fromUtf8(command.menuLabel.data(),
                                static_cast<qsizetype>(command.menuLabel.size())) +
                  "\t" +
                  QString::fromUtf8(command.key.data(), static_cast<qsizetype>(command.key.size())));
    EXPECT_EQ(entries[i].second, command.code) << command.key;
  }
  EXPECT_EQ(KeyQueue, "") << "a menu closed without a choice queues nothing";
}

// A run in English: the menu's labels and the key that ends the program are English, the
// keys and their order the table's.
TEST_F(MainWindowTest, TheMenuSpeaksTheLanguageOfTheRun) {
  StartUnitsIn(graphics::Language::English);
  const char* const expected[] = {
      "faster\t\u2192", "slower\t\u2190", "reverse time\t-", "single step on/off\te",
      "pause until the next key\tp", "sidereal/synodic\tr", "shadow on/off\tz",
      "large/small Earth\tg", "Earth in the middle on/off\tw", "Venus's trail on/off\tb",
      "day, step, elongation on/off\ti", "next event\tn", "previous event\tv",
      "Venus as seen from the Earth on/off\ta", "real sky on/off\tk", "black/white background\td",
      "larger/smaller\t+", "legend at the bottom on/off\tl", "save picture\ts", "save film\tf", "help\th", "start again\tEsc",
      "quit\tCtrl+C"};
  const std::vector<std::pair<QString, int>> entries = MenuEntries();
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, QString::fromUtf8(expected[i]));
    EXPECT_EQ(entries[i].second, animation::Commands()[i].code) << expected[i];
  }
}

void ThrowingSomethingElse() { throw 42; }

// The error box's own words and a failure without words of its own, in English.
TEST_F(MainWindowTest, TheErrorBoxSpeaksTheLanguageOfTheRun) {
  StartUnitsIn(graphics::Language::English);
  UseTick(ThrowingSomethingElse);
  TheMainWindow->OnTimer();
  EXPECT_EQ(errors, std::vector<std::string>{"Unknown error"});

  DesktopHost boxes;  // the desktop's own error box
  UseTick(FailingSave);
  UseHost(&boxes);
  picture = 0;
  std::vector<QString> texts;
  bool closed = false;
  WhenErrorBoxOpen([&texts, &closed](QMessageBox& box) {
    texts.push_back(box.text());
    TheMainWindow->OnTimer();
    texts.push_back(box.text());
    box.accept();
    closed = true;
  });
  TheMainWindow->OnTimer();
  TheMainWindow->OnTimer();  // before the box has opened
  WaitUntil(closed);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Bild 1 nicht gespeichert.\n\nThen one more error:\n"
                      "Bild 2 nicht gespeichert.");
  EXPECT_EQ(texts[1], "Bild 1 nicht gespeichert.\n\nThen 2 more errors, the last one:\n"
                      "Bild 3 nicht gespeichert.");
  for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i) QApplication::processEvents();
}

}  // namespace
}  // namespace window
