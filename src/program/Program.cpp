#include "program/Program.h"

#include "export/Film.h"
#include "export/GIF.h"
#include "export/ScreenCapture.h"
#include "model/Configurations.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/TitlePage.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"
#include "program/Animation.h"
#include "program/CommandLine.h"
#include "program/Commands.h"
#include "program/Host.h"
#include "program/PictureFolder.h"
#include "program/RunParameters.h"
#include "program/RunState.h"
#include "program/WindowState.h"
#include "system/CodePage1252.h"
#include "system/Files.h"
#include "system/ProgramStem.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace animation {
namespace {

// Text in code page 1252 to a stream, in UTF-8 as the terminal shows it.
void Print(std::FILE* stream, const std::string& text) {
  std::fputs(graphics::Cp1252ToUtf8(text).c_str(), stream);
}

// Descriptors 0 to 2 that the caller left closed are opened on /dev/null, before anything
// else is opened that would take their numbers: the display's connection or a file as
// descriptor 1 would receive the picture, as 2 the messages. Returns whether standard output
// was closed.
bool OpenClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) outputClosed = true;
    // The lowest free number, which is this one: the ones below it are open by now.
    ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
  return outputClosed;
}

// Writes all bytes to standard output; a failure throws with a message in the language.
void WriteToStandardOutput(const std::uint8_t* bytes, std::size_t count,
                           graphics::Language language) {
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(language, "Die Standardausgabe nimmt nichts an: %s."),
          {graphics::FileErrorReason(errno, language)}));
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// Writes a picture or a film to line.target: a new file, or standard output for "-". The
// file is made before `produce` draws anything, so that a target that cannot be written is
// told at once, not after every frame of a film was drawn. `failure` is what a file that
// cannot be written says (graphics::kPictureNotSaved, kFilmNotSaved).
void WriteTarget(const CommandLine& line, std::string_view failure,
                 const graphics::ByteProducer& produce) {
  if (line.target == "-") {
    produce([&line](const std::uint8_t* bytes, std::size_t count) {
      WriteToStandardOutput(bytes, count, line.language);
    });
    return;
  }
  const std::string path = graphics::Cp1252ToUtf8(line.target);
  graphics::WriteNewFile({line.language, failure}, [&](int) { return path; }, 1, produce);
}

// The signals that end a picture or a film early, each with its line (UTF-8, made before
// the drawing: the handler may only call async-signal-safe functions).
struct Interruption {
  int signal;
  const char* name;
  std::string line;
};
Interruption interruptions[] = {{SIGINT, "SIGINT", {}}, {SIGTERM, "SIGTERM", {}},
                                {SIGHUP, "SIGHUP", {}}};

// Removes the temporary file, says why the program ends, and ends it with 128 + the signal's
// number, as a shell reports a process that a signal ended.
void OnInterruption(int signal) {
  graphics::RemoveTemporaryFile();
  for (const Interruption& interruption : interruptions) {
    if (interruption.signal != signal) continue;
    [[maybe_unused]] const auto written =
        ::write(STDERR_FILENO, interruption.line.data(), interruption.line.size());
  }
  ::_exit(128 + signal);
}

// The lines that the signals' handler writes, in the language (`name` is the program's, code
// page 1252). The signals wait meanwhile: the handler never reads a line half changed.
void SetInterruptionLines(const std::string& name, graphics::Language language) {
  sigset_t signals, before;
  sigemptyset(&signals);
  for (const Interruption& interruption : interruptions) sigaddset(&signals, interruption.signal);
  sigprocmask(SIG_BLOCK, &signals, &before);
  for (Interruption& interruption : interruptions) {
    interruption.line = graphics::Cp1252ToUtf8(
        name + ": " +
        graphics::FillIn(graphics::Translate(language, "Abgebrochen durch das Signal %s."),
                         {interruption.name}) +
        "\n");
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// From here on SIGINT, SIGTERM and SIGHUP end the program with a line in the language (`name`
// is the program's, code page 1252) and leave no temporary file; a reader of standard output
// that goes away is a failure like any other (EPIPE) instead of ending the program without a
// word. Installed first of all, so that no moment of the start is without them; the window
// puts its own in their place once it runs.
void HandleInterruptions(const std::string& name, graphics::Language language) {
  SetInterruptionLines(name, language);
  for (Interruption& interruption : interruptions) {
    struct sigaction action {};
    action.sa_handler = OnInterruption;
    sigfillset(&action.sa_mask);
    sigaction(interruption.signal, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

// A picture or a film: the frames drawn by the window's own drawing code, on a canvas of the
// size asked for in place of the window's. Returns the exit code.
int WriteWithoutWindow(const CommandLine& line, bool outputClosed, const char* argument0) {
  Offscreen drawing(line, argument0);
  int code = 0;
  try {
    // A file of that name is never replaced: say so before drawing a film for nothing.
    std::error_code error;
    if (line.target != "-" &&
        std::filesystem::is_directory(graphics::Cp1252ToUtf8(line.target), error)) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(line.language,
                              "\"%s\" ist ein Ordner; geschrieben wird nur eine neue Datei."),
          {line.target}));
    }
    if (line.target != "-" &&
        std::filesystem::symlink_status(graphics::Cp1252ToUtf8(line.target), error).type() !=
            std::filesystem::file_type::not_found) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(line.language,
                              "\"%s\" gibt es schon; eine vorhandene Datei wird nie ersetzt."),
          {line.target}));
    }
    // Descriptor 1 is /dev/null now: writing to it would succeed.
    if (line.target == "-" && outputClosed) {
      throw std::runtime_error(graphics::Translate(
          line.language, "Die Standardausgabe nimmt nichts an: sie ist geschlossen."));
    }
    if (line.task == Task::Picture) {
      WriteTarget(line, graphics::kPictureNotSaved,
                  [&](const graphics::ByteSink& sink) { drawing.Picture(sink); });
    } else {
      WriteTarget(line, graphics::kFilmNotSaved, [&](const graphics::ByteSink& sink) {
        // With --progress: each new percentage as its ProgressLine, from 0 on.
        const auto report = [&line](int percent) {
          if (!line.progress) return;
          std::fputs((ProgressLine(percent, line.language) + "\n").c_str(), stderr);
        };
        report(0);
        drawing.Film(sink, report);
      });
    }
  } catch (const std::exception& error) {
    Print(stderr, graphics::ProgName + ": " + error.what() + "\n");
    code = 2;
  }
  return code;
}

// The table of the real sky's events on standard output. Returns the exit code.
int WriteEvents(const CommandLine& line, bool outputClosed, const std::string& name) {
  std::string table;
  for (const std::string& row : EventTable(line.day, line.day + line.days, line.language)) {
    table += row + "\n";
  }
  const std::string text = graphics::Cp1252ToUtf8(table);
  try {
    // Descriptor 1 is /dev/null now: writing to it would succeed.
    if (outputClosed) {
      throw std::runtime_error(graphics::Translate(
          line.language, "Die Standardausgabe nimmt nichts an: sie ist geschlossen."));
    }
    WriteToStandardOutput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                          line.language);
  } catch (const std::exception& error) {
    Print(stderr, name + ": " + error.what() + "\n");
    return 2;
  }
  return 0;
}

}  // namespace

void Initialize(int argc, char** argv) {
  Stopped = false;
  Paused = false;
  DefaultsLoaded = false;
  SettingsGiven = false;
  EventStop = HelpShown = false;
  JumpEvent.reset();
  PictureCount = 0;
  BaseName.clear();
  PictureFolder.clear();
  Arguments.clear();
  for (int i = 0; i < argc; ++i) Arguments.push_back(graphics::Utf8ToCp1252(argv[i]));
  if (Arguments.empty()) Arguments.emplace_back();
}

void Finalize() {
  BaseName.clear();
  Arguments.clear();
}

void InitializeUnits(int argc, char** argv) {
  graphics::Initialize(argc > 0 ? argv[0] : "");
  window::Initialize();
  plotting::InitializeWorldWindow();
  plotting::InitializeTitlePage();
  InitializeOrbits();
  InitializeScene();
  InitializeOverlays();
  InitializeLook();
  InitializeRunParameters();
  Initialize(argc, argv);
}

void FinalizeUnits() {
  Finalize();
  window::Finalize();
  graphics::Finalize();
}

void LoadDefaults() {
  BaseName = graphics::ProgramStem(Argument(0));
  graphics::SetDefaultPalette();
  UseBackground();
  DefaultsLoaded = true;
  PictureCount = 0;
  LargeEarth = false;
  TimeDirection = 1;
  Synodic = false;
  ShowShadow = false;
  if (ArgumentCount() >= 1) ReadRunParameters();
  if (ArgumentCount() == 0 || !graphics::FileExists(Argument(1))) {
    SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n';
  }
}

namespace {

// A set-up is running: a tick that arrives inside it (from an event loop that something in
// it runs) does nothing.
bool settingUp = false;

// The end of a set-up, once the settings are there: the orbits, and the frame cycle runs.
void FinishSetup() {
  SetUpOrbits();
  window::SetupDone = true;
  Stopped = false;
  Paused = EventStop = HelpShown = false;
  JumpEvent.reset();
}

}  // namespace

void AnimationSetup() {
  if (settingUp || QuestionWaiting() || !window::TheHost().WindowActive()) return;
  settingUp = true;
  struct Done {
    ~Done() { settingUp = false; }
  } done;
  if (!DefaultsLoaded) LoadDefaults();
  graphics::ClearScreen();
  ShadowDrawn = false;
  ClearTrail(VenusTrail);
  if (ArgumentCount() == 0 && !SettingsGiven) {
    AskRunParameters();  // the third answer finishes the set-up (Answer)
    return;
  }
  FinishSetup();
}

void Answer(char answer) {
  if (TakeAnswer(answer)) FinishSetup();
}

void AnimationStep() {
  // Inside a set-up, or a question waits for its answer: no frame, no key taken.
  if (settingUp || QuestionWaiting()) return;
  // Also a restart that ended early (an error, or the window was not active) is taken up.
  if (!window::SetupDone || Stopped) AnimationSetup();
  if (Stopped || !window::SetupDone) return;
  // After a jump, a key with a command ends the stop and does its command ("n" and "v" jump
  // on); any other key ends the stop as it ends a pause.
  if (EventStop && window::KeyPressed() &&
      HasCommand(static_cast<unsigned char>(window::KeyQueue.front()))) {
    EventStop = false;
  }
  if (window::KeyPressed() && (Paused || HelpShown || EventStop)) {
    const bool helpClosed = HelpShown;
    PauseOff();
    EventStop = HelpShown = false;
    window::ReadKey();  // the key that ends a pause or the help is never a command
    // Without a step in this tick the box would stay: the frame is drawn again in place.
    if (helpClosed && SingleStep && !window::KeyPressed()) DrawFrame(ModelTime);
  }
  if (Paused || HelpShown || EventStop) return;
  if (SingleStep && !window::KeyPressed()) return;
  ApplyCommand(window::ReadKey());
  // Esc's set-up waits for its answers: its first frame comes when it is done.
  if (Stopped) return;
  AdvanceTime();
  // Standing on an event here means this tick's key was "n" or "v": the frame shows the
  // event's time exactly, whatever (t - step) + step would give.
  if (EventStop) ModelTime = JumpEvent->time;
  DrawFrame(ModelTime);
  if (HelpShown) DrawHelpBox(HelpLines(graphics::TextLanguage));
}

int Main(int argc, char** argv, FrontEnd animate) {
  const bool outputClosed = OpenClosedStandardStreams();
  const std::string name = graphics::ProgramStem(graphics::Utf8ToCp1252(argc > 0 ? argv[0] : ""));
  const graphics::Language environment = graphics::LanguageFromEnvironment(std::getenv);
  HandleInterruptions(name, environment);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
  if (arguments.empty()) arguments.emplace_back();
  const CommandLine line = ReadCommandLine(arguments, environment);
  if (line.language != environment) SetInterruptionLines(name, line.language);
  switch (line.task) {
    case Task::Help:
      Print(stdout, HelpText(name, line.language));
      return 0;
    case Task::Version:
      Print(stdout, VersionText() + "\n");
      return 0;
    case Task::Error:
      Print(stderr, name + ": " + line.message + "\n" +
                        graphics::FillIn(graphics::Translate(line.language, "Hilfe: %s --help"),
                                         {name}) +
                        "\n");
      return 2;
    case Task::Picture:
    case Task::Film:
      return WriteWithoutWindow(line, outputClosed, argc > 0 ? argv[0] : arguments.front().data());
    case Task::Events:
      return WriteEvents(line, outputClosed, name);
    case Task::Animation:
      break;
  }
  return animate(argc, argv, line);
}

}  // namespace animation
