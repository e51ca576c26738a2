// Cost of one animation frame without the pause, drawn off screen on a canvas of a small and
// of a 4K screen with the shadow and the large Earth on. Prints the median per frame and the
// ratio of the two sizes; a frame's cost should not grow with the screen. Then the view from
// the Earth without Venus's trail and with a trail of eight and of sixteen years (a path that
// has closed: its cost must not grow with its length), and the trail's memory.
#include "animation/Orbits.h"
#include "animation/Scene.h"
#include "animation/Trail.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "plotting/WorldWindow.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Median milliseconds per frame, one list per case.
struct Size {
  int width, height;
  std::vector<double> milliseconds;  // from the Sun, as the animation starts
  std::vector<double> fromEarth, eightYears, sixteenYears;
  std::size_t trailPixels = 0, trailBytes = 0;
};

constexpr long double kTrailStep = 0.8L;  // days per frame while the trail is measured
constexpr long double kEightYears = 2922;  // days: five synodic periods

// Draws `frames` frames and records the time of each.
void Time(std::vector<double>& milliseconds, int frames) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
}

// Frames until model time reaches `time`, untimed.
void RunUntil(long double time) {
  while (animation::ModelTime < time) {
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
}

// A fresh canvas of the size with the shadow and the large Earth on, set up as the animation
// does it, in the view asked for.
void SetUp(graphics::Canvas& canvas, const Size& size, bool geocentric, bool trail,
           char* argument0) {
  graphics::Initialize(argument0);
  plotting::InitializeWorldWindow();
  graphics::DrawCanvas = &canvas;
  graphics::ScreenWidth = graphics::ClientWidth = size.width;
  graphics::ScreenHeight = graphics::ClientHeight = size.height;
  graphics::SetDefaultPalette();
  graphics::ClearScreen();
  animation::InitializeScene();
  animation::Synodic = false;
  animation::ShowShadow = true;
  animation::LargeEarth = true;
  animation::Geocentric = geocentric;
  animation::ShowTrail = trail;
  animation::TimeDirection = 1;
  animation::SetUpOrbits();
  for (int i = 0; i < 100; ++i) {  // warm up caches and the glyph cache
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
}

void Run(Size& size, int frames, char* argument0) {
  graphics::Canvas canvas(size.width, size.height);
  SetUp(canvas, size, false, false, argument0);
  Time(size.milliseconds, frames);
  graphics::DrawCanvas = nullptr;
}

void RunFromEarth(Size& size, int frames, char* argument0) {
  {
    graphics::Canvas canvas(size.width, size.height);
    SetUp(canvas, size, true, false, argument0);
    animation::TimeStep = kTrailStep;
    Time(size.fromEarth, frames);
  }
  graphics::Canvas canvas(size.width, size.height);
  SetUp(canvas, size, true, true, argument0);
  animation::TimeStep = kTrailStep;
  const long double start = animation::ModelTime;
  RunUntil(start + kEightYears);
  Time(size.eightYears, frames);
  RunUntil(start + 2 * kEightYears);
  Time(size.sixteenYears, frames);
  size.trailPixels = animation::TrailPixels(animation::VenusTrail);
  size.trailBytes = animation::TrailBytes(animation::VenusTrail);
  animation::ClearTrail(animation::VenusTrail);
  graphics::DrawCanvas = nullptr;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  Size small{1366, 768, {}, {}, {}, {}}, large{3840, 2160, {}, {}, {}, {}};
  // Alternating rounds, so that a busy moment of the machine hits both sizes alike.
  for (int round = 0; round < 3; ++round) {
    Run(small, frames / 3, argv[0]);
    Run(large, frames / 3, argv[0]);
  }
  const double a = Median(small.milliseconds), b = Median(large.milliseconds);
  std::printf("frames per size: %zu (shadow and large Earth on, without the pause)\n",
              small.milliseconds.size());
  std::printf("1366 x 768:  median %.4f ms per frame\n", a);
  std::printf("3840 x 2160: median %.4f ms per frame\n", b);
  std::printf("ratio 4K / small: %.2f\n", b / a);

  for (int round = 0; round < 3; ++round) {
    RunFromEarth(small, frames / 3, argv[0]);
    RunFromEarth(large, frames / 3, argv[0]);
  }
  std::printf("\nfrom the Earth, %.1f days per frame: median ms per frame without Venus's "
              "trail, with a trail of 8 and of 16 years\n",
              static_cast<double>(kTrailStep));
  for (const Size* size : {&small, &large}) {
    const double none = Median(size->fromEarth), eight = Median(size->eightYears);
    const double sixteen = Median(size->sixteenYears);
    std::printf("%4d x %-4d: %.4f  %.4f  %.4f   ratio 8 years / none %.2f, 16 / 8 years %.2f\n",
                size->width, size->height, none, eight, sixteen, eight / none, sixteen / eight);
  }
  for (const Size* size : {&small, &large}) {
    std::printf("trail of 16 years at %d x %d: %zu pixels, %zu bytes\n", size->width,
                size->height, size->trailPixels, size->trailBytes);
  }
  return 0;
}
