#include "animation/Program.h"

#include "animation/Commands.h"
#include "animation/Orbits.h"
#include "animation/Overlays.h"
#include "animation/RunParameters.h"
#include "animation/RunState.h"
#include "animation/Scene.h"
#include "animation/Trail.h"
#include "export/GIF.h"
#include "graphics/Ansi.h"
#include "graphics/DrawState.h"
#include "graphics/Files.h"
#include "graphics/ProgramStem.h"
#include "graphics/Services.h"
#include "graphics/Shapes.h"
#include "plotting/TitlePage.h"
#include "plotting/WorldWindow.h"
#include "window/Eingabe.h"
#include "window/FensterGraf.h"
#include "window/WindowSystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace animation {
namespace {

// How many AnimationSetup calls are running: a tick that arrives inside a set-up (through a
// dialog's event loop) must not start another one, and a restart that ended early (an error,
// or the window was not active) is taken up again by the next tick.
int setupDepth = 0;

struct SetupRunning {
  SetupRunning() { ++setupDepth; }
  ~SetupRunning() { --setupDepth; }
};

bool HaveDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

void Initialize(int argc, char** argv) {
  Stopped = false;
  Paused = false;
  DefaultsLoaded = false;
  EventStop = HelpShown = false;
  JumpEvent.reset();
  PictureCount = 0;
  BaseName.clear();
  Arguments.clear();
  for (int i = 0; i < argc; ++i) Arguments.push_back(graphics::Utf8ToAnsi(argv[i]));
  if (Arguments.empty()) Arguments.emplace_back();
}

void Finalize() {
  BaseName.clear();
  Arguments.clear();
}

void InitializeUnits(int argc, char** argv) {
  exporting::Initialize();
  graphics::Initialize(argc > 0 ? argv[0] : "");
  window::Initialize();
  plotting::InitializeWorldWindow();
  plotting::InitializeTitlePage();
  InitializeOrbits();
  InitializeScene();
  InitializeOverlays();
  InitializeRunParameters();
  Initialize(argc, argv);
}

void FinalizeUnits() {
  Finalize();
  window::Finalize();
  graphics::Finalize();
}

void LoadDefaults() {
  BaseName = graphics::ProgramStem(ParamStr(0));
  graphics::SetDefaultPalette();
  DefaultsLoaded = true;
  PictureCount = 0;
  LargeEarth = false;
  TimeDirection = 1;
  Synodic = false;
  ShowShadow = false;
  if (ParamCount() >= 1) ReadRunParameters();
  if (ParamCount() == 0 || !graphics::FileExists(ParamStr(1))) {
    SynodicAnswer = ShadowAnswer = LargeEarthAnswer = 'n';
  }
}

void AnimationSetup() {
  if (!window::Grundfenster->IsActive() || setupDepth > 0) return;
  const SetupRunning running;
  if (!DefaultsLoaded) LoadDefaults();
  graphics::ClearScreen();
  ShadowDrawn = false;
  ClearTrail(VenusTrail);
  if (ParamCount() == 0) AskRunParameters();
  SetUpOrbits();
  window::SetupDone = true;
  Stopped = false;
  Paused = EventStop = HelpShown = false;
  JumpEvent.reset();
}

void AnimationStep() {
  if (!window::SetupDone || (Stopped && setupDepth == 0)) graphics::SetupProc();
  if (Stopped) return;
  if (!window::SetupDone) return;
  // After a jump, "n" and "v" jump on; any other key ends the stop as it ends a pause.
  const bool jumpOn = EventStop && window::KeyPressed() &&
                      (window::KeyQueue.front() == 'n' || window::KeyQueue.front() == 'v');
  if (window::KeyPressed() && (Paused || HelpShown || EventStop) && !jumpOn) {
    const bool helpClosed = HelpShown;
    PauseOff();
    EventStop = HelpShown = false;
    window::ReadKey();  // the key that ends a pause, a stop or the help is never a command
    // Without a step in this tick the box would stay: the frame is drawn again in place.
    if (helpClosed && SingleStep && !window::KeyPressed()) DrawFrame(ModelTime);
  }
  if (Paused || HelpShown || (EventStop && !jumpOn)) return;
  if (SingleStep && !window::KeyPressed()) return;
  ApplyCommand(window::ReadKey());
  AdvanceTime();
  // Standing on an event here means this tick's key was "n" or "v": the frame shows the
  // event's time exactly, whatever (t - step) + step would give.
  if (EventStop) ModelTime = JumpEvent->time;
  DrawFrame(ModelTime);
  if (HelpShown) DrawHelpBox();
}

int Main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::fprintf(stderr,
                 "venusbahn: Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist "
                 "gesetzt).\nOhne Bildschirm läuft das Programm in einem virtuellen X-Server, "
                 "zum Beispiel:\n  xvfb-run -s '-screen 0 1366x768x24' %s\n",
                 argc > 0 ? argv[0] : "venusbahn");
    return 1;
  }
  // The units take the command line before Qt, which removes the options it knows.
  InitializeUnits(argc, argv);
  QApplication application(argc, argv);
  window::FinalizeUnits = FinalizeUnits;
  window::InstallSignalHandlers();
  window::WatchWindowSystem();
  DefaultsLoaded = false;
  window::TGrundfenster grundfenster;
  window::CreateEingabeDialog();
  graphics::InitGraphics("Courier", 10, 0);
  graphics::SetupProc = AnimationSetup;
  graphics::StepProc = AnimationStep;
  grundfenster.ShowFullScreen();
  const int code = application.exec();
  FinalizeUnits();
  return code;
}

}  // namespace animation
