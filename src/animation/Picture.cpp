#include "animation/Picture.h"

#include "animation/CommandLine.h"
#include "animation/PictureName.h"
#include "animation/RunState.h"
#include "animation/Scene.h"
#include "export/ScreenCapture.h"
#include "graphics/Ansi.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"
#include "graphics/Files.h"
#include "graphics/Shapes.h"
#include "window/FensterGraf.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace animation {
namespace {

constexpr int kNoticeMilliseconds = 2000;
// A film is drawn in about a second; the notice that it is being drawn stays until then.
constexpr int kFilmNoticeMilliseconds = 60000;

// A notice in the top line right of the frame label.
void Notice(const std::string& text, int milliseconds) {
  const int x = graphics::DrawCanvas->TextWidth(FrameLabel()) + 2 * graphics::TextWidthT;
  window::ShowNotice(text, x, 2 * graphics::TextWidthT, milliseconds);
}

// The confirmation of a stored picture or film with the whole path: started from the
// desktop's menu, the folder is not obvious.
void Confirm(const std::string& what, const std::string& path) {
  Notice(what + " gespeichert: " + path, kNoticeMilliseconds);
}

QProcess* film = nullptr;  // the process drawing a film, while it runs
QByteArray filmBytes;      // what it has written so far

// Why the film process failed, from what it wrote to stderr: its last line that begins with
// its name (its German message), else the exit code.
std::string FilmFailure(const QString& errors, int exitCode) {
  const QString name = QString::fromStdString(graphics::AnsiToUtf8(graphics::ProgName)) + ": ";
  const QStringList lines = errors.split('\n');
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->startsWith(name)) return graphics::QStringToAnsi(line->mid(name.size()));
  }
  return "Das Programm endete mit dem Status " + std::to_string(exitCode) + ".";
}

// The film process has ended: the film stored, or the failure reported. Runs from the event
// loop, so nothing may be thrown from here.
void FilmEnded(int exitCode, QProcess::ExitStatus status) {
  QProcess* ended = film;
  film = nullptr;
  ended->deleteLater();
  filmBytes += ended->readAllStandardOutput();
  const QByteArray bytes = std::move(filmBytes);
  filmBytes.clear();
  try {
    if (status != QProcess::NormalExit || exitCode != 0) {
      const std::string why =
          status != QProcess::NormalExit
              ? "Das Programm brach ab."
              : FilmFailure(QString::fromUtf8(ended->readAllStandardError()), exitCode);
      throw std::runtime_error("Der Film konnte nicht berechnet werden: " + why);
    }
    PictureCount = graphics::WriteNewFile(
        "Der Film", [](int number) { return PictureTarget(BaseName, number); },
        PictureCount + 1, [&](const graphics::ByteSink& sink) {
          sink(reinterpret_cast<const std::uint8_t*>(bytes.data()),
               static_cast<std::size_t>(bytes.size()));
        });
    Confirm("Film", PicturePath(BaseName, PictureCount));
  } catch (const std::exception& error) {
    if (window::Grundfenster != nullptr) window::Grundfenster->HideNotice();
    window::ShowErrorMessage(error.what());
  }
}

}  // namespace

void StorePicture() {
  // The numbers go on from the last picture of this process (0 at its start) past every
  // name that is taken: a new lesson continues after the pictures of the last one (07 when
  // 01 to 06 exist). A gap is filled (with 01 and 03 there, the pictures become 02, then
  // 04); going on after the highest number would mean reading the whole folder. The name is
  // taken in one step with the finished file, so no file is ever replaced, not even one
  // that another program creates meanwhile.
  PictureCount = exporting::SaveScreenAsGif(
      [](int number) { return PictureTarget(BaseName, number); }, PictureCount + 1, 0, 0,
      graphics::MaxX(), graphics::MaxY());
  Confirm("Bild", PicturePath(BaseName, PictureCount));
}

void StoreFilm() {
  if (film != nullptr) {
    Notice("Der Film von eben wird noch berechnet.", kNoticeMilliseconds);
    return;
  }
  QStringList arguments;
  for (const std::string& argument : FilmArguments(graphics::ClientWidth, graphics::ClientHeight)) {
    arguments.push_back(QString::fromStdString(argument));
  }
  const QString program = FilmProgram.empty() ? QCoreApplication::applicationFilePath()
                                              : QString::fromStdString(FilmProgram);
  film = new QProcess(window::Grundfenster);
  filmBytes.clear();
  QObject::connect(film, &QProcess::readyReadStandardOutput,
                   [] { filmBytes += film->readAllStandardOutput(); });
  QObject::connect(film, &QProcess::finished, FilmEnded);
  QObject::connect(film, &QProcess::errorOccurred, [program](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the other errors end in FilmEnded
    film->deleteLater();
    film = nullptr;
    if (window::Grundfenster != nullptr) window::Grundfenster->HideNotice();
    window::ShowErrorMessage("Der Film konnte nicht berechnet werden: Das Programm \"" +
                             graphics::QStringToAnsi(program) + "\" startet nicht.");
  });
  // First the notice: a program that does not start is reported, and the notice hidden,
  // from inside start().
  Notice("Der Film wird berechnet \x85", kFilmNoticeMilliseconds);
  film->start(program, arguments, QIODevice::ReadOnly);
}

bool FilmRunning() { return film != nullptr; }

}  // namespace animation
