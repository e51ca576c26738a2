// The key "f": a film of one synodic period from the frame on the screen, drawn by a second
// process while the animation goes on, stored under the next free number shared with the
// pictures and confirmed on the screen; a failure of the process or of the file shown as an
// error, with no file and no number used.
#include "AnimationFixture.h"
#include "GuiTestSupport.h"
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include "animation/Picture.h"
#include "animation/PictureName.h"
#include "animation/RunState.h"
#include "window/FensterGraf.h"
#include "window/FilmProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace animation {
namespace {

namespace fs = std::filesystem;

// Presses "f" with a film program running as a process of its own, then checks the files, the
// shared count, the notice and the errors. Step passes the key on and returns while the film is
// still being drawn; its end is handled in the event loop, so WaitForFilm has to come before a
// look at the results. FilmProgram outlives a test, so the set-up points it at the built program
// again after a failure case has replaced it. The tear-down waits too, before the base class tears
// down, so that a film does not run on into the next test.
class FilmKey : public AnimationTestOn<GuiTest> {
 protected:
  void SetUp() override {
    AnimationTestOn<GuiTest>::SetUp();
    folder.Enter();
    BaseName = "venusbahn";
    window::FilmProgram = VENUSBAHN_PROGRAM;
    for (int i = 0; i < 3; ++i) Step();
  }
  void TearDown() override {
    WaitForFilm();
    AnimationTestOn<GuiTest>::TearDown();
  }

  // Lets the event loop run until the film process has ended and its end is handled.
  static void WaitForFilm() {
    // The limit of 30 seconds keeps a hanging film program from blocking the run. Reaching it is
    // no failure here; the caller's checks of files and errors notice it.
    QElapsedTimer clock;
    clock.start();
    while (FilmRunning() && clock.elapsed() < 30000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
  }

  std::vector<std::string> Names() const { return folder.Names(); }

  // A film program of the test's own: a shell script.
  std::string Script(const std::string& name, const std::string& body) const {
    const fs::path path = folder.Path() / "programs" / name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before anything starts it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // A newly written file has no execute permission, and without it the script could not be
    // started.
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
  // This QImage only wraps the pixels held by `screen` and does not copy them, so `screen` has to
  // live as long as `shown`. A row is four bytes per pixel.
  const QImage shown(reinterpret_cast<const uchar*>(screen.pixels.data()), screen.width(),
                     screen.height(), screen.width() * 4, QImage::Format_RGB32);
  const long double time = ModelTime;
  Step('f');
  ASSERT_TRUE(FilmRunning());
  EXPECT_EQ(window::NoticeText(), "Der Film wird berechnet \x85");
  for (int i = 0; i < 5; ++i) Step();
  long double after = time;
  // Six additions: one for the step with "f" and five for the steps after it. They are repeated
  // rather than written as 6 * TimeStep because each addition rounds, and the comparison is exact.
  for (int i = 0; i < 6; ++i) after = after + TimeStep;
  EXPECT_EQ(ModelTime, after) << "the animation went on";
  EXPECT_TRUE(FilmRunning()) << "the film's end is handled by the event loop";
  WaitForFilm();
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"});
  EXPECT_EQ(PictureCount, 1);
  EXPECT_EQ(window::NoticeText(), "Film gespeichert: " + PicturePath(BaseName, 1));

  QImageReader reader(QString::fromStdString((folder.Path() / "venusbahn01.gif").string()));
  EXPECT_EQ(reader.imageCount(), 292);
  EXPECT_EQ(reader.loopCount(), -1) << "for ever";
  // QImage's comparison also looks at the format, so the decoded frame is first brought to that of
  // `shown`.
  const QImage first = reader.read().convertToFormat(shown.format());
  EXPECT_EQ(first, shown) << "the film begins with the frame on the screen";
}

TEST_F(FilmKey, NumbersAreSharedWithThePicturesAndNoFileIsReplaced) {
  // With 01 taken beforehand, the picture has to skip to 02 and the count follows to 2. The film
  // then finds 03 taken as well by the time it is stored, and ends as 04.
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
  // The list of names would look the same if the film had overwritten 03, so its content is
  // compared too.
  std::ifstream old(folder.Path() / "venusbahn03.gif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "von nebenan");
  Step('s');
  EXPECT_EQ(PictureCount, 5);
}

TEST_F(FilmKey, ASecondFWhileAFilmIsDrawnOnlySaysSo) {
  Step('f');
  Step('f');
  EXPECT_EQ(window::NoticeText(), "Der Film von eben wird noch berechnet.");
  WaitForFilm();
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"});
  // Once the first film's end is handled, "f" starts a new one, which gets 02; the refused key
  // press used no number.
  Step('f');
  WaitForFilm();
  EXPECT_EQ(Names(), (std::vector<std::string>{"venusbahn01.gif", "venusbahn02.gif"}));
}

struct FailureCase {
  const char* name;
  std::string script;  // the film program's body; empty: a program that does not exist
  // Expected text after the common beginning; not used when `script` is empty, since that message
  // holds a path known only at run time.
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FilmFailure : public FilmKey, public testing::WithParamInterface<FailureCase> {};

TEST_P(FilmFailure, IsShownAndUsesNoNumber) {
  const FailureCase& c = GetParam();
  // No test creates "nirgends", so starting it fails; the other cases run their script instead.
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
  EXPECT_EQ(window::NoticeText(), "") << "no notice of a film being drawn stays";
  // The script's folder lies inside the scratch folder and has to go before the list can be empty.
  // Where no script was written, remove_all simply finds nothing to do.
  fs::remove_all(folder.Path() / "programs");
  EXPECT_EQ(Names(), std::vector<std::string>{});
  for (int i = 0; i < 3; ++i) Step();
  Step('s');
  EXPECT_EQ(Names(), std::vector<std::string>{"venusbahn01.gif"}) << "the number is still free";
}

// In AGermanMessage only the text after "venusbahn: " is expected, without the warning line before
// it. In NoMessage nothing is written, so the exit status is named. In ACrash `$$` is the shell's
// own process number, so the film process itself dies by the signal.
const FailureCase kFailures[] = {
    {"NoSuchProgram", "", ""},
    {"AGermanMessage",
     "echo 'QStandardPaths: a warning' >&2; echo 'venusbahn: Kein Platz.' >&2; exit 2",
     "Kein Platz."},
    {"NoMessage", "exit 3", "Das Programm endete mit dem Status 3."},
    {"ACrash", "kill -SEGV $$", "Das Programm brach ab."},
};

INSTANTIATE_TEST_SUITE_P(Table, FilmFailure, testing::ValuesIn(kFailures), NameFromName());

TEST_F(FilmKey, AFolderThatCannotBeWrittenIsShownAndUsesNoNumber) {
  // The kernel's /sys accepts no new files, even from root, so storing fails whichever user runs
  // the tests.
  fs::current_path("/sys");
  Step('f');
  WaitForFilm();
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 matches only at the start, so this checks a prefix and leaves the
  // system's reason after it open.
  EXPECT_EQ(errors[0].rfind("Der Film \"venusbahn01.gif\" konnte nicht im Ordner \"/sys\" "
                            "gespeichert werden: ", 0),
            0u)
      << errors[0];
  EXPECT_EQ(PictureCount, 0);
}

}  // namespace
}  // namespace animation
