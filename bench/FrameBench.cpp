// Cost of one animation frame without the pause, drawn off screen on a canvas of a small and
// of a 4K screen with the shadow and the large Earth on, and again with the information
// lines and the view from the Earth on. Prints the median per frame, the ratio of the two
// sizes (a frame's cost should not grow with the screen) and what the overlays add.
#include "animation/Orbits.h"
#include "animation/Overlays.h"
#include "animation/Scene.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "plotting/WorldWindow.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct Size {
  int width, height;
  bool overlays;                     // "i" and "a" on
  std::vector<double> milliseconds;  // one entry per frame
};

// The CPU time of this thread: what other processes on a busy machine take does not count.
double CpuMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Draws `frames` frames on a fresh canvas of the size, as the animation does after its
// set-up but from model time `start`, and records the time of each.
void Run(Size& size, int frames, long double start, char* argument0) {
  graphics::Canvas canvas(size.width, size.height);
  graphics::Initialize(argument0);
  plotting::InitializeWorldWindow();
  graphics::DrawCanvas = &canvas;
  graphics::ScreenWidth = graphics::ClientWidth = size.width;
  graphics::ScreenHeight = graphics::ClientHeight = size.height;
  graphics::SetDefaultPalette();
  graphics::ClearScreen();
  animation::Synodic = false;
  animation::ShowShadow = true;
  animation::LargeEarth = true;
  animation::TimeDirection = 1;
  animation::InitializeOverlays();
  animation::ShowInfo = animation::ShowVenusView = size.overlays;
  animation::SetUpOrbits();
  animation::ModelTime = start;
  for (int i = 0; i < 100; ++i) {  // warm up caches and the glyph cache
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
  for (int i = 0; i < frames; ++i) {
    const double start = CpuMilliseconds();
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
    size.milliseconds.push_back(CpuMilliseconds() - start);
  }
  graphics::DrawCanvas = nullptr;
}

// The value that `share` of the values do not exceed.
double Quantile(std::vector<double> values, double share) {
  const auto at = values.begin() + static_cast<long>(share * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  Size sizes[] = {{1366, 768, false, {}}, {3840, 2160, false, {}},
                  {1366, 768, true, {}},  {3840, 2160, true, {}}};
  // Alternating rounds, so that a busy moment of the machine hits all alike. They start a
  // third of a synodic period apart: where Venus and its shadow stand decides how much of
  // the texts the scene draws over.
  for (int round = 0; round < 3; ++round) {
    const long double start = animation::StartTime + round * 584.4L / 3;
    for (Size& size : sizes) Run(size, frames / 3, start, argv[0]);
  }
  std::printf("frames per case: %zu, 0.1 days apart in three runs a third of a synodic period "
              "apart (shadow and large Earth on, without the pause; CPU time of the thread)\n",
              sizes[0].milliseconds.size());
  for (const Size& size : sizes) {
    std::printf("%4d x %4d%s: median %.4f ms, 90 %% %.4f ms, 99 %% %.4f ms per frame\n",
                size.width, size.height, size.overlays ? " with i and a" : "             ",
                Quantile(size.milliseconds, 0.5), Quantile(size.milliseconds, 0.9),
                Quantile(size.milliseconds, 0.99));
  }
  const auto median = [&](int i) { return Quantile(sizes[i].milliseconds, 0.5); };
  std::printf("ratio 4K / small: %.2f\n", median(1) / median(0));
  std::printf("ratio with i and a / without: %.2f at 1366 x 768, %.2f at 3840 x 2160\n",
              median(2) / median(0), median(3) / median(1));
  return 0;
}
