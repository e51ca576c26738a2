// The key "f": a film of one synodic period from the frame on the screen, drawn by a second
// process while the animation goes on, its progress in a notice that stays until the film is
// stored under the next free number shared with the pictures and confirmed on the screen; a
// failure of the process or of the file, and a process that reports no progress for too
// long, shown as an error, with no file and no number used; a folder that cannot take the
// film refused before any process starts.
#include "AnimationFixture.h"
#include "GuiTestSupport.h"
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include "desktop/FilmProcess.h"
#include "desktop/MainWindow.h"
#include "program/Picture.h"
#include "program/PictureName.h"
#include "program/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace animation {
namespace {

namespace fs = std::filesystem;

class FilmKey : public AnimationTestOn<GuiTest> {
 protected:
  void SetUp() override {
    AnimationTestOn<GuiTest>::SetUp();
    folder.Enter();
    BaseName = "venusbahn";
    window::FilmProgram = VENUSBAHN_PROGRAM;
    window::FilmSilenceMilliseconds = 30000;
    for (int i = 0; i < 3; ++i) Step();
  }
  void TearDown() override {
    WaitForFilm();
    AnimationTestOn<GuiTest>::TearDown();
  }

  // Lets the event loop run until the film process has ended and its end is handled.
  static void WaitForFilm() {
    QElapsedTimer clock;
    clock.start();
    while (FilmRunning() && clock.elapsed() < 30000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
  }

  // Lets the event loop run until `done` holds or `milliseconds` have passed; whether it
  // holds.
  static bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
  }

  std::vector<std::string> Names() const { return folder.Names(); }

  // A film program of the test's own: a shell script.
  std::string Script(const std::string& name, const std::string& body) const {
    const fs::path path = folder.Path() / "programs" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  ScratchFolder folder;
};

TEST_F(FilmKey, StoresTheFilmFromTheFrameOnTheScreenWhileTheAnimationGoesOn) {
  Synodic = true;
  ShowShadow = true;
  Step();
  const TestImage screen(canvas());
  const QImage shown(reinterpret_cast<const uchar*>(screen.pixels.data()), screen.width(),
                     screen.height(), screen.width() * 4, QImage::Format_RGB32);
  const long double time = ModelTime;
  Step('f');
  ASSERT_TRUE(FilmRunning());
  EXPECT_EQ(window::TheHost().NoticeText(), "Der Film wird berechnet \x85");
  for (int i = 0; i < 5; ++i) Step();
  long double after = time;
  for (int i = 0; i < 6; ++i) after = after + TimeStep;
  EXPECT_EQ(ModelTime, after) << "the animation went on";
  EXPECT_TRUE(FilmRunning()) << "the film's end is handled by the event loop";
  WaitForFilm();
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"});
  EXPECT_EQ(PictureCount, 1);
  EXPECT_EQ(window::TheHost().NoticeText(), "Film gespeichert: " + PicturePath(BaseName, 1));

  QImageReader reader(QString::fromStdString((folder.Path() / "venusbahn01.gif").string()));
  EXPECT_EQ(reader.imageCount(), 292);
  EXPECT_EQ(reader.loopCount(), -1) << "for ever";
  const QImage first = reader.read().convertToFormat(shown.format());
  EXPECT_EQ(first, shown) << "the film begins with the frame on the screen";
}

// A run in English: its film process is the program speaking English, whose progress the
// notice shows in English, and whose film begins with the frame on the screen, its English
// label and caption too.
class EnglishFilmKey : public FilmKey {
 protected:
  void SetUp() override {
    language = graphics::Language::English;
    FilmKey::SetUp();
  }
};

TEST_F(EnglishFilmKey, ShowsItsProgressAndStoresTheFilmInEnglish) {
  ShowVenusView = true;  // its caption; the rows would show the film's step, not the screen's
  Step();
  const TestImage screen(canvas());
  const QImage shown(reinterpret_cast<const uchar*>(screen.pixels.data()), screen.width(),
                     screen.height(), screen.width() * 4, QImage::Format_RGB32);
  Step('f');
  ASSERT_TRUE(FilmRunning());
  EXPECT_EQ(window::TheHost().NoticeText(), "Computing the film \x85");
  EXPECT_TRUE(WaitUntil(
      [] { return window::TheHost().NoticeText().starts_with("Computing the film \x85 "); },
      30000))
      << "the English progress is read: " << window::TheHost().NoticeText();
  WaitForFilm();
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"});
  EXPECT_EQ(window::TheHost().NoticeText(), "Film saved: " + PicturePath(BaseName, 1));
  QImageReader reader(QString::fromStdString((folder.Path() / "venusbahn01.gif").string()));
  EXPECT_EQ(reader.read().convertToFormat(shown.format()), shown)
      << "the film begins with the frame on the screen, in English";
}

TEST_F(FilmKey, NumbersAreSharedWithThePicturesAndNoFileIsReplaced) {
  std::ofstream(folder.Path() / "venusbahn01.gif") << "aus der letzten Stunde";
  Step('s');
  EXPECT_EQ(PictureCount, 2);
  Step('f');
  // Meanwhile another program takes the next name.
  std::ofstream(folder.Path() / "venusbahn03.gif") << "von nebenan";
  WaitForFilm();
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(PictureCount, 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif",
                                               "venusbahn03.gif", "venusbahn04.gif"}));
  std::ifstream old(folder.Path() / "venusbahn03.gif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "von nebenan");
  Step('s');
  EXPECT_EQ(PictureCount, 5);
}

TEST_F(FilmKey, ASecondFWhileAFilmIsDrawnOnlySaysSo) {
  Step('f');
  Step('f');
  EXPECT_EQ(window::TheHost().NoticeText(), "Der Film von eben wird noch berechnet.");
  WaitForFilm();
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"});
  Step('f');
  WaitForFilm();
  EXPECT_EQ(Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif"}));
}

struct FailureCase {
  const char* name;
  std::string script;  // the film program's body; empty: a program that does not exist
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FilmFailure : public FilmKey, public testing::WithParamInterface<FailureCase> {};

TEST_P(FilmFailure, IsShownAndUsesNoNumber) {
  const FailureCase& c = GetParam();
  window::FilmProgram =
      c.script.empty() ? (folder.Path() / "nirgends").string() : Script("film", c.script);
  Step('f');
  WaitForFilm();
  ASSERT_EQ(errors.size(), 1u);
  const std::string expected =
      "Der Film konnte nicht berechnet werden: " +
      (c.script.empty() ? "Das Programm \"" + window::FilmProgram + "\" startet nicht." : c.message);
  EXPECT_EQ(errors[0], expected);
  EXPECT_EQ(PictureCount, 0);
  EXPECT_EQ(window::TheHost().NoticeText(), "") << "no notice of a film being drawn stays";
  fs::remove_all(folder.Path() / "programs");
  EXPECT_EQ(Names(), std::vector<std::string>{});
  for (int i = 0; i < 3; ++i) Step();
  Step('s');
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"}) << "the number is still free";
}

const FailureCase kFailures[] = {
    {"NoSuchProgram", "", ""},
    {"AGermanMessage",
     "echo 'QStandardPaths: a warning' >&2; echo 'venusbahn: Kein Platz.' >&2; exit 2",
     "Kein Platz."},
    {"NoMessage", "exit 3", "Das Programm endete mit dem Status 3."},
    {"ACrash", "kill -SEGV $$", "Das Programm brach ab."},
};

INSTANTIATE_TEST_SUITE_P(Table, FilmFailure, testing::ValuesIn(kFailures), NameFromName());

// Said at once, before a film is drawn for nothing: no process starts.
TEST_F(FilmKey, AFolderThatCannotBeWrittenIsRefusedBeforeTheFilmIsDrawn) {
  fs::current_path("/sys");
  const std::string message = ErrorOf([&] { Step('f'); });
  EXPECT_EQ(message.rfind("Der Film \"venusbahn01.gif\" konnte nicht im Ordner \"/sys\" "
                          "gespeichert werden: ",
                          0),
            0u)
      << message;
  EXPECT_FALSE(FilmRunning()) << "no film process";
  EXPECT_EQ(window::TheHost().NoticeText(), "");
  EXPECT_EQ(PictureCount, 0);
  fs::current_path(folder.Path());
  Step('f');
  EXPECT_TRUE(FilmRunning()) << "\"f\" works again";
}

// The folder goes while the film is drawn: the failure at the end is shown too.
TEST_F(FilmKey, AFolderThatGoesWhileTheFilmIsDrawnIsShown) {
  const fs::path gone = folder.Path() / "Stunde";
  fs::create_directory(gone);
  fs::current_path(gone);
  Step('f');
  ASSERT_TRUE(FilmRunning());
  fs::remove(gone);
  WaitForFilm();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Der Film \"venusbahn01.gif\" konnte nicht im Ordner \"" + gone.string() +
                           "\" gespeichert werden: der Ordner ist nicht vorhanden.");
  EXPECT_EQ(PictureCount, 0);
}

// The notice follows the progress that the process reports and stays, longer than a
// confirmation, until the film is stored.
TEST_F(FilmKey, TheNoticeShowsTheProgressUntilTheFilmIsStored) {
  window::FilmProgram = Script("film",
                               "echo 'Fortschritt: 0 %' >&2; sleep 0.5\n"
                               "echo 'Fortschritt: 37 %' >&2; sleep 3\n"
                               "echo 'Fortschritt: 100 %' >&2; printf GIF89a");
  Step('f');
  EXPECT_EQ(window::TheHost().NoticeText(), "Der Film wird berechnet \x85");
  EXPECT_TRUE(WaitUntil([] { return window::TheHost().NoticeText() == "Der Film wird berechnet \x85 37 %"; },
                        5000))
      << window::TheHost().NoticeText();
  QElapsedTimer clock;
  clock.start();
  WaitUntil([] { return !window::TheHost().NoticeText().starts_with("Der Film wird berechnet"); }, 10000);
  EXPECT_GT(clock.elapsed(), 2500) << "the notice stayed while the film was drawn";
  EXPECT_EQ(window::TheHost().NoticeText(), "Film gespeichert: " + PicturePath(BaseName, 1));
  WaitForFilm();
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(Names(), (std::vector<std::string>{"programs", "venusbahn01.gif"}));
}

// A picture's confirmation while the film is drawn stays its two seconds; the progress shows
// again after it.
TEST_F(FilmKey, AConfirmationIsNotHiddenByTheProgress) {
  window::FilmProgram = Script("film",
                               "for p in $(seq 1 50); do\n"
                               "  echo \"Fortschritt: $p %\" >&2; sleep 0.1\n"
                               "done\n"
                               "printf GIF89a");
  Step('f');
  ASSERT_TRUE(WaitUntil([] { return window::TheHost().NoticeText().ends_with(" %"); }, 5000));
  Step('s');
  const std::string confirmation = "Bild gespeichert: " + PicturePath(BaseName, 1);
  EXPECT_EQ(window::TheHost().NoticeText(), confirmation);
  WaitUntil([] { return false; }, 1000);
  EXPECT_EQ(window::TheHost().NoticeText(), confirmation) << "a second later";
  EXPECT_TRUE(WaitUntil([] { return window::TheHost().NoticeText().ends_with(" %"); }, 3000))
      << "the progress again: " << window::TheHost().NoticeText();
  WaitForFilm();
  EXPECT_EQ(PictureCount, 2);
}

struct SilenceCase {
  const char* name;
  std::string script;  // the film program's body
  bool ended;          // ended for its silence
};

void PrintTo(const SilenceCase& c, std::ostream* out) { *out << c.name; }

class FilmSilence : public FilmKey, public testing::WithParamInterface<SilenceCase> {};

// A process that reports no progress for the time allowed (here two seconds) is ended and
// reported; one that goes on reporting may take longer. "f" works again afterwards.
TEST_P(FilmSilence, EndsAProcessThatReportsNoProgress) {
  const SilenceCase& c = GetParam();
  window::FilmSilenceMilliseconds = 2000;
  window::FilmProgram = Script("film", "echo $$ >" + (folder.Path() / "pid").string() + "\n" +
                                           c.script);
  Step('f');
  QElapsedTimer clock;
  clock.start();
  WaitForFilm();
  if (c.ended) {
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(errors, std::vector<std::string>{"Der Film konnte nicht berechnet werden: Das "
                                               "Programm meldete 2 Sekunden lang keinen "
                                               "Fortschritt und wurde beendet."});
    EXPECT_EQ(window::TheHost().NoticeText(), "");
    std::ifstream pidFile(folder.Path() / "pid");
    std::string pid;
    pidFile >> pid;
    ASSERT_FALSE(pid.empty());
    EXPECT_FALSE(fs::exists("/proc/" + pid)) << "the process is gone, also a stopped one";
    fs::remove(folder.Path() / "pid");
    EXPECT_EQ(Names(), std::vector<std::string>{"programs"});
    window::FilmProgram = VENUSBAHN_PROGRAM;
    Step('f');
    WaitForFilm();
    EXPECT_EQ(Names(), (std::vector<std::string>{"programs", "venusbahn01.gif"}));
  } else {
    EXPECT_GT(clock.elapsed(), 2500) << "it took longer than the silence allowed";
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(PictureCount, 1);
  }
}

const SilenceCase kSilences[] = {
    {"Stopped", "echo 'Fortschritt: 3 %' >&2; kill -STOP $$", true},
    {"SilentFromTheStart", "exec sleep 60", true},
    {"StuckAfterSomeProgress",
     "echo 'Fortschritt: 1 %' >&2; sleep 1; echo 'Fortschritt: 2 %' >&2; exec sleep 60", true},
    {"SlowButReporting",
     "for p in 10 20 30 40 50 60 70 80 90 100; do echo \"Fortschritt: $p %\" >&2; sleep 0.4; "
     "done; printf GIF89a",
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, FilmSilence, testing::ValuesIn(kSilences), NameFromName());

}  // namespace
}  // namespace animation
