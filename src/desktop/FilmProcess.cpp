#include "desktop/FilmProcess.h"

#include "desktop/MainWindow.h"
#include "desktop/QtText.h"
#include "picture/DrawState.h"
#include "program/CommandLine.h"
#include "program/Picture.h"
#include "system/CodePage1252.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace window {
namespace {

QProcess* film = nullptr;  // the process drawing a film, while it runs
QByteArray filmBytes;      // what it has written so far to stdout
QByteArray filmErrors;     // and to stderr
qsizetype errorsRead = 0;  // the bytes of filmErrors whose lines were read for progress
QTimer* silence = nullptr;  // runs out when the process has reported no progress for too long
bool silenced = false;      // the process was ended for that

using graphics::FillIn;
using graphics::Translate;

// Why the film process failed, from what it wrote to stderr: its last line that begins with
// its name (its message, in the language of the texts, which it was given), else the exit
// code.
std::string FilmFailure(const QString& errors, int exitCode) {
  const QString name = QString::fromStdString(graphics::Cp1252ToUtf8(graphics::ProgName)) + ": ";
  const QStringList lines = errors.split('\n');
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->startsWith(name)) return QStringToCp1252(line->mid(name.size()));
  }
  return FillIn(Translate(graphics::TextLanguage, "Das Programm endete mit dem Status %d."),
                {std::to_string(exitCode)});
}

// The message of a film that failed for this reason.
std::string FilmNotMade(const std::string& why) {
  return FillIn(Translate(graphics::TextLanguage, "Der Film konnte nicht berechnet werden: %s"),
                {why});
}

// The whole lines that the process has written to stderr since the last call: each progress
// line is shown and gives the process another spell of silence.
void ReadProgress() {
  filmErrors += film->readAllStandardError();
  for (qsizetype end; (end = filmErrors.indexOf('\n', errorsRead)) >= 0; errorsRead = end + 1) {
    const std::string_view line(filmErrors.constData() + errorsRead,
                                static_cast<std::size_t>(end - errorsRead));
    const int percent = animation::ReadProgressLine(line, graphics::TextLanguage);
    if (percent < 0) continue;
    silence->start(FilmSilenceMilliseconds);
    if (TheMainWindow) TheMainWindow->Animation().FilmProgress(percent);
  }
}

// The film process has ended: the film handed on, or the failure. Runs from the event loop.
void FilmEnded(int exitCode, QProcess::ExitStatus status) {
  QProcess* ended = film;
  film = nullptr;
  ended->deleteLater();
  silence->stop();
  filmBytes += ended->readAllStandardOutput();
  filmErrors += ended->readAllStandardError();
  const QByteArray bytes = std::move(filmBytes);
  filmBytes.clear();
  std::string why;
  const graphics::Language language = graphics::TextLanguage;
  if (silenced) {
    why = FillIn(Translate(language, "Das Programm meldete %d Sekunden lang keinen Fortschritt "
                                     "und wurde beendet."),
                 {std::to_string(FilmSilenceMilliseconds / 1000)});
  } else if (status != QProcess::NormalExit) {
    why = Translate(language, "Das Programm brach ab.");
  } else if (exitCode != 0) {
    why = FilmFailure(QString::fromUtf8(filmErrors), exitCode);
  }
  if (!why.empty()) {
    if (TheMainWindow) TheMainWindow->Animation().FilmFailed(FilmNotMade(why));
    return;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (TheMainWindow) {
    TheMainWindow->Animation().FilmDone(std::vector<std::uint8_t>(data, data + bytes.size()));
  }
}

// The silence limit from VENUSBAHN_FILM_SILENCE_SECONDS, if it holds a whole number of
// seconds from 1 to 3600; otherwise FilmSilenceMilliseconds stays.
void TakeSilenceLimitFromEnvironment() {
  const char* text = std::getenv("VENUSBAHN_FILM_SILENCE_SECONDS");
  if (text == nullptr) return;
  int seconds = 0;
  const std::string_view value(text);
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error == std::errc() && end == value.data() + value.size() && seconds >= 1 &&
      seconds <= 3600) {
    FilmSilenceMilliseconds = seconds * 1000;
  }
}

}  // namespace

void RunFilmProcess(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list.push_back(QString::fromStdString(argument));
  const QString program = FilmProgram.empty() ? QCoreApplication::applicationFilePath()
                                              : QString::fromStdString(FilmProgram);
  film = new QProcess(TheMainWindow);
  filmBytes.clear();
  filmErrors.clear();
  errorsRead = 0;
  silenced = false;
  if (silence == nullptr) {
    TakeSilenceLimitFromEnvironment();
    silence = new QTimer(qApp);
    silence->setSingleShot(true);
    QObject::connect(silence, &QTimer::timeout, [] {
      silenced = true;
      film->kill();  // SIGKILL: also a stopped process ends; FilmEnded reports it
    });
  }
  // The process ends with this one, also when this one is killed or crashes. In the child
  // between fork and exec: only async-signal-safe calls.
  film->setChildProcessModifier([parent = ::getpid()] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);  // this process ended before the call
  });
  QObject::connect(film, &QProcess::readyReadStandardOutput,
                   [] { filmBytes += film->readAllStandardOutput(); });
  QObject::connect(film, &QProcess::readyReadStandardError, ReadProgress);
  QObject::connect(film, &QProcess::finished, FilmEnded);
  QObject::connect(film, &QProcess::errorOccurred, [program](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the other errors end in FilmEnded
    silence->stop();
    film->deleteLater();
    film = nullptr;
    if (TheMainWindow) {
      TheMainWindow->Animation().FilmFailed(FilmNotMade(
          FillIn(Translate(graphics::TextLanguage, "Das Programm \"%s\" startet nicht."),
                 {QStringToCp1252(program)})));
    }
  });
  silence->start(FilmSilenceMilliseconds);
  film->start(program, list, QIODevice::ReadOnly);
}

void EndFilmProcess() {
  if (film == nullptr) return;
  film->disconnect();
  film->kill();
  film->waitForFinished(2000);
  film = nullptr;
}

}  // namespace window
