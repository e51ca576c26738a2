#include "animation/Commands.h"

#include "animation/Configurations.h"
#include "animation/Orbits.h"
#include "animation/Overlays.h"
#include "animation/Picture.h"
#include "animation/Program.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "plotting/WorldWindow.h"

namespace animation {
namespace {

void ToggleEarthSize() {
  // The next frame paints the Earth over with the new radius: a large disc must go now.
  graphics::SetFillColor(255, graphics::White, graphics::White);
  graphics::FillEllipse(plotting::WorldToPixelX(EarthPos.X), plotting::WorldToPixelY(EarthPos.Y),
                        EarthRadiusPx, EarthRadiusPx);
  LargeEarth = !LargeEarth;
  SetEarthSize();
}

// The frame cycle lands this tick's step on the event and stands still there.
void JumpTo(const ConfigurationEvent& event) {
  JumpEvent = event;
  EventStop = true;
}

}  // namespace

void ApplyCommand(int code) {
  switch (code) {
    case 13:  // Left arrow
      if (TimeStep * 0.5L >= MinTimeStep) TimeStep = TimeStep * 0.5L;
      break;
    case 14:  // Right arrow
      if (TimeStep * 2 <= MaxTimeStep) TimeStep = TimeStep * 2;
      break;
    case 27:  // Esc: the set-up runs to its end inside this command
      Stopped = true;
      graphics::SetupProc();
      break;
    case '-':
      TimeDirection = -TimeDirection;
      break;
    case 'a':
      ShowVenusView = !ShowVenusView;
      break;
    case 'e':
      SingleStep = !SingleStep;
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
      JumpTo(NextConfiguration(ModelTime));
      break;
    case 'p':
      PauseOn();
      break;
    case 'r':
      Synodic = !Synodic;
      break;
    case 's':
      StorePicture();
      break;
    case 'v':
      JumpTo(PreviousConfiguration(ModelTime));
      break;
    case 'z':
      ShowShadow = !ShowShadow;
      break;
    default:
      break;
  }
}

void PauseOn() { Paused = true; }

void PauseOff() { Paused = false; }

}  // namespace animation
