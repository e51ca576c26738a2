// The main window: key queue, key events, the timer tick's title and error handling.
#include "GuiTestSupport.h"

#include "graphics/Shapes.h"

#include <QKeyEvent>

#include <stdexcept>

namespace window {
namespace {

using FensterGrafTest = GuiTest;

// The loop offers 300 codes. The queue takes 0 to 254 and drops the other 45 (255, then 0 to 43
// again), so a full queue loses the newest keys, not the oldest. Two reads leave 253, and the late
// 200 makes 254.
TEST_F(FensterGrafTest, QueueHoldsAtMost255CodesInArrivalOrder) {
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

TEST_F(FensterGrafTest, QueuedZeroIsTellableFromAnEmptyQueue) {
  QueueKey(0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_FALSE(KeyPressed());
  // 228 does not fit a signed char, where it would read back as -28, so the code has to pass
  // through unsigned char on its way out.
  QueueKey(228);
  EXPECT_EQ(ReadKey(), 228) << "codes above 127 come back unsigned";
}

TEST_F(FensterGrafTest, KeyEventsOfTheWindowReachTheQueue) {
  const auto press = [](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(Grundfenster, &event);
  };
  press(Qt::Key_R, Qt::NoModifier, "r");
  press(Qt::Key_Return, Qt::NoModifier, "\r");
  press(Qt::Key_Left, Qt::ShiftModifier, "");
  press(Qt::Key_F5, Qt::ShiftModifier, "");
  press(Qt::Key_Delete, Qt::NoModifier, "\x7f");
  // Shift is held on purpose: Ctrl+C without it is the combination IsCtrlC accepts, while this one
  // is an ordinary key with code 3.
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03");
  press(Qt::Key_ssharp, Qt::NoModifier, QString(QChar(0xDF)));
  // In order: the letter r, Enter as 23, Left as 13, Shift+F5 as 32, Delete as 22 without its text
  // 127, Ctrl+Shift+C as 3, and sharp s as 223.
  EXPECT_EQ(KeyQueue, std::string("r\x17\x0d\x20\x16\x03\xDF"));
}

// Outlives a single test, so each test that counts steps sets it back to 0 first.
int stepCalls = 0;
void CountingStep() { ++stepCalls; }
void ThrowingStep() {
  ++stepCalls;
  throw std::runtime_error("Lesefehler");
}

TEST_F(FensterGrafTest, TickKeepsTheTitleAndCallsTheStepProcedure) {
  stepCalls = 0;
  graphics::StepProc = CountingStep;
  Grundfenster->setWindowTitle("etwas anderes");
  Grundfenster->OnTimer();
  EXPECT_EQ(Grundfenster->windowTitle(), "venusbahn");
  EXPECT_EQ(stepCalls, 1);
}

TEST_F(FensterGrafTest, AnErrorEndsOnlyItsTickAndIsReported) {
  stepCalls = 0;
  graphics::StepProc = ThrowingStep;
  Grundfenster->OnTimer();
  // The second tick shows that the first exception neither left OnTimer nor removed the step
  // procedure.
  Grundfenster->OnTimer();
  EXPECT_EQ(stepCalls, 2) << "the timer goes on after an error";
  EXPECT_EQ(errors, (std::vector<std::string>{"Lesefehler", "Lesefehler"}));
}

TEST_F(FensterGrafTest, BeforeTheProgramsProceduresATickOnlyKeepsTheTitle) {
  // Needs StepProc back at EmptyProc, although other tests here replace it.
  EXPECT_EQ(graphics::StepProc, graphics::EmptyProc);
  EXPECT_EQ(graphics::SetupProc, graphics::EmptyProc);
  Grundfenster->setWindowTitle("x");
  Grundfenster->OnTimer();
  EXPECT_EQ(Grundfenster->windowTitle(), "venusbahn");
  EXPECT_FALSE(SetupDone);
}

TEST_F(FensterGrafTest, WindowCoversTheScreenAndShowsTheCanvas) {
  EXPECT_EQ(Grundfenster->geometry(), QRect(0, 0, 800, 800));
  EXPECT_EQ(graphics::ScreenWidth, 800);
  EXPECT_EQ(graphics::ClientHeight, 800);
  EXPECT_TRUE(Grundfenster->IsActive());
  EXPECT_EQ(Grundfenster->cursor().shape(), Qt::CrossCursor);
  graphics::SetDefaultPalette();
  graphics::SetFillColor(255, graphics::LightRed, graphics::LightRed);
  graphics::FillEllipse(300, 200, 10, 10);
  const QImage shown = Grundfenster->grab().toImage();
  EXPECT_EQ(shown.pixel(300, 200), qRgb(252, 40, 40));
  // Far outside the ellipse, so the canvas background must still be white here.
  EXPECT_EQ(shown.pixel(600, 600), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace window
