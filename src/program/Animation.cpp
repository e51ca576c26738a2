#include "program/Animation.h"

#include "export/Film.h"
#include "export/GIF.h"
#include "export/ScreenCapture.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Services.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"
#include "program/Commands.h"
#include "program/Picture.h"
#include "program/PictureFolder.h"
#include "program/Program.h"
#include "program/RunParameters.h"
#include "program/RunState.h"
#include "program/WindowState.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace animation {
namespace {

// The drawing layer and the run state are the program's own: one animation or offscreen
// drawing works on them at a time.
bool inUse = false;

void Claim() {
  if (inUse) throw std::logic_error("one animation at a time");
  inUse = true;
}

void EndUnits();

// Runs a start's steps on the claimed units; a start that fails gives them back, so that the
// next one can begin (the page starts again after a bad address).
template <typename Steps>
void Start(const Steps& steps) {
  Claim();
  try {
    steps();
  } catch (...) {
    EndUnits();
    throw;
  }
}

// The units afresh with this command line (argument 0 first, UTF-8).
void StartUnits(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  InitializeUnits(static_cast<int>(argv.size()), argv.data());
}

void EndUnits() {
  graphics::DrawCanvas = nullptr;
  FinalizeUnits();
  window::UseHost(nullptr);
  inUse = false;
}

// The canvas that stands for the screen, in the window's font, blank.
void UseScreen(graphics::Canvas& canvas) {
  graphics::UseCanvas(canvas);
  graphics::InitGraphics();
}


}  // namespace

Animation::Animation(window::Host& host, int width, int height, const StartOptions& options) {
  Start([&] {
    std::vector<std::string> arguments = {options.programPath};
    if (!options.parameterFile.empty()) arguments.push_back(options.parameterFile);
    StartUnits(arguments);
    PictureFolder = options.pictureFolder;
    PauseAfterFrame = options.pauseAfterFrame;
    FirstRealSkyTime = options.realSkyTime;
    graphics::TextLanguage = options.language;
    graphics::PageTexts = options.pageTexts;
    window::UseHost(&host);
    canvas_ = std::make_unique<graphics::Canvas>(width, height);
    UseScreen(*canvas_);
  });
}

Animation::~Animation() { EndUnits(); }

void Animation::TakeAddress(const CommandLine& line, long double step, bool settingsGiven,
                            bool trail) {
  SettingsGiven = settingsGiven;
  if (SettingsGiven) {
    LoadDefaults();
    TakeSettings(line);
    ShowTrail = trail;
  }
  // "k" goes back to the teaching model at FirstTime: its start, whatever date the real sky
  // started at.
  FirstTime = line.realSky ? StartTime : line.day;
  FirstRealSkyTime = line.realSky ? std::optional(line.day) : std::nullopt;
  FirstStep = step;
  graphics::SizeScale = line.scale;  // a setting that asks no question: taken in any case
  UseScreen(*canvas_);
}

graphics::Canvas& Animation::Resize(int width, int height) {
  const Mapping before = CurrentMapping();
  auto canvas = std::make_unique<graphics::Canvas>(width, height);
  UseScreen(*canvas);
  canvas_ = std::move(canvas);
  if (QuestionWaiting()) {
    AskRunParameters();
    return *canvas_;
  }
  if (!window::SetupDone) return *canvas_;
  SetSizes();  // first: the layout measures the texts in the scene's fonts
  SetUpView();
  VenusTrail = Carried(VenusTrail, before, width, height);
  ClearAndRedrawTrail();
  PaintFrame(ModelTime);
  if (HelpShown) DrawHelpBox(HelpLines(graphics::TextLanguage));
  return *canvas_;
}

void Animation::ClientSize(int width, int height) {
  graphics::ClientWidth = width;
  graphics::ClientHeight = height;
}

void Animation::Tick() { AnimationStep(); }

void Animation::Answer(char answer) { animation::Answer(answer); }

void Animation::Key(int code) { window::QueueKey(code); }

void Animation::Click() { animation::Click(); }

void Animation::Tap() {
  if (!window::SetupDone) return;
  if (SingleStep && !Paused && !EventStop) {
    window::QueueKey(0);
  } else {
    animation::Click();
  }
}

void Animation::FilmProgress(int percent) { animation::FilmProgress(percent); }

void Animation::FilmDone(const std::vector<std::uint8_t>& bytes) { animation::FilmDone(bytes); }

void Animation::FilmFailed(const std::string& message) { animation::FilmFailed(message); }

Offscreen::Offscreen(const CommandLine& line, const std::string& programPath, bool pageTexts)
    : line_(line) {
  Start([&] {
    StartUnits({programPath});
    graphics::TextLanguage = line.language;
    graphics::PageTexts = pageTexts;
    canvas_ = std::make_unique<graphics::Canvas>(line.width, line.height);
    graphics::UseCanvas(*canvas_);
    graphics::SetTextStyle(10, 0);
    LoadDefaults();
    TakeSettings(line);
    graphics::ClearScreen();
    SetUpOrbits();
    // The step that the information lines show: a film's is the days between its frames.
    TimeStep = line.task == Task::Film ? line.spacing : line.step;
  });
}

Offscreen::~Offscreen() { EndUnits(); }

void Offscreen::Frame(long double t) { PaintFrame(t); }

void Offscreen::Picture(const graphics::ByteSink& sink) {
  // The capture is taken after drawing: it reads the canvas's pixels where they are then.
  PaintFrame(line_.day);
  exporting::EncodeGif(exporting::CanvasImage(), line_.width, line_.height, sink);
}

void Offscreen::Film(const graphics::ByteSink& sink,
                     const std::function<void(int percent)>& progress) {
  exporting::FilmWriter film(exporting::CanvasImage(), line_.width, line_.height,
                            line_.delay / kDelayUnit);
  int reported = 0;
  for (int k = 0; k < line_.frames; ++k) {
    PaintFrame(FrameTime(line_, k));
    film.AddFrame();
    const int percent = static_cast<int>(100LL * (k + 1) / line_.frames);
    if (percent != reported) progress(percent);
    reported = percent;
  }
  film.Encode(sink);
}

}  // namespace animation
