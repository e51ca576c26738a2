#include "animation/Commands.h"

#include "animation/Configurations.h"
#include "animation/Look.h"
#include "animation/Orbits.h"
#include "animation/Overlays.h"
#include "animation/Picture.h"
#include "animation/RunState.h"
#include "animation/Scene.h"
#include "animation/Trail.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "graphics/Text.h"
#include "plotting/WorldWindow.h"
#include "window/KeyCodes.h"
#include "window/WindowState.h"

namespace animation {
namespace {

void ToggleEarthSize() {
  // The next frame paints the Earth over with the new radius: a large disc must go now.
  const int reach = EarthRadiusPx + EarthRingWidth();
  graphics::SetFillColor(255, Background(), Background());
  graphics::FillEllipse(plotting::WorldToPixelX(EarthPos.X), plotting::WorldToPixelY(EarthPos.Y),
                        reach, reach);
  LargeEarth = !LargeEarth;
  SetEarthSize();
}

// The view from the Earth on or off. The window changes at once, so the shapes, the trail and
// the label (the longer one) go now, in the window they were drawn in.
void ToggleGeocentric() {
  EraseTrail();  // first: the shapes then need not draw the trail again where they were
  graphics::OutTextXY(0, 2 * graphics::TextWidthT, FrameLabel(), Background());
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

}  // namespace

void ApplyCommand(int code) {
  switch (code) {
    case window::key::Left:
      if (TimeStep * 0.5L >= MinTimeStep) TimeStep = TimeStep * 0.5L;
      break;
    case window::key::Right:
      if (TimeStep * 2 <= MaxTimeStep) TimeStep = TimeStep * 2;
      break;
    case window::key::Esc:  // the set-up runs to its end inside this command
      Stopped = true;
      graphics::SetupProc();
      break;
    case '-':
      TimeDirection = -TimeDirection;
      break;
    case '+':
      StepScale();
      break;
    case 'a':
      ShowVenusView = !ShowVenusView;
      break;
    case 'b':
      ShowTrail = !ShowTrail;
      EraseTrail();
      break;
    case 'd':
      ToggleDark();
      break;
    case 'e':
      SingleStep = !SingleStep;
      break;
    case 'f':
      StoreFilm();
      break;
    case 'g':
      ToggleEarthSize();
      break;
    case 'h':
      HelpShown = true;
      break;
    case 'i':
      ShowInfo = !ShowInfo;
      break;
    case 'n':
      JumpTo(EventAhead(ModelTime, TimeDirection));
      break;
    case 'p':
      PauseOn();
      break;
    case 'r':
      Synodic = !Synodic;
      EraseTrail();
      break;
    case 's':
      StorePicture();
      break;
    case 'v':
      JumpTo(EventBehind(ModelTime, TimeDirection));
      break;
    case 'w':
      ToggleGeocentric();
      break;
    case 'z':
      ShowShadow = !ShowShadow;
      break;
    default:
      break;
  }
}

bool HasCommand(int code) {
  switch (code) {
    case window::key::Left:
    case window::key::Right:
    case window::key::Esc:
    case '-':
    case '+':
    case 'a':
    case 'b':
    case 'd':
    case 'e':
    case 'f':
    case 'g':
    case 'h':
    case 'i':
    case 'n':
    case 'p':
    case 'r':
    case 's':
    case 'v':
    case 'w':
    case 'z':
      return true;
    default:
      return false;
  }
}

void PauseOn() { Paused = true; }

void PauseOff() { Paused = false; }

void Click() {
  if (Paused || EventStop) window::QueueKey(0);
}

}  // namespace animation
