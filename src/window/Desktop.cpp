#include "window/Desktop.h"

#include "animation/PictureFolder.h"
#include "animation/Program.h"
#include "animation/RunState.h"
#include "graphics/Ansi.h"
#include "graphics/DrawState.h"
#include "graphics/ProgramStem.h"
#include "graphics/Services.h"
#include "window/Eingabe.h"
#include "window/FensterGraf.h"
#include "window/FilmProcess.h"
#include "window/WindowSystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace window {
namespace {

// Whether Qt is told of a display: in the environment, or by its own options -platform and
// -display (also with two dashes) before a "--".
bool HaveDisplay(int argc, char** argv) {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    std::string_view argument = argv[i];
    while (argument.starts_with('-')) argument.remove_prefix(1);
    if (argument == "platform" || argument == "display") return true;
  }
  return false;
}

}  // namespace

int RunDesktop(int argc, char** argv, const animation::CommandLine& line) {
  if (!HaveDisplay(argc, argv)) {
    const std::string name = graphics::ProgramStem(graphics::Utf8ToAnsi(argv[0]));
    std::fputs(graphics::AnsiToUtf8(
                   name + ": Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
                          "gesetzt).\nOhne Bildschirm schreibt das Programm Bilder und Filme: " +
                   name + " --help\n")
                   .c_str(),
               stderr);
    return 1;
  }
  // Qt takes the options it knows (-platform, -display, ...) out of argv.
  QApplication application(argc, argv);
  // The parameter file is the first argument that is no option.
  std::string parameterFile = graphics::AnsiToUtf8(line.parameterFile);
  std::vector<char*> units = {argv[0]};
  if (!parameterFile.empty()) units.push_back(parameterFile.data());
  animation::InitializeUnits(static_cast<int>(units.size()), units.data());
  if (line.fromMenu) animation::PictureFolder = animation::UserPicturesFolder();
  FinalizeUnits = animation::FinalizeUnits;
  AskAnswer = AskChar;
  StartFilmProcess = RunFilmProcess;
  InstallSignalHandlers();
  WatchWindowSystem();
  animation::DefaultsLoaded = false;
  TGrundfenster grundfenster;
  CreateEingabeDialog();
  graphics::InitGraphics("Courier", 10, 0);
  graphics::SetupProc = animation::AnimationSetup;
  graphics::StepProc = animation::AnimationStep;
  grundfenster.ShowFullScreen();
  const int code = application.exec();
  animation::FinalizeUnits();
  return code;
}

}  // namespace window

// The module's entry, found by name when the program loads the window.
extern "C" int VenusbahnRunDesktop(int argc, char** argv, const animation::CommandLine* line) {
  return window::RunDesktop(argc, argv, *line);
}
