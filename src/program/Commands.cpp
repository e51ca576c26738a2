#include "program/Commands.h"

#include "model/Calendar.h"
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
#include <cstddef>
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

// The real sky on, from the computer's clock, or off, back to the teaching model's start
// time as a restart without a date leaves it; the other settings stay. Time jumps: Venus's
// trail begins afresh, and the frame label (the longer one) goes now.
void ToggleRealSky() {
  EraseTrail();
  graphics::OutTextXY(0, 2 * graphics::TextWidthT, FrameLabel(), Background());
  UseRealSky(!RealSkyOn());
  ModelTime = RealSkyOn() ? ClockTime() : FirstTime;
  JumpEvent.reset();
}

void ToggleTrail() {
  ShowTrail = !ShowTrail;
  EraseTrail();
}

using graphics::ToTranslate;

// The menu's and the page's labels are UTF-8, the help box's texts code page 1252; all German,
// translated where they are shown.
constexpr Command kCommands[] = {
    {window::key::Right, "\u2192", "ArrowRight", ToTranslate("schneller"),
     ToTranslate("schneller"), "->  <-", ToTranslate("schneller, langsamer"), Faster},
    {window::key::Left, "\u2190", "ArrowLeft", ToTranslate("langsamer"), ToTranslate("langsamer"),
     "", "", Slower},
    {'-', "-", "-", ToTranslate("Zeitrichtung umkehren"), ToTranslate("Zeitrichtung"), "-",
     ToTranslate("Zeit vorw\xE4rts / r\xFC" "ckw\xE4rts"),
     [] { TimeDirection = -TimeDirection; }},
    {'e', "e", "e", ToTranslate("Einzelschritt ein/aus"), ToTranslate("Einzelschritt"), "e",
     ToTranslate("Einzelschritt ein / aus"), [] { SingleStep = !SingleStep; }},
    {'p', "p", "p", ToTranslate("Pause bis zur n\u00E4chsten Taste"), ToTranslate("Pause"), "p",
     ToTranslate("Pause bis zur n\xE4" "chsten Taste"), PauseOn},
    {'r', "r", "r", ToTranslate("siderisch/synodisch"), ToTranslate("siderisch/synodisch"), "r",
     ToTranslate("siderisch / synodisch"), ToggleFrame},
    {'z', "z", "z", ToTranslate("Schatten ein/aus"), ToTranslate("Schatten"), "z",
     ToTranslate("Schatten ein / aus"), [] { ShowShadow = !ShowShadow; }},
    {'g', "g", "g", ToTranslate("gro\u00DFe/kleine Erde"), ToTranslate("gro\u00DFe/kleine Erde"),
     "g", ToTranslate("gro\xDF" "e / kleine Erde"), ToggleEarthSize},
    {'w', "w", "w", ToTranslate("Erde in der Mitte ein/aus"), ToTranslate("von der Erde"), "w",
     ToTranslate("Erde in der Mitte ein / aus"), ToggleGeocentric},
    {'b', "b", "b", ToTranslate("Bahnspur der Venus ein/aus"), ToTranslate("Bahnspur"), "b",
     ToTranslate("Bahnspur der Venus ein / aus"), ToggleTrail},
    {'i', "i", "i", ToTranslate("Tag, Schrittweite, Elongation ein/aus"), ToTranslate("Info"), "i",
     ToTranslate("Tag, Schrittweite, Elongation"), [] { ShowInfo = !ShowInfo; }},
    {'n', "n", "n", ToTranslate("n\u00E4chstes Ereignis"), ToTranslate("n\u00E4chstes Ereignis"),
     "n  v", ToTranslate("n\xE4" "chstes / voriges Ereignis"),
     [] { JumpTo(EventAhead(ModelTime, TimeDirection)); }},
    {'v', "v", "v", ToTranslate("voriges Ereignis"), ToTranslate("voriges Ereignis"), "", "",
     [] { JumpTo(EventBehind(ModelTime, TimeDirection)); }},
    {'a', "a", "a", ToTranslate("Venus von der Erde aus gesehen ein/aus"),
     ToTranslate("Venus von der Erde"), "a", ToTranslate("Venus von der Erde aus gesehen"),
     [] { ShowVenusView = !ShowVenusView; }},
    {'k', "k", "k", ToTranslate("wirklicher Himmel ein/aus"), ToTranslate("wirklicher Himmel"),
     "k", ToTranslate("wirklicher Himmel ein / aus"), ToggleRealSky},
    {'d', "d", "d", ToTranslate("schwarzer/wei\u00DFer Hintergrund"), ToTranslate("dunkel/hell"),
     "d  +", ToTranslate("dunkel / hell, gr\xF6\xDF" "er / kleiner"), ToggleDark},
    {'+', "+", "+", ToTranslate("gr\u00F6\u00DFer/kleiner"),
     ToTranslate("gr\u00F6\u00DFer/kleiner"), "", "", StepScale},
    {'l', "l", "l", ToTranslate("Legende unten ein/aus"), ToTranslate("Legende"), "l",
     ToTranslate("Legende unten ein / aus"), ToggleLegend},
    {'s', "s", "s", ToTranslate("Bild speichern"), ToTranslate("Bild"), "s",
     ToTranslate("Bild speichern"), StorePicture},
    {'f', "f", "f", ToTranslate("Film speichern"), ToTranslate("Film"), "f",
     ToTranslate("Film speichern"), StoreFilm},
    {'h', "h", "h", ToTranslate("Hilfe"), ToTranslate("Hilfe"), "h", ToTranslate("diese Hilfe"),
     [] { HelpShown = true; }},
    {window::key::Esc, "Esc", "Escape", ToTranslate("neu beginnen"), ToTranslate("Neustart"), "Esc",
     ToTranslate("neu beginnen"), Restart},
    {kEndProgram, ToTranslate("Strg+C"), "", ToTranslate("Beenden"), ToTranslate("Ende"), "Strg+C",
     ToTranslate("Programm beenden"), nullptr},
};

// The help box's text column begins here: the keys stand before it.
constexpr std::size_t kHelpTextColumn = 10;

}  // namespace

std::span<const Command> Commands() { return kCommands; }

std::vector<std::string> HelpLines(graphics::Language language) {
  using graphics::Translate;
  // The page has no menu and leaves Ctrl+C to the browser: its buttons and the key "Ende".
  const bool page = graphics::PageTexts;
  std::vector<std::string> lines = {
      page ? Translate(language, "Tasten (alle auch als Kn\xF6pfe der Leiste unten)")
           : Translate(language, "Tasten (alle auch im Men\xFC der rechten Maustaste)"),
      ""};
  for (const Command& command : kCommands) {
    if (command.helpText.empty()) continue;
    if (page && command.code == kEndProgram) {
      // xgettext:no-c-format
      lines.push_back(Translate(language, "Ende      Programm beenden"));
      continue;
    }
    std::string keys = Translate(language, command.helpKeys);
    keys.resize(std::max(keys.size() + 1, kHelpTextColumn), ' ');
    lines.push_back(keys + Translate(language, command.helpText));
  }
  lines.emplace_back("");
  lines.emplace_back(Translate(language, "Eine beliebige Taste schlie\xDFt die Hilfe."));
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
