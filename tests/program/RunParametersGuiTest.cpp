// The run parameters in the program: the parameter file named by the first argument, read
// once, and without an argument the title page and the three questions at every set-up,
// with ticks that arrive inside a question doing nothing. A file that exists but cannot be
// read is reported once, with the reason.
#include "GuiTestSupport.h"
#include "ScratchFolder.h"

#include "desktop/QuestionDialog.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "picture/TitlePage.h"
#include "program/RunParameters.h"
#include "system/Files.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace animation {
namespace {

class RunParametersTest : public GuiTest {
 protected:
  // The program with this command line and its dialog started as the entry does.
  void Start(std::vector<std::string> arguments) {
    StartUnits(std::move(arguments));
    window::CreateQuestionDialog();
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + name, std::ios::binary) << bytes;
    return dir + name;
  }

  // Fails the test and lets the program go on if a question is asked.
  static void NoQuestion() {
    QTimer::singleShot(0, [] {
      if (!window::TheQuestionDialog || !window::TheQuestionDialog->isVisible()) return;
      ADD_FAILURE() << "a question was asked";
      window::TheQuestionDialog->accept();
    });
  }

  ScratchFolder scratch;
  const std::string dir = scratch.Path().string() + "/";
};

struct FileCase {
  const char* what;
  std::string bytes;
  bool synodic, largeEarth, showShadow;
  int timeDirection;
};

TEST_F(RunParametersTest, AFileSetsTheFourParametersOnceAndAsksNothing) {
  const FileCase cases[] = {
      {"j n j +", "j\nn\nj\n+\n", true, false, true, 1},
      {"empty first line with LF", "\nj\nj\n+\n", false, true, true, 1},
      {"empty first line with CR LF", "\r\nj\r\nj\r\n+\r\n", false, true, true, 1},
      {"empty file", "", false, false, false, -1},
      // Only the first mebibyte is read: lines that begin beyond it count as missing.
      {"a first line longer than a mebibyte", std::string(1 << 20, 'j') + "\nj\nj\n+\n", true,
       false, false, -1},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n\0j\n", 14), false, false, false, -1},
  };
  for (const FileCase& c : cases) {
    Start({"/usr/bin/venusbahn", Write("parameter.txt", c.bytes)});
    SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'j';
    NoQuestion();
    animation().Tick();
    EXPECT_TRUE(window::SetupDone) << c.what;
    EXPECT_EQ(Synodic, c.synodic) << c.what;
    EXPECT_EQ(LargeEarth, c.largeEarth) << c.what;
    EXPECT_EQ(ShowShadow, c.showShadow) << c.what;
    EXPECT_EQ(TimeDirection, c.timeDirection) << c.what;
    EXPECT_EQ(SynodicAnswer, 'j') << c.what << ": the answers are left alone";
    // A restart neither reads the file again nor asks.
    Write("parameter.txt", "n\nn\nn\n+\n");
    Synodic = !Synodic;
    Stopped = true;
    NoQuestion();
    AnimationSetup();
    EXPECT_FALSE(Stopped) << c.what;
    EXPECT_EQ(Synodic, !c.synodic) << c.what << ": the commands' values stay";
    EXPECT_EQ(TimeDirection, c.timeDirection) << c.what;
  }
}

TEST_F(RunParametersTest, OnlyTheFirstArgumentCounts) {
  Start({"/usr/bin/venusbahn", Write("a.txt", "j\nj\nj\n+\n"), Write("b.txt", "n\nn\nn\n-\n")});
  animation().Tick();
  EXPECT_TRUE(Synodic && LargeEarth && ShowShadow);
  EXPECT_EQ(TimeDirection, 1);
}

TEST_F(RunParametersTest, NoFileGivesTheDefaultsWithoutQuestionsOrMessage) {
  Write("a.txt", "j\nj\nj\n-\n");
  for (const std::string& name : {dir + "fehlt.txt", dir + "a.txt/b.txt"}) {
    Start({"/usr/bin/venusbahn", name});
    NoQuestion();
    animation().Tick();
    EXPECT_TRUE(window::SetupDone) << name;
    EXPECT_FALSE(Synodic || LargeEarth || ShowShadow) << name;
    EXPECT_EQ(TimeDirection, 1) << name;
    EXPECT_EQ(SynodicAnswer, 'n') << name;
    EXPECT_TRUE(errors.empty()) << name;
  }
}

// Shown once in the error box, which file and why; then the run starts with the defaults,
// and neither later ticks nor a restart report it again.
TEST_F(RunParametersTest, AFileThatCannotBeReadIsReportedOnceWithTheReason) {
  std::filesystem::create_directories(dir + "Ordner");
  std::filesystem::create_symlink("schleife", dir + "schleife");
  std::vector<std::pair<std::string, std::string>> cases = {
      {dir + "Ordner", "das ist ein Ordner"},
      {dir + "schleife", "zu viele symbolische Verkn\xFCpfungen hintereinander"},
      {"/proc/self/mem", "Ein-/Ausgabefehler"},
  };
  if (::geteuid() != 0) {  // root reads every file
    cases.push_back({Write("gesperrt.txt", "j\nj\nj\n-\n"), "keine Berechtigung"});
    std::filesystem::permissions(cases.back().first, std::filesystem::perms::none);
  }
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    Start({"/usr/bin/venusbahn", name});
    errors.clear();
    NoQuestion();
    for (int tick = 0; tick < 5; ++tick) window::TheMainWindow->OnTimer();
    Stopped = true;
    NoQuestion();
    window::TheMainWindow->OnTimer();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Die Parameterdatei \"" + name + "\" kann nicht gelesen werden: " +
                                  reason,
                              0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[0].back(), '.');
    EXPECT_TRUE(window::SetupDone);
    EXPECT_FALSE(Stopped);
    EXPECT_FALSE(Synodic || LargeEarth || ShowShadow);
    EXPECT_EQ(TimeDirection, 1);
  }
}

TEST_F(RunParametersTest, AFailingReadEndsOnlyThatTickAndTheRunStartsWithTheDefaults) {
  // The kernel refuses to read this file at offset 0.
  Start({"/usr/bin/venusbahn", "/proc/self/mem"});
  ASSERT_TRUE(graphics::FileExists("/proc/self/mem"));
  window::TheMainWindow->OnTimer();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Die Parameterdatei \"/proc/self/mem\" kann nicht gelesen werden: Ein-/Ausgabefehler.");
  EXPECT_FALSE(window::SetupDone);
  EXPECT_TRUE(DefaultsLoaded);
  NoQuestion();
  window::TheMainWindow->OnTimer();
  EXPECT_EQ(errors.size(), 1u) << "the file is not read again";
  EXPECT_TRUE(window::SetupDone);
  EXPECT_FALSE(Synodic || LargeEarth || ShowShadow);
  EXPECT_EQ(TimeDirection, 1);
}

// What one question showed, and what a tick that arrived inside it did.
struct Question {
  QString label, proposal;
  bool titleShown = false;
  bool tickDrewNothing = false, tickTookNoKey = false, tickSteppedNot = false;
  bool setupDoneInside = true;
};

// Answers the coming questions one after the other while each dialog is open: first a tick
// comes, then the answer is typed and Enter pressed.
void Answer(std::vector<std::string> answers, std::vector<Question>& asked, int attempts = 2000) {
  QTimer::singleShot(1, [answers = std::move(answers), &asked, attempts]() mutable {
    if (!window::TheQuestionDialog || !window::TheQuestionDialog->isVisible() ||
        !window::TheQuestionDialog->isActiveWindow()) {
      if (attempts > 0) return Answer(std::move(answers), asked, attempts - 1);
      ADD_FAILURE() << "no question became the active window";
      return;
    }
    window::QuestionDialog& d = *window::TheQuestionDialog;
    Question q;
    q.label = d.Label1->text();
    q.proposal = d.Edit->text();
    const QImage before = CanvasImage(*graphics::DrawCanvas);
    const std::string queue = window::KeyQueue;
    const long double time = ModelTime;
    for (int y = 0; y < 60 && !q.titleShown; ++y) {
      for (int x = 0; x < graphics::DrawCanvas->Width(); ++x) {
        if (graphics::DrawCanvas->Pixel(x, y) == graphics::Palette[graphics::Black]) {
          q.titleShown = true;
          break;
        }
      }
    }
    window::TheMainWindow->Animation().Tick();
    q.tickDrewNothing = CanvasImage(*graphics::DrawCanvas) == before;
    q.tickTookNoKey = window::KeyQueue == queue;
    q.tickSteppedNot = ModelTime == time;
    q.setupDoneInside = window::SetupDone;
    asked.push_back(q);

    QWidget* edit = QApplication::focusWidget();
    for (char c : answers.front()) {
      QKeyEvent key(QEvent::KeyPress, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c | 0x20) - 'a',
                    Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(edit, &enter);
    answers.erase(answers.begin());
    if (!answers.empty()) Answer(std::move(answers), asked);
  });
}

// Lets the event loop run, as the program's own does, until `done` holds or 20 s have
// passed; returns whether it holds.
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

class QuestionsTest : public RunParametersTest {
 protected:
  void SetUp() override {
    RunParametersTest::SetUp();
    scratch.Enter();
    Write("venusbahn.txt", "Die Venusbahn\nvon oben gesehen\nDritte Zeile\n");
    Start({"/usr/bin/venusbahn"});
  }
};

TEST_F(QuestionsTest, EverySetUpShowsTheTitleAndAsksThreeQuestionsWhileTicksDoNothing) {
  window::QueueKey('x');
  std::vector<Question> asked;
  Answer({"j", "J", "ja"}, asked);
  animation().Tick();  // asks the first question; the third answer finishes the set-up
  ASSERT_TRUE(RunUntil([] { return window::SetupDone; }));
  EXPECT_EQ(window::KeyQueue, "x") << "no key taken while the questions were open";
  animation().Tick();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].label, "Soll die Bewegung synodisch dargestellt werden (j/n) ?");
  EXPECT_EQ(asked[1].label, "Soll der Schatten dargestellt werden (j/n) ?");
  EXPECT_EQ(asked[2].label, QString::fromUtf8("Soll die Erde groß dargestellt werden (j/n) ?"));
  for (const Question& q : asked) {
    EXPECT_EQ(q.proposal, "n") << "the first set-up proposes n";
    EXPECT_TRUE(q.titleShown) << "the title page stays behind the questions";
    EXPECT_FALSE(q.setupDoneInside);
    EXPECT_TRUE(q.tickDrewNothing) << "no frame while a question is open";
    EXPECT_TRUE(q.tickTookNoKey) << "no key taken while a question is open";
    EXPECT_TRUE(q.tickSteppedNot);
  }
  EXPECT_TRUE(window::SetupDone);
  EXPECT_TRUE(Synodic);
  EXPECT_TRUE(ShowShadow) << "J counts as yes";
  EXPECT_TRUE(LargeEarth) << "ja counts as yes";
  EXPECT_EQ(window::KeyQueue, "") << "the key is taken by the tick after the set-up";

  // Esc: the questions again, each proposing the last answer, whatever the commands did.
  for (int i = 0; i < 200 && !window::TheMainWindow->IsActive(); ++i) QApplication::processEvents();
  ASSERT_TRUE(window::TheMainWindow->IsActive()) << "the main window has the keyboard again";
  Synodic = false;
  asked.clear();
  window::QueueKey('y');
  Answer({"n", "n", "j"}, asked);
  Stopped = true;
  AnimationSetup();
  ASSERT_TRUE(RunUntil([] { return !Stopped; }));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].proposal, "j");
  EXPECT_EQ(asked[1].proposal, "J");
  EXPECT_EQ(asked[2].proposal, "j") << "ja is kept as its j";
  for (const Question& q : asked) {
    EXPECT_TRUE(q.titleShown);
    EXPECT_TRUE(q.setupDoneInside);
    EXPECT_TRUE(q.tickDrewNothing && q.tickTookNoKey && q.tickSteppedNot);
  }
  EXPECT_FALSE(Stopped);
  EXPECT_FALSE(Synodic || ShowShadow);
  EXPECT_TRUE(LargeEarth);
  EXPECT_EQ(window::KeyQueue, "y");
}

// The title page asks for "j (ja) oder n (nein)": the word counts as yes in any case and
// with spaces around it, and every answer that ends in j or J still does.
TEST_F(QuestionsTest, JaAndJCountAsYesWithSpacesAroundThem) {
  struct YesCase {
    std::vector<std::string> answers;
    bool synodic, showShadow, largeEarth;
  };
  const YesCase cases[] = {
      {{"ja", "Ja", "JA"}, true, true, true},
      {{" ja ", "  J", "j  "}, true, true, true},
      {{"xj", "nj", "jJ"}, true, true, true},
      {{"n", "   ", "nein"}, false, false, false},
      {{"jaa", "j a", "n"}, false, false, false},
  };
  for (const YesCase& c : cases) {
    SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n';  // typing replaces the proposal
    std::vector<Question> asked;
    Answer(c.answers, asked);
    AskRunParameters();
    ASSERT_TRUE(RunUntil([] { return !QuestionWaiting(); }));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(Synodic, c.synodic) << c.answers[0];
    EXPECT_EQ(ShowShadow, c.showShadow) << c.answers[1];
    EXPECT_EQ(LargeEarth, c.largeEarth) << c.answers[2];
    for (int i = 0; i < 200 && !window::TheMainWindow->IsActive(); ++i) {
      QApplication::processEvents();
    }
  }
}

TEST_F(QuestionsTest, TheTitlePageIsWipedOnceTheQuestionsAreAnswered) {
  graphics::SetDefaultPalette();
  std::vector<Question> asked;
  Answer({"n", "n", "n"}, asked);
  AskRunParameters();
  ASSERT_TRUE(RunUntil([] { return !QuestionWaiting(); }));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_TRUE(asked[0].titleShown);
  for (int y = 0; y < graphics::DrawCanvas->Height(); y += 3) {
    for (int x = 0; x < graphics::DrawCanvas->Width(); x += 3) {
      ASSERT_EQ(graphics::DrawCanvas->Pixel(x, y), 0xFFFFFFu) << x << ", " << y;
    }
  }
}

// A title file that cannot be read: the first set-up reports it and ends; the next tick's
// set-up asks the questions without the page, and no restart reports it again.
TEST_F(QuestionsTest, AnUnreadableTitleFileIsReportedOnceThenTheQuestionsFollow) {
  std::filesystem::remove(dir + "venusbahn.txt");
  std::filesystem::create_directory(dir + "venusbahn.txt");
  window::TheMainWindow->OnTimer();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Die Titelseite \"venusbahn.txt\" kann nicht gelesen werden: das ist ein Ordner.");
  EXPECT_FALSE(window::SetupDone);
  std::vector<Question> asked;
  Answer({"j", "n", "n"}, asked);
  window::TheMainWindow->OnTimer();
  ASSERT_TRUE(RunUntil([] { return window::SetupDone; }));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_FALSE(asked[0].titleShown);
  EXPECT_TRUE(window::SetupDone);
  EXPECT_TRUE(Synodic);

  for (int i = 0; i < 200 && !window::TheMainWindow->IsActive(); ++i) QApplication::processEvents();
  asked.clear();
  Answer({"n", "n", "n"}, asked);
  Stopped = true;
  window::TheMainWindow->OnTimer();
  ASSERT_TRUE(RunUntil([] { return !Stopped; }));
  EXPECT_EQ(asked.size(), 3u) << "a restart asks again";
  EXPECT_FALSE(Synodic);
  EXPECT_EQ(errors.size(), 1u) << "and says nothing more about the title file";
}

TEST_F(QuestionsTest, WithoutATitleFileTheQuestionsAreAskedAllTheSame) {
  std::filesystem::remove(dir + "venusbahn.txt");
  std::vector<Question> asked;
  Answer({"j", "j", "j"}, asked);
  animation().Tick();
  ASSERT_TRUE(RunUntil([] { return window::SetupDone; }));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_FALSE(asked[0].titleShown);
  EXPECT_TRUE(Synodic && ShowShadow && LargeEarth);
}

// A run in English: the English title page beside the German one, with the English date,
// or the German one where there is none; the questions in English, and "y" and "yes" are
// the yes, in any case.
TEST_F(QuestionsTest, InEnglishTheEnglishTitlePageAndTheQuestionsTakeYes) {
  Write("venusbahn.en.txt", "The Orbit of Venus\nseen from above\nThird line\n");
  StartUnitsIn(graphics::Language::English);
  window::CreateQuestionDialog();
  graphics::SetDefaultPalette();
  // The page as the title page alone draws it from a file, on a cleared screen.
  const auto page = [](const std::string& file) {
    graphics::ClearScreen();
    plotting::ShowTitlePage(file, "24 May 2004", Ink());
    return CanvasImage(*graphics::DrawCanvas);
  };
  const QImage english = page(dir + "venusbahn.en.txt");
  const QImage german = page(dir + "venusbahn.txt");
  ASSERT_NE(english, german);
  const struct {
    bool englishPage;
    std::vector<std::string> answers;
    bool synodic, showShadow, largeEarth;
  } cases[] = {
      {true, {"y", "Yes", "n"}, true, true, false},
      {false, {"ja", " YES ", "j"}, false, true, false},
  };
  for (const auto& c : cases) {
    if (!c.englishPage) std::filesystem::remove(dir + "venusbahn.en.txt");
    SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n';
    graphics::ClearScreen();
    std::vector<Question> asked;
    Answer(c.answers, asked);
    AskRunParameters();
    EXPECT_EQ(CanvasImage(*graphics::DrawCanvas), c.englishPage ? english : german);
    ASSERT_TRUE(RunUntil([] { return !QuestionWaiting(); }));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].label, "Should the motion be shown synodically (y/n)?");
    EXPECT_EQ(asked[1].label, "Should the shadow be shown (y/n)?");
    EXPECT_EQ(asked[2].label, "Should the Earth be shown large (y/n)?");
    EXPECT_EQ(Synodic, c.synodic) << c.answers[0];
    EXPECT_EQ(ShowShadow, c.showShadow) << c.answers[1];
    EXPECT_EQ(LargeEarth, c.largeEarth) << c.answers[2];
    for (int i = 0; i < 200 && !window::TheMainWindow->IsActive(); ++i) {
      QApplication::processEvents();
    }
  }
}

}  // namespace
}  // namespace animation
