// Fixture of the animation's tests: the core's canvas (or the desktop's window) with the
// default palette, a cleared screen and the orbits set up for the run flags a test chooses;
// helpers to read the canvas as colour indices, to draw frames without the pause, and the
// model time that ticks reach.
#pragma once

#include "CoreTestSupport.h"

#include "picture/DrawState.h"
#include "picture/Orbits.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"
#include "program/Commands.h"
#include "program/Program.h"


#include <array>
#include <string>

namespace animation {

// Model time after n ticks from t, each adding one step as AdvanceTime does, one rounded sum
// at a time; the step is the one the animation has now unless another is given.
inline long double After(long double t, int n = 1, long double step = TimeDirection * TimeStep) {
  for (int i = 0; i < n; ++i) t = t + step;
  return t;
}

// On the core's canvas (CoreTest) or in the desktop's window (GuiTest).
template <typename Base>
class AnimationTestOn : public Base {
 protected:
  void SetUp() override {
    // A parameter file that does not exist: the set-up asks no questions.
    this->StartUnits({"/usr/bin/venusbahn", "/nonexistent/venusbahn-parameters"});
    graphics::SetDefaultPalette();
    graphics::ClearScreen();
    SetUp(false, false, false);
  }

  // A new run with these flags, time forwards, as a set-up leaves it: nothing drawn yet.
  void SetUp(bool synodic, bool shadow, bool largeEarth, bool geocentric = false,
             bool trail = false) {
    Synodic = synodic;
    ShowShadow = shadow;
    LargeEarth = largeEarth;
    Geocentric = geocentric;
    ShowTrail = trail;
    ClearTrail(VenusTrail);
    TimeDirection = 1;
    Stopped = Paused = false;
    SetUpOrbits();
  }

  // One tick of the running animation without the pause: the key, the step, the frame.
  void Step(int key = 0) {
    ApplyCommand(key);
    AdvanceTime();
    PaintFrame(ModelTime);
  }

  int At(int x, int y) { return graphics::GetPixelIndex(x, y); }
  int At(TestPoint p) { return At(p.x(), p.y()); }

  static TestPoint Pixel(const plotting::CartesianVector& v) {
    return {plotting::WorldToPixelX(v.X), plotting::WorldToPixelY(v.Y)};
  }

  // How many pixels of the canvas show each of the sixteen colours (index 16: others).
  std::array<int, 17> Histogram() {
    std::array<int, 17> counts{};
    const TestImage image(this->canvas());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const int index = At(x, y);
        ++counts[index < 16 ? index : 16];
      }
    }
    return counts;
  }

  // True when a pixel of the square of half-width `reach` around p has the colour.
  bool Near(TestPoint p, int color, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (At(p.x() + dx, p.y() + dy) == color) return true;
      }
    }
    return false;
  }
};

using AnimationTest = AnimationTestOn<CoreTest>;

}  // namespace animation
