#include "window/FilmProcess.h"

#include "animation/Picture.h"
#include "graphics/Ansi.h"
#include "graphics/DrawState.h"
#include "window/FensterGraf.h"
#include "window/QtText.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdint>

namespace window {
namespace {

QProcess* film = nullptr;  // the process drawing a film, while it runs
QByteArray filmBytes;      // what it has written so far

// Why the film process failed, from what it wrote to stderr: its last line that begins with
// its name (its German message), else the exit code.
std::string FilmFailure(const QString& errors, int exitCode) {
  const QString name = QString::fromStdString(graphics::AnsiToUtf8(graphics::ProgName)) + ": ";
  const QStringList lines = errors.split('\n');
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->startsWith(name)) return QStringToAnsi(line->mid(name.size()));
  }
  return "Das Programm endete mit dem Status " + std::to_string(exitCode) + ".";
}

// The film process has ended: the film handed on, or the failure. Runs from the event loop.
void FilmEnded(int exitCode, QProcess::ExitStatus status) {
  QProcess* ended = film;
  film = nullptr;
  ended->deleteLater();
  filmBytes += ended->readAllStandardOutput();
  const QByteArray bytes = std::move(filmBytes);
  filmBytes.clear();
  if (status != QProcess::NormalExit || exitCode != 0) {
    const std::string why =
        status != QProcess::NormalExit
            ? "Das Programm brach ab."
            : FilmFailure(QString::fromUtf8(ended->readAllStandardError()), exitCode);
    animation::FilmFailed("Der Film konnte nicht berechnet werden: " + why);
    return;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  animation::FilmDone(std::vector<std::uint8_t>(data, data + bytes.size()));
}

}  // namespace

void RunFilmProcess(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list.push_back(QString::fromStdString(argument));
  const QString program = FilmProgram.empty() ? QCoreApplication::applicationFilePath()
                                              : QString::fromStdString(FilmProgram);
  film = new QProcess(Grundfenster);
  filmBytes.clear();
  QObject::connect(film, &QProcess::readyReadStandardOutput,
                   [] { filmBytes += film->readAllStandardOutput(); });
  QObject::connect(film, &QProcess::finished, FilmEnded);
  QObject::connect(film, &QProcess::errorOccurred, [program](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the other errors end in FilmEnded
    film->deleteLater();
    film = nullptr;
    animation::FilmFailed("Der Film konnte nicht berechnet werden: Das Programm \"" +
                          QStringToAnsi(program) + "\" startet nicht.");
  });
  film->start(program, list, QIODevice::ReadOnly);
}

}  // namespace window
