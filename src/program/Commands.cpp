#include "program/Commands.h"

#include "model/Configurations.h"
#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Text.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"
#include "program/KeyCodes.h"
#include "program/Picture.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "program/WindowState.h"

#include <algorithm>
#include <iterator>

namespace animation {
namespace {

void ToggleEarthSize() {
  // The next frame paints the Earth over with the new radius: a large disc must go now.
  const int reach = EarthRadiusPx + EarthRingWidth();
  graphics::SetFillColor(255, Background(), Background());
  const std::int64_t x = plotting::WorldToPixelX(EarthPos.X);
  const std::int64_t y = plotting::WorldToPixelY(EarthPos.Y);
  graphics::FillEllipse(x, y, reach, reach);
  // Venus's trail, which the disc may have covered, drawn again there.
  const TrailPoint corners[4] = {{x - reach, y - reach}, {x + reach, y - reach},
                                 {x + reach, y + reach}, {x - reach, y + reach}};
  ForEachTrailRun(
      VenusTrail, corners, 4,
      [](int row, int x0, int x1) { graphics::Line(x0, row, x1, row, graphics::Magenta); },
      graphics::LineWidth - 1);
  LargeEarth = !LargeEarth;
  SetEarthSize();
}

// The view from the Earth on or off. The window changes at once, so the shapes, the trail and
// the label (the longer one) go now, in the window they were drawn in.
void ToggleGeocentric() {
  EraseTrail();  // first: the shapes then need not draw the trail again where they were
  graphics::OutTextXY(0, LabelBottom(), FrameLabel(), Background());
  EraseShapes();
  Geocentric = !Geocentric;
  SetUpView();
  UpdatePositions(ModelTime);
}

// Every pixel changes colour: the screen is cleared in the new background with Venus's trail
// drawn again whole, and the next frame draws everything else.
void ToggleDark() {
  Dark = !Dark;
  UseBackground();
  ClearAndRedrawTrail();
}

// The projector scale's next step: 1, 1.5, 2, 3 and back to 1 (also from 4, which only the
// command line gives). Everything on the screen goes; the next frame draws it at the new sizes.
void StepScale() {
  constexpr double kSteps[] = {1.5, 2, 3};
  double next = 1;
  for (const double step : kSteps) {
    if (step > graphics::SizeScale) {
      next = step;
      break;
    }
  }
  graphics::SizeScale = next;
  SetSizes();
  ClearAndRedrawTrail();
}

// The frame cycle lands this tick's step on the event and stands still there.
void JumpTo(const ConfigurationEvent& event) {
  JumpEvent = event;
  EventStop = true;
}

void Faster() {
  if (TimeStep * 2 <= MaxTimeStep) TimeStep = TimeStep * 2;
}

void Slower() {
  if (TimeStep * 0.5L >= MinTimeStep) TimeStep = TimeStep * 0.5L;
}

// The set-up runs inside this command; with questions to answer it ends with their answers.
void Restart() {
  Stopped = true;
  AnimationSetup();
}

// The trail of one frame does not fit the other: it starts anew.
void ToggleFrame() {
  Synodic = !Synodic;
  EraseTrail();
}

void ToggleTrail() {
  ShowTrail = !ShowTrail;
  EraseTrail();
}

// The menu's and the page's labels are UTF-8, the help box's lines code page 1252.
constexpr Command kCommands[] = {
    {window::key::Right, "\u2192", "ArrowRight", "schneller", "schneller",
     "->  <-    schneller, langsamer", Faster},
    {window::key::Left, "\u2190", "ArrowLeft", "langsamer", "langsamer", "", Slower},
    {'-', "-", "-", "Zeitrichtung umkehren", "Zeitrichtung",
     "-         Zeit vorw\xE4rts / r\xFC" "ckw\xE4rts",
     [] { TimeDirection = -TimeDirection; }},
    {'e', "e", "e", "Einzelschritt ein/aus", "Einzelschritt", "e         Einzelschritt ein / aus",
     [] { SingleStep = !SingleStep; }},
    {'p', "p", "p", "Pause bis zur n\u00E4chsten Taste", "Pause",
     "p         Pause bis zur n\xE4" "chsten Taste", PauseOn},
    {'r', "r", "r", "siderisch/synodisch", "siderisch/synodisch",
     "r         siderisch / synodisch", ToggleFrame},
    {'z', "z", "z", "Schatten ein/aus", "Schatten", "z         Schatten ein / aus",
     [] { ShowShadow = !ShowShadow; }},
    {'g', "g", "g", "gro\u00DFe/kleine Erde", "gro\u00DFe/kleine Erde",
     "g         gro\xDF" "e / kleine Erde", ToggleEarthSize},
    {'w', "w", "w", "Erde in der Mitte ein/aus", "von der Erde",
     "w         Erde in der Mitte ein / aus", ToggleGeocentric},
    {'b', "b", "b", "Bahnspur der Venus ein/aus", "Bahnspur",
     "b         Bahnspur der Venus ein / aus", ToggleTrail},
    {'i', "i", "i", "Tag, Schrittweite, Elongation ein/aus", "Info",
     "i         Tag, Schrittweite, Elongation", [] { ShowInfo = !ShowInfo; }},
    {'n', "n", "n", "n\u00E4chstes Ereignis", "n\u00E4chstes Ereignis",
     "n  v      n\xE4" "chstes / voriges Ereignis",
     [] { JumpTo(EventAhead(ModelTime, TimeDirection)); }},
    {'v', "v", "v", "voriges Ereignis", "voriges Ereignis", "",
     [] { JumpTo(EventBehind(ModelTime, TimeDirection)); }},
    {'a', "a", "a", "Venus von der Erde aus gesehen ein/aus", "Venus von der Erde",
     "a         Venus von der Erde aus gesehen", [] { ShowVenusView = !ShowVenusView; }},
    {'d', "d", "d", "schwarzer/wei\u00DFer Hintergrund", "dunkel/hell",
     "d  +      dunkel / hell, gr\xF6\xDF" "er / kleiner", ToggleDark},
    {'+', "+", "+", "gr\u00F6\u00DFer/kleiner", "gr\u00F6\u00DFer/kleiner", "", StepScale},
    {'l', "l", "l", "Legende unten ein/aus", "Legende", "l         Legende unten ein / aus",
     ToggleLegend},
    {'s', "s", "s", "Bild speichern", "Bild", "s         Bild speichern", StorePicture},
    {'f', "f", "f", "Film speichern", "Film", "f         Film speichern", StoreFilm},
    {'h', "h", "h", "Hilfe", "Hilfe", "h         diese Hilfe", [] { HelpShown = true; }},
    {window::key::Esc, "Esc", "Escape", "neu beginnen", "Neustart", "Esc       neu beginnen",
     Restart},
    {kEndProgram, "Strg+C", "", "Beenden", "Ende", "Strg+C    Programm beenden", nullptr},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

const std::vector<std::string>& HelpLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> made = {"Tasten (alle auch im Men\xFC der rechten Maustaste)", ""};
    for (const Command& command : kCommands) {
      if (!command.helpLine.empty()) made.emplace_back(command.helpLine);
    }
    made.emplace_back("");
    made.emplace_back("Eine beliebige Taste schlie\xDFt die Hilfe.");
    return made;
  }();
  return lines;
}

void ApplyCommand(int code) {
  for (const Command& command : kCommands) {
    if (command.code == code && command.action != nullptr) {
      command.action();
      return;
    }
  }
}

bool HasCommand(int code) {
  return std::any_of(std::begin(kCommands), std::end(kCommands), [code](const Command& command) {
    return command.code == code && command.action != nullptr;
  });
}

void PauseOn() { Paused = true; }

void PauseOff() { Paused = false; }

void Click() {
  if (Paused || EventStop) window::QueueKey(0);
}

}  // namespace animation
