// The prompt dialog: its build (in German and in English), its layout per question, the
// answers that OK and Enter give, Abbruch and Esc ending the program, and who has the
// keyboard while it is open.
#include "GuiTestSupport.h"

#include "desktop/QuestionDialog.h"
#include "picture/DrawState.h"
#include "program/QuestionLayout.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace window {
namespace {

// Runs `action` from inside the dialog's own event loop once it is shown and active.
void WhenAsked(std::function<void()> action, int attempts = 2000) {
  QTimer::singleShot(1, [action = std::move(action), attempts]() mutable {
    if (TheQuestionDialog && TheQuestionDialog->isVisible() && TheQuestionDialog->isActiveWindow()) {
      action();
    } else if (attempts > 0) {
      WhenAsked(std::move(action), attempts - 1);
    } else {
      ADD_FAILURE() << "the dialog did not become the active window";
      if (TheQuestionDialog) TheQuestionDialog->accept();
    }
  });
}

// The dialog's answer to a question, waited for in an event loop of the test's own (the
// program's answer comes through the callback, from its main event loop).
std::string AnswerString(const std::string& prompt, const std::string& proposed) {
  std::string answer;
  bool done = false;
  QEventLoop loop;
  AskString(prompt, proposed, [&](const std::string& given) {
    answer = given;
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
  return answer;
}

char AnswerChar(const std::string& prompt, char proposed) {
  char answer = 0;
  bool done = false;
  QEventLoop loop;
  AskChar(prompt, proposed, [&](char given) {
    answer = given;
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
  return answer;
}

// A key typed into the dialog: it goes to the focused control and on to the dialog when
// the control does not take it, as the keyboard's keys do.
void Type(int key, const QString& text = {}) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : TheQuestionDialog;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    Type(c == ' ' ? Qt::Key_Space : Qt::Key_A + (c | 0x20) - 'a', QString(QChar(c)));
  }
}

class QuestionDialogTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    CreateQuestionDialog();
  }
};

TEST_F(QuestionDialogTest, IsBuiltAsDesigned) {
  QuestionDialog& d = *TheQuestionDialog;
  EXPECT_EQ(d.windowTitle(), "Eingabe");
  EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close box";
  EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(d.isVisible()) << "hidden until a prompt shows it";
  EXPECT_EQ(d.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "a fixed frame";
  EXPECT_EQ(d.size(), QSize(336, 167));
  EXPECT_EQ(d.font().pixelSize(), 11);
  EXPECT_TRUE(d.font().bold());

  EXPECT_EQ(d.Label1->geometry().topLeft(), QPoint(0, 24));
  EXPECT_EQ(d.Label1->text(), "String-Eingabe");
  EXPECT_EQ(d.Label1->font().pixelSize(), 15);
  EXPECT_TRUE(d.Label1->font().bold());
  EXPECT_EQ(d.Edit->geometry(), QRect(108, 65, 121, 21));
  EXPECT_EQ(d.Edit->text(), "Eingabestring");
  EXPECT_EQ(d.OKBtn->geometry(), QRect(56, 108, 81, 29));
  EXPECT_EQ(d.OKBtn->text(), "OK");
  EXPECT_TRUE(d.OKBtn->isDefault());
  EXPECT_TRUE(d.OKBtn->toolTip().isEmpty());
  EXPECT_EQ(d.EscBtn->geometry(), QRect(208, 108, 89, 29));
  EXPECT_EQ(d.EscBtn->text(), "Abbruch");
  EXPECT_EQ(d.EscBtn->toolTip(), "Abbruch des Programmes");
  EXPECT_EQ(d.Edit->nextInFocusChain(), d.OKBtn) << "tab order: edit, OK, Abbruch";
  EXPECT_EQ(d.OKBtn->nextInFocusChain(), d.EscBtn);
}

// A run in English: the dialog's title, buttons and tooltip in English, at the same places;
// the title stays English when a question is asked.
TEST_F(QuestionDialogTest, SpeaksTheLanguageOfTheRun) {
  StartUnitsIn(graphics::Language::English);  // the old window takes its dialog with it
  CreateQuestionDialog();
  QuestionDialog& d = *TheQuestionDialog;
  EXPECT_EQ(d.windowTitle(), "Input");
  EXPECT_EQ(d.OKBtn->text(), "OK");
  EXPECT_EQ(d.EscBtn->text(), "Cancel");
  EXPECT_EQ(d.EscBtn->toolTip(), "quit the program");
  EXPECT_EQ(d.OKBtn->geometry(), QRect(56, 108, 81, 29));
  EXPECT_EQ(d.EscBtn->geometry(), QRect(208, 108, 89, 29));
  WhenAsked([] {
    EXPECT_EQ(TheQuestionDialog->windowTitle(), "Input");
    EXPECT_EQ(TheQuestionDialog->Label1->text(), "Should the shadow be shown (y/n)?");
    TheQuestionDialog->Edit->setText(" Yes ");
    TheQuestionDialog->accept();
  });
  EXPECT_EQ(AnswerChar("Should the shadow be shown (y/n)?", 'n'), 'Y')
      << "the English word for yes stands for its first letter";
}

bool IsGreen(QRgb c) { return qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60; }
bool IsRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }

// The columns [first, last] in which a pixel of the kind occurs, or {-1, -1}.
std::pair<int, int> Columns(const QImage& image, bool (*kind)(QRgb), int from = 0,
                            int to = 1 << 30) {
  std::pair<int, int> columns{-1, -1};
  for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (!kind(image.pixel(x, y))) continue;
      if (columns.first < 0) columns.first = x;
      columns.second = x;
    }
  }
  return columns;
}

TEST_F(QuestionDialogTest, OkShowsItsCheckMarkAtTheLeftAndItsCaptionCentredRightOfIt) {
  const QImage ok = TheQuestionDialog->OKBtn->grab().toImage();
  const auto green = Columns(ok, IsGreen);
  ASSERT_GE(green.first, 2) << "a green check mark";
  EXPECT_LT(green.second, 2 + 18) << "18 pixels wide, 2 from the left edge";
  // The caption, black, centred in the space right of the glyph (20 to 81).
  const auto caption = Columns(ok, IsBlack, 20, 81 - 2);
  ASSERT_GE(caption.first, 20);
  EXPECT_NEAR((caption.first + caption.second + 1) / 2.0, (20 + 81) / 2.0, 2.0);
}

TEST_F(QuestionDialogTest, AbbruchShowsItsProhibitionSignOverAnExclamationMarkCentredWithItsCaption) {
  const QImage esc = TheQuestionDialog->EscBtn->grab().toImage();
  const auto red = Columns(esc, IsRed);
  ASSERT_GE(red.first, 0) << "a red prohibition sign";
  EXPECT_LE(red.second - red.first, 15) << "16 pixels wide";
  const int glyphLeft = red.first - 1;
  const auto mark = Columns(esc, IsBlack, glyphLeft, glyphLeft + 16);
  EXPECT_GE(mark.first, glyphLeft + 5) << "a black exclamation mark in the sign's middle";
  EXPECT_LE(mark.second, glyphLeft + 10);
  const auto caption = Columns(esc, IsBlack, glyphLeft + 16, 89 - 2);
  ASSERT_GE(caption.first, 0);
  EXPECT_GE(caption.first, glyphLeft + 16 + 4) << "the caption 4 pixels right of the glyph";
  EXPECT_NEAR((glyphLeft + caption.second + 1) / 2.0, 89 / 2.0, 2.0) << "centred together";
}

// One prompt of a series, what the dialog looks like while it is open.
struct Shown {
  int clientWidth = 0, okLeft = 0, escLeft = 0, editLeft = 0, editWidth = 0;
  int labelLeft = 0, labelWidth = 0;
  QPoint place;
  QString label, edit;
};

Shown Ask(const std::string& prompt, std::string answer) {
  Shown shown;
  WhenAsked([&shown] {
    QuestionDialog& d = *TheQuestionDialog;
    shown = {d.width(), d.OKBtn->x(), d.EscBtn->x(), d.Edit->x(), d.Edit->width(),
             d.Label1->x(), d.Label1->width(), d.frameGeometry().topLeft(), d.Label1->text(),
             d.Edit->text()};
    d.OKBtn->click();
  });
  AnswerString(prompt, answer);
  return shown;
}

TEST_F(QuestionDialogTest, SizesItselfToTheQuestionAndTheAnswerAndCentresOnTheMainWindow) {
  const int labelPixels = TheQuestionDialog->Label1->fontMetrics().horizontalAdvance("j?");
  Shown s = Ask("j?", "n");
  // W = 344 (client 336): buttons at 58 and 197, a 150-wide edit field centred.
  EXPECT_EQ(s.clientWidth, 344 - 8);
  EXPECT_EQ(s.okLeft, 58);
  EXPECT_EQ(s.escLeft, 197);
  EXPECT_EQ(s.editWidth, 150);
  EXPECT_EQ(s.editLeft, 97);
  EXPECT_EQ(s.labelWidth, labelPixels);
  EXPECT_EQ(s.labelLeft, (344 - labelPixels) / 2);
  EXPECT_EQ(s.label, "j?");
  EXPECT_EQ(s.edit, "n");
  // The offscreen main window covers the 800 x 800 screen; no frame around the dialog.
  EXPECT_EQ(s.place, QPoint((800 - 344) / 2, (800 - 167) / 2));

  // A question wider than 274 pixels widens the dialog to its width plus 70.
  const std::string wide(60, 'W');
  const int widePixels = TheQuestionDialog->Label1->fontMetrics().horizontalAdvance(QString(60, 'W'));
  ASSERT_GT(widePixels, 274);
  s = Ask(wide, "n");
  EXPECT_EQ(s.clientWidth, widePixels + 70 - 8);
  EXPECT_EQ(s.labelLeft, 35);
  EXPECT_EQ(s.editLeft, (widePixels + 70 - 150) / 2);

  // 20 characters after a 150-wide field: W = 440, the field 300 wide at 70.
  s = Ask("j?", std::string(20, 'x'));
  EXPECT_EQ(s.clientWidth, 440 - 8);
  EXPECT_EQ(s.editWidth, 300);
  EXPECT_EQ(s.editLeft, 70);
  EXPECT_EQ(s.place.x(), (800 - 440) / 2);

  // Each prompt starts from 344 again.
  s = Ask("j?", "n");
  EXPECT_EQ(s.clientWidth, 344 - 8);
  EXPECT_EQ(s.editWidth, 150);
}

// At the projector's scale the dialog and its letters are that much larger, laid out as at
// scale 1: the question whole in its label, the controls inside the dialog, and the next
// prompt at scale 1 as designed again.
TEST_F(QuestionDialogTest, FollowsTheProjectorsScale) {
  const std::string question = "Soll die Bewegung synodisch dargestellt werden (j/n) ?";
  const Shown plain = Ask(question, "n");
  for (const double scale : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    graphics::SizeScale = scale;
    int labelPixels = 0, textPixels = 0, controlsRight = 0, height = 0;
    const Shown s = [&] {
      Shown shown;
      WhenAsked([&shown, &labelPixels, &textPixels, &controlsRight, &height] {
        QuestionDialog& d = *TheQuestionDialog;
        labelPixels = d.Label1->font().pixelSize();
        textPixels = d.Label1->fontMetrics().horizontalAdvance(d.Label1->text());
        controlsRight = std::max({d.OKBtn->geometry().right(), d.EscBtn->geometry().right(),
                                  d.Edit->geometry().right()});
        height = d.height();
        shown = {d.width(), d.OKBtn->x(), d.EscBtn->x(), d.Edit->x(), d.Edit->width(),
                 d.Label1->x(), d.Label1->width(), d.frameGeometry().topLeft(),
                 d.Label1->text(), d.Edit->text()};
        d.OKBtn->click();
      });
      AnswerString(question, "n");
      return shown;
    }();
    graphics::SizeScale = 1;
    EXPECT_EQ(labelPixels, graphics::ScaledPixels(15, scale));
    EXPECT_GE(s.clientWidth, static_cast<int>(plain.clientWidth * scale) - 2);
    EXPECT_EQ(height, graphics::ScaledPixels(167, scale));
    EXPECT_GE(s.labelWidth, textPixels) << "the question whole";
    EXPECT_LE(s.labelLeft + s.labelWidth, s.clientWidth);
    EXPECT_LT(controlsRight, s.clientWidth);
  }
  const Shown again = Ask(question, "n");
  EXPECT_EQ(again.clientWidth, plain.clientWidth);
  EXPECT_EQ(again.labelWidth, plain.labelWidth);
  EXPECT_EQ(again.editWidth, plain.editWidth);
}

TEST_F(QuestionDialogTest, ShowsUmlautsOfTheQuestionAndGivesThemBack) {
  Shown s;
  std::string answer = "gr\xF6\xDF";
  WhenAsked([&s] {
    s.label = TheQuestionDialog->Label1->text();
    s.edit = TheQuestionDialog->Edit->text();
    Type(Qt::Key_End);
    Type(Qt::Key_Adiaeresis, QString(QChar(0xE4)));
    Type(Qt::Key_Return, "\r");
  });
  answer = AnswerString("Soll die Erde gro\xDF dargestellt werden (j/n) ?", answer);
  EXPECT_EQ(s.label, QString::fromUtf8("Soll die Erde groß dargestellt werden (j/n) ?"));
  EXPECT_EQ(s.edit, QString::fromUtf8("größ"));
  EXPECT_EQ(answer, "gr\xF6\xDF\xE4");
}

struct AnswerCase {
  char proposed;
  std::function<void()> typing;
  char expected;
  const char* what;
};

TEST_F(QuestionDialogTest, AskCharKeepsTheLastCharacterTyped) {
  const AnswerCase cases[] = {
      {'n', [] { TypeText("j"); Type(Qt::Key_Return, "\r"); }, 'j', "j replaces the selected n"},
      {'n', [] { TypeText("ja"); Type(Qt::Key_Return, "\r"); }, 'j', "ja keeps its j"},
      {'n', [] { TypeText("Ja"); Type(Qt::Key_Return, "\r"); }, 'J', "Ja keeps its J"},
      {'n', [] { TypeText("JA"); Type(Qt::Key_Return, "\r"); }, 'J', "JA keeps its J"},
      {'n', [] { TypeText("jA"); Type(Qt::Key_Return, "\r"); }, 'j', "jA keeps its j"},
      {'n', [] { TypeText("  ja "); Type(Qt::Key_Return, "\r"); }, 'j', "spaces around ja"},
      {'n', [] { TypeText(" j  "); Type(Qt::Key_Return, "\r"); }, 'j', "spaces around j"},
      {'n', [] { TypeText("xj "); Type(Qt::Key_Return, "\r"); }, 'j', "a space after the j"},
      {'n', [] { TypeText("jaa"); Type(Qt::Key_Return, "\r"); }, 'a', "jaa is no yes-word"},
      {'n', [] { TypeText("j a"); Type(Qt::Key_Return, "\r"); }, 'a', "j a is no yes-word"},
      {'n', [] { TypeText("nein"); Type(Qt::Key_Return, "\r"); }, 'n', "nein"},
      {'j', [] { TypeText("   "); Type(Qt::Key_Return, "\r"); }, 'n', "only spaces count as n"},
      {'n', [] { TypeText("nj"); Type(Qt::Key_Enter, "\r"); }, 'j', "the keypad's Enter"},
      {'j', [] { Type(Qt::Key_Return, "\r"); }, 'j', "Enter keeps the proposal"},
      {'n', [] { TypeText("J"); TheQuestionDialog->OKBtn->click(); }, 'J', "OK clicked"},
      {'j', [] { Type(Qt::Key_Backspace); Type(Qt::Key_Return, "\r"); }, 'n',
       "an empty answer counts as n"},
      {'n', [] { TheQuestionDialog->reject(); }, 'n', "closed by the window system"},
  };
  for (const AnswerCase& c : cases) {
    char ch = c.proposed;
    WhenAsked([&c] {
      EXPECT_EQ(TheQuestionDialog->Edit->selectedText(), QString(QChar(c.proposed)))
          << c.what << ": the proposal is selected";
      c.typing();
    });
    ch = AnswerChar("Frage (j/n) ?", ch);
    EXPECT_EQ(ch, c.expected) << c.what;
    EXPECT_FALSE(TheQuestionDialog->isVisible()) << c.what;
  }
}

TEST_F(QuestionDialogTest, HasTheKeyboardWhileOpenAndGivesItBackToTheMainWindow) {
  QueueKey('x');
  bool mainActiveInside = true;
  WhenAsked([&mainActiveInside] {
    mainActiveInside = TheMainWindow->IsActive();
    Type(Qt::Key_J, "j");
    Type(Qt::Key_Return, "\r");
  });
  const char ch = AnswerChar("Frage (j/n) ?", 'n');
  EXPECT_FALSE(mainActiveInside);
  EXPECT_EQ(ch, 'j');
  EXPECT_EQ(KeyQueue, "x") << "keys typed into the dialog are not queued";
  for (int i = 0; i < 200 && !TheMainWindow->IsActive(); ++i) QApplication::processEvents();
  EXPECT_TRUE(TheMainWindow->IsActive()) << "the main window has the keyboard again";
}

// Abbruch and Esc end the whole process at once with exit code 0; checked in a child
// process of its own.
class EingabeDeathTest : public QuestionDialogTest {};

TEST_F(EingabeDeathTest, AbbruchAndEscEndTheProgramWithExitCode0) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto askThen = [](std::function<void()> action) {
    WhenAsked(std::move(action));
    AnswerChar("Frage (j/n) ?", 'n');
    std::fprintf(stderr, "the prompt returned\n");
    std::exit(3);
  };
  EXPECT_EXIT(askThen([] { TheQuestionDialog->EscBtn->click(); }), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(askThen([] { Type(Qt::Key_Escape); }), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(askThen([] { TypeText("j"); Type(Qt::Key_Escape); }), testing::ExitedWithCode(0),
              "");
}

}  // namespace
}  // namespace window
